/*
 * Runs a missile's flight cycle: enabling it starts a short wait, after which it homes in on its
 * target until it hits the chicken or explotaSolo is called. The blast puts it back, hides it and
 * asks the alien for the next launch, so one object serves every shot.
 */
#include "game/chicken/MissilCtrl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Vec2.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/chicken/EnemyAlienFinal.h"
#include "game/flow/SceneRefs.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kEspera = 0.5f;
constexpr float kVelocidad = 5.f;

} // namespace

void MissilCtrl::onCreate() {
  particleMotor = gameObject().child(0);
  // Climbs the parents and stops at the nearest one with an EnemyAlienFinal.
  for (eng::GameObject* p = gameObject().parent(); p != nullptr && parentCtrl == nullptr; p = p->parent()) {
    parentCtrl = p->getComponent<EnemyAlienFinal>();
  }
}

void MissilCtrl::onEnable() {
  invoke("activaAtaque", kEspera, [this] { activaAtaque(); });
  // A hit on the chicken switched the box off, so each new flight must switch it on again.
  if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) {
    box->setEnabled(true);
  }
}

void MissilCtrl::activaAtaque() {
  atacando = true;
  setChildShown(&gameObject(), 1, true);
  setShown(particleMotor, true);
}

void MissilCtrl::onFixedStep(float dt) {
  if (!atacando || objetivo == nullptr) {
    return;
  }
  eng::Transform& t = transform();
  const eng::Vec2 to = objetivo->transform().position() - t.position();
  // The angle is measured from the positive x axis: a target straight above gives 90 degrees.
  t.setRotation(std::atan2(to.y, to.x) * eng::kRadToDeg);
  t.setPosition(eng::Vec2::moveTowards(t.position(), objetivo->transform().position(), kVelocidad * dt));
}

void MissilCtrl::onTriggerBegin(eng::Collider2D& other) {
  if (!other.gameObject().compareTag("Chicken")) {
    return;
  }
  if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) {
    // Switched off before the blast, so one hit does not set off a second.
    box->setEnabled(false);
  }
  explota();
}

void MissilCtrl::explotaSolo() {
  explota();
}

void MissilCtrl::explota() {
  if (efectoExplosion) {
    engine().spawn(efectoExplosion, transform().position());
  }
  playSfx(explosionSfx, 0.5f);
  atacando = false;
  // A blast during the initial wait must also drop the pending start of the attack.
  cancelInvoke("activaAtaque");
  setChildShown(&gameObject(), 1, false);
  setShown(particleMotor, false);
  if (firePos != nullptr) {
    transform().setLocalPosition(firePos->transform().localPosition());
  }
  // Hidden before the alien is asked, because the next launch shows it again and onEnable restarts
  // the cycle.
  gameObject().setActive(false);
  if (parentCtrl != nullptr) {
    parentCtrl->disparaMisil();
  }
}

} // namespace game
