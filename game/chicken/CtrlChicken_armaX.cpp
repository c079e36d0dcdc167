// The final area at the world's end: the zone that takes the controls away and pulls the
// chicken to weapon X, the weapon's start-up and its held controls, the marker that stops it
// and the shooting position where the game controller takes over.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kArranque = 1.f; // the weapon's start-up
constexpr float kGravedadArmaX = 0.8f;
constexpr eng::Vec2 kSalidaArmaX{20.f, 0.f};

// With its box off, a zone is not entered a second time; an object without a box is left as it is.
void apagaCaja(eng::GameObject& o) {
  if (auto* box = o.getComponent<eng::BoxCollider2D>()) {
    box->setEnabled(false);
  }
}

// The weapon's loops sound only when the effects do.
void sonidoSegunMute(eng::GameObject* o) {
  if (o == nullptr) {
    return;
  }
  if (auto* audio = o->getComponent<eng::AudioSource>()) {
    // Sets the source both ways, so one left on is silenced when the effects are muted.
    audio->setEnabled(!efectosSilenciados());
  }
}

} // namespace

// --- the four markers ------------------------------------------------------------------------

void CtrlChicken::entraAreaFinal(eng::GameObject& area) {
  energyBarOn = false;
  apagaCaja(area);
  setShown(buttonTurbo, false);
  setShown(buttonAlas, false);
  setShown(rocket, false);
  rocketActivado = false;
  sueltaEventos();
  if (chickenRigid != nullptr) {
    chickenRigid->setGravityScale(0.f);
  }
  terminaVehiculos();
  // While this holds, the Rocket, Magnet and vehicle rows of the trigger table no longer apply.
  specialEvent = true;
  apagaDisplayVuelo();
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
  gettingArmaX = true;
  playSfx(chickenStart, 0.2f);
}

// explotaBomba and electrocutaNube test enAreaFinal_ after their waits and return before they
// would show buttonAlas and clear specialEvent, which would undo what entraAreaFinal sets.
void CtrlChicken::sueltaEventos() {
  enAreaFinal_ = true; // a bomb's or the storm's kick still waiting is not given
  // Stopping cuentaCohete skips everything after its wait, including the end push, so the power
  // update it makes there is made here instead.
  stopSequence("cuentaCohete");
  actualizaRocketPowerLevel();
}

void CtrlChicken::tomaArmaX(eng::GameObject& weapon) {
  post("armaXUsada");
  gettingArmaX = false;
  // A weapon already held in the field is kept; the touched object only fills an empty one.
  if (armaX == nullptr) {
    armaX = &weapon;
  }
  armaX->setParent(chicken, false);
  armaX->transform().setLocalPosition({0.f, 0.f});
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
  if (auto* anim = armaX->getComponent<eng::Animator>()) {
    // Stays off until llegaAPosicionFinal enables it to play the final shot.
    anim->setEnabled(false);
  }
  armaX->transform().setLocalPosition({0.f, 0.f});
  // A repeated contact begins the start-up again instead of running two side by side.
  stopSequence("activaArmaX");
  startSequence("activaArmaX", activaArmaX());
  if (EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->firstTimeArmaX) {
    muestraGuia(howToArmaXEs, howToArmaXEN);
  }
}

eng::Sequence CtrlChicken::activaArmaX() {
  playSfx(shutDown, 0.6f);
  // Gravity is still 0 from entraAreaFinal and tomaArmaX has zeroed the speed, so the chicken
  // hangs in place during this second.
  co_await eng::wait(kArranque);

  sonidoSegunMute(armaX);
  sonidoSegunMute(fuegoArmaX);
  setChildShown(armaX, 1, true);
  if (chickenRigid != nullptr) {
    chickenRigid->setGravityScale(kGravedadArmaX);
  }
  setShown(buttonArmaX, true);
  armaXActiva = true;
  if (chickenRigid != nullptr) {
    // The flight starts level, at 20 forward and 0 upward, and the 0.8 gravity set above bends it
    // down from there.
    chickenRigid->setVelocity(kSalidaArmaX);
  }
}

void CtrlChicken::paraArmaX(eng::GameObject& area) {
  apagaCaja(area);
  if (chickenRigid != nullptr) {
    chickenRigid->setGravityScale(0.f);
  }
  specialEvent = true;
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
  armaXActiva = false;
  // Marks the stretch between this marker and the shooting position, where llegaAPosicionFinal
  // clears it.
  finalShooting = true;
  setShown(buttonArmaX, false);
  // The button has just been hidden, so the fire and the held acceleration are ended here without
  // waiting for a release.
  setShown(fuegoArmaX, false);
  acelerandoArmaX = false;
}

void CtrlChicken::llegaAPosicionFinal(eng::GameObject& position) {
  apagaCaja(position);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
    chickenRigid->setGravityScale(0.f);
  }
  specialEvent = true;
  if (armaX != nullptr) {
    if (auto* anim = armaX->getComponent<eng::Animator>()) {
      anim->setEnabled(true);
      anim->play("ArmaXFinalShot");
    }
  }
  playSfx(finalShotSfx, 0.5f);
  post("finalShotReached");
  armaXActiva = false;
  finalShooting = false;
  if (EstadoJuego::estadoJuego != nullptr && !EstadoJuego::estadoJuego->firstTimeFinalAtack) {
    muestraGuia(howToFinalAtack, howToFinalAtackEn);
  }
}

// --- the held controls ---------------------------------------------------------------------

void CtrlChicken::aceleraArmaX() {
  acelerandoArmaX = true;
}

void CtrlChicken::noAceleraArmaX() {
  acelerandoArmaX = false;
}

void CtrlChicken::disparaArmaX() {
  // Firing is just showing the fire object, whose sound activaArmaX has already set to follow the
  // mute.
  setShown(fuegoArmaX, true);
}

void CtrlChicken::noDisparaArmaX() {
  setShown(fuegoArmaX, false);
}

} // namespace game
