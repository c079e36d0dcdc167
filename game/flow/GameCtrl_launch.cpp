// Mounting the cannon, aiming, the power bar and the launch of the chicken.
#include <cstddef>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/CtrlCannon.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr std::size_t kBarrelChild = 2;  // of each cannon
constexpr std::size_t kPerfectBadge = 2; // child of the power bar
constexpr float kAimTick = 0.03f;        // seconds per degree of swing
constexpr float kPowerTick = 0.001f;     // in effect one frame
constexpr float kPowerSteps = 20.f;      // a step is the bar's maximum over this
constexpr float kLaunchGravity = 0.6f;
constexpr float kAviatorLaunchGravity = 0.5f; // the aviator helmet glides farther
constexpr float kPowerToSpeed = 1.f / 5.f;
constexpr float kControlsDelay = 0.1f;

} // namespace

void GameCtrl::actualizaCannon() {
  stopSequence("rotacionArriba");
  for (eng::GameObject* cannon : cannons) {
    setShown(cannon, false);
  }
  for (eng::GameObject* paleto : paletos) {
    setShown(paleto, false);
  }

  std::int32_t equipped = EstadoJuego::estadoJuego != nullptr ? EstadoJuego::estadoJuego->cannonActual : 0;
  // A save edited by hand (or from a newer game) may name a cannon this scene lacks: mount the
  // first one rather than read past the list.
  if (equipped < 0 || static_cast<std::size_t>(equipped) >= cannons.size() ||
      cannons[static_cast<std::size_t>(equipped)] == nullptr) {
    if (!cannons.empty()) {
      eng::log::warning("GameCtrl: no cannon " + std::to_string(equipped) + " in the scene; mounting cannon 0");
    }
    equipped = 0;
  }
  cannonActual = equipped;
  if (cannons.empty() || cannons[0] == nullptr) {
    return;
  }
  const auto index = static_cast<std::size_t>(cannonActual);
  eng::GameObject& cannon = *cannons[index];
  cannon.setActive(true);
  currentCannon = cannon.child(kBarrelChild);

  cannonAnim = nullptr;
  if (currentCannon != nullptr) {
    if (const CtrlCannon* barrel = currentCannon->getComponent<CtrlCannon>()) {
      firePosition = barrel->firePosition;
      maximaRotacion = barrel->maximaRotacion;
      minimaRotacion = barrel->minimaRotacion;
      if (powerBar != nullptr) {
        powerBar->setMaxValue(barrel->maxPower);
        powerBar->setMinValue(barrel->minPower);
        powerBar->setValue(powerBar->minValue());
      }
    }
    // The firing animation waits for the power tap.
    cannonAnim = currentCannon->getComponent<eng::Animator>();
    if (cannonAnim != nullptr) {
      cannonAnim->setEnabled(false);
    }
  }

  paletoActual = index < paletos.size() ? paletos[index] : nullptr;
  paletoAnim = nullptr;
  if (paletoActual != nullptr) {
    paletoActual->setActive(true);
    paletoAnim = paletoActual->getComponent<eng::Animator>();
  }

  if (!gameEnded && currentCannon != nullptr) {
    startSequence("rotacionArriba", rotacionArriba());
  }
}

eng::Sequence GameCtrl::rotacionArriba() {
  bool up = true;
  // The tick after the angle tap still turns the barrel: the tap fixes the angle on its way.
  while (!anguloFijado) {
    co_await eng::wait(kAimTick);
    eng::Transform& barrel = currentCannon->transform();
    barrel.rotateZ(up ? 1.f : -1.f);
    const float z = barrel.localRotationQuaternionZ();
    if (up && z >= maximaRotacion) {
      up = false;
    } else if (!up && z <= minimaRotacion) {
      up = true;
    }
  }
}

void GameCtrl::fijaAngulo() {
  // A second angle tap would start a second bar running at the same time.
  if (anguloFijado) {
    return;
  }
  anguloFijado = true;
  startSequence("llenaBar", llenaBar());
}

eng::Sequence GameCtrl::llenaBar() {
  bool rising = true;
  while (!powerFijado) {
    co_await eng::wait(kPowerTick);
    if (powerFijado || powerBar == nullptr) {
      break;
    }
    const float step = powerBar->maxValue() / kPowerSteps;
    // The bar clamps, so the ends are reached exactly and a perfect shot can be hit.
    if (rising) {
      powerBar->setValue(powerBar->value() + step);
      if (powerBar->value() == powerBar->maxValue()) {
        rising = false;
      }
    } else {
      powerBar->setValue(powerBar->value() - step);
      if (powerBar->value() == powerBar->minValue()) {
        rising = true;
      }
    }
  }
}

void GameCtrl::fijaPower() {
  // The power is taken once, and only from a running bar.
  if (!anguloFijado || powerFijado) {
    return;
  }
  powerFijado = true;
  if (cannonAnim != nullptr) {
    cannonAnim->setEnabled(true);
  }
  if (powerBar != nullptr && powerBar->value() == powerBar->maxValue()) {
    post("disparoPerfecto");
    post("perfectShot");
    setChildShown(&powerBar->gameObject(), kPerfectBadge, true);
    playSfx(blingSfx, 0.5f);
    playSfx(wowSfx, 0.2f);
  }
  if (paletoAnim != nullptr) {
    paletoAnim->setBool("paletoDispara", true);
  }
}

void GameCtrl::cannonDisparado() {
  // One launch per scene load: a firing animation that plays again must not fire the
  // chicken a second time in mid-flight.
  if (jugando || gameEnded) {
    return;
  }
  post("inicioPartida");
  engine().service<Analytics>().customEvent("Cannons disparados");
  jugando = true;

  const eng::Vec2 muzzle = firePosition != nullptr ? firePosition->transform().position() : eng::Vec2{};
  if (efectoCannon) {
    engine().spawn(efectoCannon, muzzle);
  }

  if (powerBar != nullptr) {
    powerToAdd = powerBar->value();
    powerBar->gameObject().setActive(false);
  }

  if (chicken != nullptr && firePosition != nullptr) {
    chicken->transform().setPosition(muzzle);
    chicken->transform().setRotation(firePosition->transform().rotation());
  }

  const bool aviador = myChickenController != nullptr && myChickenController->cascoAviador;
  const bool astronauta = myChickenController != nullptr && myChickenController->cascoAstronauta;
  if (chickenRigid != nullptr) {
    chickenRigid->setGravityScale(aviador ? kAviatorLaunchGravity : kLaunchGravity);
  }
  if (astronauta) {
    setShown(buttonTurbo, true);
  }
  if (chicken != nullptr) {
    // Its animation takes the chicken out of the cannon and starts its flight.
    if (auto* chickenAnim = chicken->getComponent<eng::Animator>()) {
      chickenAnim->setEnabled(true);
    }
  }
  if (chickenRigid != nullptr && firePosition != nullptr) {
    chickenRigid->setVelocity(firePosition->transform().right() * (powerToAdd * kPowerToSpeed));
  }

  invoke("activaAlas", kControlsDelay, [this] { activaAlas(); });
}

void GameCtrl::activaAlas() {
  setShown(buttonAlas, true);
  setShown(buttonPause, true);
}

} // namespace game
