// The ice-cream van and the plane: how they start, their controls, and how they shut down,
// blow up and throw the chicken out. The fuel burn and the speed cap are in the fixed step.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/SceneRefs.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr eng::Vec2 kVanStartVelocity{10.f, 0.f};
constexpr eng::Vec2 kPlaneStartVelocity{20.f, 0.f};
constexpr eng::Vec2 kVanJumpImpulse{0.f, 7.f};
constexpr float kVanJumpSeconds = 1.f;
constexpr float kShutDownSeconds = 1.f;
constexpr float kExplosionSeconds = 0.2f;
constexpr float kPlaneGravity = 0.6f;
constexpr float kPlaneGravityAviador = 0.45f;
constexpr float kPlaneClimbVolume = 0.8f;
constexpr float kPlaneLevelVolume = 0.5f;
// The specialist helmet throws the chicken out faster.
constexpr float kVanMotoBonus = 3.f;
constexpr float kPlaneMotoBonus = 5.f;

eng::AudioSource* audioDe(eng::GameObject* object) {
  return object != nullptr ? object->getComponent<eng::AudioSource>() : nullptr;
}

// The vehicle's engine hum starts when its source is enabled; a player who muted the effects
// does not hear it, even after a ride taken with sound on left the source enabled.
void enciendeMotor(eng::GameObject* vehicle) {
  if (eng::AudioSource* audio = audioDe(vehicle)) {
    audio->setEnabled(!efectosSilenciados());
  }
}

// The rocket keeps pushing under a vehicle, but only the vehicle is heard.
void silenciaCohete(eng::GameObject* rocket) {
  if (eng::AudioSource* audio = audioDe(rocket)) {
    audio->setEnabled(false);
  }
}

void ponVolumen(eng::GameObject* vehicle, float volume) {
  if (eng::AudioSource* audio = audioDe(vehicle)) {
    audio->setVolume(volume);
  }
}

} // namespace

// --- controls ------------------------------------------------------------------------------

bool CtrlChicken::quedaGas() const {
  return gasBar != nullptr && gasBar->value() > 0.f;
}

void CtrlChicken::aceleraIceCream() {
  if (quedaGas()) {
    acelerandoVan = true;
  }
}

void CtrlChicken::noAceleraIceCream() {
  acelerandoVan = false;
}

// The jump key works on a desktop whatever is on screen: without the van it must not lift the
// chicken.
void CtrlChicken::iceCreamJump() {
  if (iceCreamActivo) {
    startSequence(vanJump());
  }
}

void CtrlChicken::aceleraPlane() {
  if (quedaGas()) {
    ponVolumen(plane, kPlaneClimbVolume);
    acelerandoPlane = true;
  }
}

void CtrlChicken::noAceleraPlane() {
  acelerandoPlane = false;
  ponVolumen(plane, kPlaneLevelVolume);
}

// --- starts --------------------------------------------------------------------------------

void CtrlChicken::llenaDeposito(float gas) {
  if (gasBar == nullptr) {
    return;
  }
  gasBar->gameObject().setActive(true);
  gasBar->setMaxValue(gas);
  gasBar->setValue(gas);
}

eng::Sequence CtrlChicken::cuentaIceCream() {
  if (rocketActivado) {
    silenciaCohete(rocket);
  }
  specialEvent = true;
  llenaDeposito(iceCreamGas);
  setShown(planeButton, false);
  setShown(buttonAlas, false);
  setShown(buttonTurbo, false);
  setShown(iceCreamButton, true);
  iceCreamActivo = true;
  setShown(iceCreamVan, true);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity(kVanStartVelocity);
    chickenRigid->setGravityScale(1.f);
  }
  enciendeMotor(iceCreamVan);
  co_await eng::wait(0.f);
}

eng::Sequence CtrlChicken::cuentaPlane() {
  if (rocketActivado) {
    silenciaCohete(rocket);
  }
  specialEvent = true;
  setShown(buttonTurbo, false);
  llenaDeposito(planeGas);
  setShown(iceCreamButton, false);
  iceCreamActivo = false;
  if (chickenRigid != nullptr) {
    chickenRigid->setGravityScale(cascoAviador ? kPlaneGravityAviador : kPlaneGravity);
  }
  setShown(buttonAlas, false);
  setShown(planeButton, true);
  planeActivo = true;
  setShown(plane, true);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity(kPlaneStartVelocity);
  }
  enciendeMotor(plane);
  co_await eng::wait(0.f);
}

eng::Sequence CtrlChicken::vanJump() {
  if (!vanJumpAvaliable) {
    co_return;
  }
  vanJumpAvaliable = false;
  if (chickenRigid != nullptr) {
    chickenRigid->addImpulse(kVanJumpImpulse);
  }
  co_await eng::wait(kVanJumpSeconds);
  vanJumpAvaliable = true;
}

// --- ends ----------------------------------------------------------------------------------

// Stops the chicken where the vehicle blew up and gives back the rotation it had; the throw
// follows from the launch point.
float CtrlChicken::detieneEnExplosion(eng::GameObject* firePosition, const eng::Prefab& effect) {
  float rotation = 0.f;
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
    rotation = chickenRigid->gameObject().transform().rotation();
  }
  if (firePosition != nullptr) {
    // Two blasts that stay where the vehicle blew up, upright, whatever the chicken does next.
    spawnSuelto(effect, firePosition->transform().position());
    spawnSuelto(effect, firePosition->transform().position());
  }
  playSfx(bombaSfx, 0.6f);
  return rotation;
}

// The launch point usually rides on the vehicle, under the chicken: its place, rotation and
// direction are read before the chicken moves, or the move would carry them along.
void CtrlChicken::lanzaDesde(eng::GameObject* firePosition, float speed, float rotation) {
  playSfx(chickenStart, 0.2f);
  if (firePosition == nullptr || chicken == nullptr) {
    return;
  }
  const eng::Transform& fp = firePosition->transform();
  const eng::Vec2 where = fp.position();
  const float angle = fp.rotation();
  const eng::Vec2 right = fp.right();
  chicken->transform().setPosition(where);
  chicken->transform().setRotation(angle);
  if (chickenRigid == nullptr) {
    return;
  }
  if (specialEvent) {
    chickenRigid->setVelocity(right * speed);
  }
  chickenRigid->gameObject().transform().setRotation(rotation);
}

void CtrlChicken::sueltaMandos() {
  if (gasBar != nullptr) {
    gasBar->gameObject().setActive(false);
  }
  setShown(buttonAlas, true);
  if (cascoAstronauta) {
    setShown(buttonTurbo, true);
  }
}

eng::Sequence CtrlChicken::finDeIceCream() {
  playSfx(shutDown, 0.6f);
  setShown(iceCreamButton, false);
  acelerandoVan = false;
  co_await eng::wait(kShutDownSeconds);

  const float rotation = detieneEnExplosion(iceCreamFirePosition, efectoGlobo);
  setShown(iceCreamBall, false);
  co_await eng::wait(kExplosionSeconds);

  if (chickenRigid != nullptr) {
    chickenRigid->setGravityScale(cascoAviador ? kPlaneGravityAviador : kPlaneGravity);
  }
  lanzaDesde(iceCreamFirePosition, 2.f * (cascoMoto ? vanMaxSpeed + kVanMotoBonus : vanMaxSpeed), rotation);
  setShown(iceCreamVan, false);
  setShown(iceCreamBall, true);
  iceCreamActivo = false;
  setShown(iceCreamButton, false);
  sueltaMandos();
  specialEvent = false;
}

// The plane leaves the gravity its start set: the chicken glides down from where it was thrown.
eng::Sequence CtrlChicken::finDePlane() {
  playSfx(shutDown, 0.6f);
  setShown(planeButton, false);
  acelerandoPlane = false;
  co_await eng::wait(kShutDownSeconds);

  const float rotation = detieneEnExplosion(planeFirePosition, efectoBomba);
  co_await eng::wait(kExplosionSeconds);

  lanzaDesde(planeFirePosition, 2.f * (cascoMoto ? planeMaxSpeed + kPlaneMotoBonus : planeMaxSpeed), rotation);
  setShown(plane, false);
  planeActivo = false;
  setShown(planeButton, false);
  sueltaMandos();
  specialEvent = false;
}

} // namespace game
