/*
 * Gives the chicken energy when it touches the item, with an animation, a sparkle and a sound. The
 * amount is settled on the first enable from the saved level, and the trigger then adds it to the
 * chicken's energy bar.
 */
#include "game/chicken/CtrlRecoveryWings.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SoundManager.h"

namespace game {

void CtrlRecoveryWings::onEnable() {
  if (!primeraVez_) {
    return;
  }
  primeraVez_ = false;
  if (EstadoJuego::estadoJuego != nullptr) {
    energyItemLevel = EstadoJuego::estadoJuego->energyItemLevel;
  }
  // Level 3 reads index 2 and gives 2.0; a level outside 1 to 9 leaves energyFromWings as it was.
  if (energyItemLevel >= 1 && energyItemLevel <= 9) {
    energyFromWings = kEnergy[static_cast<std::size_t>(energyItemLevel - 1)];
  }
}

void CtrlRecoveryWings::onTriggerBegin(eng::Collider2D& other) {
  eng::GameObject& chicken = other.gameObject();
  if (!chicken.compareTag("Chicken")) {
    return;
  }
  if (auto* anim = gameObject().getComponent<eng::Animator>()) {
    anim->setEnabled(true);
  }
  // With the circle off, the same item cannot be collected again while its animation plays.
  if (auto* circle = gameObject().getComponent<eng::CircleCollider2D>()) {
    circle->setEnabled(false);
  }
  if (auto* ctrl = chicken.getComponent<CtrlChicken>(); ctrl != nullptr && ctrl->energyBar != nullptr) {
    ctrl->energyBar->setValue(ctrl->energyBar->value() + energyFromWings); // the bar clamps it
  }
  if (itemPickUpEffect) {
    eng::GameObject& sparkle = engine().spawn(itemPickUpEffect, chicken.transform().position(), &chicken);
    // The sparkle is a separate object, so its delayed removal is scheduled here.
    engine().destroy(sparkle, kEffectSeconds);
  }
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playSfx(itemSfx, 0.5f);
  }
}

} // namespace game
