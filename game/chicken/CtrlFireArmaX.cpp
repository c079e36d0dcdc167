/*
 * Turns the flame's trigger contacts into destruction: a first contact destroys scientists,
 * barrels and trucks outright, while repeated contact wears a turbine down. The target's tag picks
 * the path, and scientists, trucks and turbines also post a notification.
 */
#include "game/chicken/CtrlFireArmaX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/SceneRefs.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr std::int32_t kTurbinaLife = 5;

void apagaCaja(eng::GameObject& o) {
  if (auto* box = o.getComponent<eng::BoxCollider2D>()) {
    box->setEnabled(false);
  }
}

} // namespace

void CtrlFireArmaX::onCreate() {
  if (auto* audio = gameObject().getComponent<eng::AudioSource>()) {
    audio->setEnabled(!efectosSilenciados());
  }
}

void CtrlFireArmaX::spawnEn(const eng::Prefab& effect, const eng::GameObject& where) {
  if (effect) {
    engine().spawn(effect, where.transform().position());
  }
}

void CtrlFireArmaX::quema(eng::GameObject& target, const eng::Prefab& effect) {
  spawnEn(efectoDisparo, target);
  apagaCaja(target);
  spawnEn(effect, target);
  engine().destroy(target);
}

void CtrlFireArmaX::onTriggerBegin(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  // A target already destroyed is skipped, so that it does not post its notification or spawn its
  // effects twice.
  if (o.destroyed()) {
    return;
  }
  if (o.compareTag("LabMan")) {
    post("cientificoDestruido");
    spawnEn(efectoDisparo, o);
    playSfx(manDamageSfx, 0.6f);
    apagaCaja(o);
    spawnEn(efectoLabMan, o);
    engine().destroy(o);
  } else if (o.compareTag("EnergyBarrel")) {
    quema(o, efectoBomba);
  } else if (o.compareTag("Camion")) {
    post("camionDestruido");
    quema(o, efectoExplosion);
    playSfx(explosionSfx, 0.6f);
  }
}

void CtrlFireArmaX::onTriggerStay(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  if (!o.compareTag("Turbina")) {
    return;
  }
  spawnEn(efectoDisparo, o);
  // Counts calls, not seconds: from 5, four contacts only spark and the fifth reaches 0.
  --turbinaLife;
  if (turbinaLife > 0) {
    return;
  }
  post("turbinaDestruida");
  apagaCaja(o);
  spawnEn(efectoExplosion, o);
  // The turbine object stays in the world: child 0 gives way to child 1.
  setChildShown(&o, 0, false);
  setChildShown(&o, 1, true);
  playSfx(explosionSfx, 0.6f);
  // Refilled here, so the next turbine starts from a full count.
  turbinaLife = kTurbinaLife;
}

} // namespace game
