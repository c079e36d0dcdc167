/*
 * A barrel that catches the chicken, holds it still and shoots it out. The trigger remembers the
 * chicken and its components, and if it is free the preparation stops it, switches off its gravity
 * and starts the barrel's animator. The shot then relies on what was stored at the catch, gives
 * gravity back and ends the special event.
 */
#include "game/chicken/CtrlBarril.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/SceneRefs.h"
#include "game/services/SoundManager.h"

namespace game {

// A chicken in a vehicle or in a scripted event is not the barrel's to take.
bool CtrlBarril::chickenLibre() const {
  return chickenCtrl != nullptr && !chickenCtrl->iceCreamActivo && !chickenCtrl->planeActivo &&
         !chickenCtrl->specialEvent;
}

void CtrlBarril::onTriggerBegin(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  if (!o.compareTag("Chicken")) {
    return;
  }
  if (auto* circle = gameObject().getComponent<eng::CircleCollider2D>()) {
    circle->setEnabled(false); // a barrel works once
  }
  setShown(buttonAlas, false);
  chicken = &o;
  chickenCtrl = o.getComponent<CtrlChicken>();
  chickenRigid = o.getComponent<eng::Rigidbody2D>();
  if (chickenLibre()) {
    preparaBarril();
  }
}

void CtrlBarril::preparaBarril() {
  if (!chickenLibre() || chickenRigid == nullptr) {
    return;
  }
  if (chickenCtrl->cascoAstronauta) {
    setShown(chickenCtrl->buttonTurbo, false);
  }
  chicken->transform().setPosition(transform().position());
  // From here until the shot chickenLibre() is false, so no other barrel can take the chicken.
  chickenCtrl->specialEvent = true;
  // Must be read before the velocity is zeroed: the shot builds on its x part.
  velocidadPrevia = chickenRigid->velocity();
  chickenRigid->setVelocity({0.f, 0.f});
  chickenRigid->setGravityScale(0.f);
  if (auto* anim = gameObject().getComponent<eng::Animator>()) {
    anim->setEnabled(true);
  }
}

void CtrlBarril::disparaBarril() {
  // Nothing was caught (the animation ran on its own) or the chicken drives on.
  if (chickenCtrl == nullptr || chickenRigid == nullptr || chickenCtrl->iceCreamActivo || chickenCtrl->planeActivo) {
    return;
  }
  fuerzaBarril = chickenCtrl->cascoVikingo ? kFuerzaVikingo : kFuerza;
  const eng::Vec2 boca = firePoint != nullptr ? firePoint->transform().position() : transform().position();
  const eng::Vec2 direccion = firePoint != nullptr ? firePoint->transform().right() : transform().right();
  if (efectoDisparo) {
    eng::GameObject& flash = engine().spawn(efectoDisparo, boca);
    engine().destroy(flash, kEffectSeconds);
  }
  chicken->transform().setPosition(boca);
  // The earlier gravity scale was not kept, so it is chosen anew by helmet.
  chickenRigid->setGravityScale(chickenCtrl->cascoAviador ? kGravedadAviador : kGravedad);
  // A fast chicken keeps its horizontal speed and gains fuerzaBarril; one slower than
  // kVelocidadMinima, or moving backwards, leaves as if it had come in at that minimum.
  chickenRigid->setVelocity(direccion * (std::max(velocidadPrevia.x, kVelocidadMinima) + fuerzaBarril));
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playSfx(barrilSfx, 0.5f);
  }
  chickenCtrl->specialEvent = false;
  setShown(buttonAlas, true);
  // Undoes the hiding in preparaBarril(), under the same helmet condition.
  if (chickenCtrl->cascoAstronauta) {
    setShown(chickenCtrl->buttonTurbo, true);
  }
}

} // namespace game
