/*
 * Turns the saved upgrade levels into flight numbers and then drives the chicken with them, step
 * by step. onCreate finds the body and animators, and the first onEnable runs setUp, which reads
 * EstadoJuego through the level tables and subscribes to the notifications. From then on
 * onFixedStep restores energy, applies the rocket, vehicles and weapon X, and ends with the speed
 * cap. Launch, flap and turbo act on the same body and bars between steps. Timed sequences change
 * shared fields such as chickenMaxSpeed and badRotation, which the steps and other sequences read.
 */
#include "game/chicken/CtrlChicken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/chicken/ChickenTuning.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// One value per upgrade level, 1 to 9.
using Tabla = std::array<float, 9>;

// World units of horizontal speed. At level 1 the body is trimmed at 15 + kSpeedOverCap = 17,
// while the readout shows its limit as 15 * 3 = 45.
constexpr Tabla kMaxSpeed{15, 25, 35, 45, 55, 65, 75, 85, 100};
// The upward force of one flap; aleteo adds a fifth of it forward, so level 1 gives 250 up and 50
// forward.
constexpr Tabla kWingPower{250, 270, 300, 320, 350, 380, 400, 430, 450};
// Level 8 is the cheap one and level 9 costs a little more again: the tables the shop prices.
constexpr Tabla kConsumo{2.8f, 2.7f, 2.6f, 2.5f, 2.4f, 2.3f, 2.2f, 1.0f, 1.5f};
// Energy regained per second, since onFixedStep multiplies it by dt. At level 1 the 2.8 that a
// flap costs takes 2.8 / 0.2 = 14 seconds to come back.
constexpr Tabla kRecuperacion{0.2f, 0.22f, 0.25f, 0.3f, 0.35f, 0.45f, 0.5f, 0.55f, 0.65f};
constexpr Tabla kMagnetTime{2.0f, 2.5f, 3.0f, 3.5f, 3.8f, 4.0f, 4.2f, 4.4f, 5.0f};
// A horizontal speed, not a force: onFixedStep writes it straight into the body's velocity while
// the rocket burns.
constexpr Tabla kRocketPower{3, 6, 10, 11, 12, 13, 14, 15, 16};
constexpr Tabla kRocketTime{1.0f, 1.2f, 1.5f, 2, 3, 4, 5, 6, 7};
constexpr Tabla kVanMaxSpeed{8, 10, 12, 14, 16, 18, 20, 22, 25};
constexpr Tabla kVanGas{150, 160, 170, 180, 190, 200, 210, 220, 240};
constexpr Tabla kPlaneMaxSpeed{14, 18, 22, 26, 28, 30, 32, 34, 36};
constexpr Tabla kPlaneGas{160, 180, 200, 220, 240, 260, 280, 300, 320};
constexpr Tabla kEnergyFromFood{0.5f, 1.0f, 1.5f, 2.0f, 2.2f, 2.4f, 2.8f, 3.0f, 3.0f};
// Falls as the level rises, so a better upgrade means a more slippery body; levels 8 and 9 share
// 0.6.
constexpr Tabla kFriction{2.2f, 2.0f, 1.6f, 1.4f, 1.2f, 1.0f, 0.8f, 0.6f, 0.6f};

// A level outside 1 to 9 leaves the value as it was.
void desdeTabla(std::int32_t level, const Tabla& tabla, float& value) {
  // The check must come before the cast: level 0 would turn into -1 and then into a huge unsigned
  // index.
  if (level >= 1 && level <= 9) {
    value = tabla[static_cast<std::size_t>(level - 1)];
  }
}

constexpr eng::Color kRojo{255, 0, 0, 255};
constexpr eng::Color kBlanco{255, 255, 255, 255};
constexpr eng::Color kAmarillo{255, 235, 4, 255};

constexpr float kPerfectShotBonus = 5.f;
constexpr float kPerfectShotSeconds = 5.f;
constexpr float kSpeedOverCap = 2.f; // how far past its cap the chicken may still go
constexpr float kArmaXSpeed = 12.f;
constexpr float kSpeedToDisplay = 3.f; // the readout shows three times the world speed

// Fuel drops of a fifth or two fifths gather a float's rounding over hundreds of steps: what
// is left under a twentieth of a drop is an empty tank, so a full one lasts its whole number
// of steps (150 at 0.2 a step: 750) instead of one more.
constexpr float kGasResto = 0.01f;

void quema(eng::Slider& bar, float drop) {
  // With 0.205 left and a drop of 0.2, the remaining 0.005 is under kGasResto, so the bar goes
  // straight to its minimum. pasoVehiculos depends on this, because it compares the bar with
  // exactly 0.
  const float left = bar.value() - drop;
  bar.setValue(left < bar.minValue() + kGasResto ? bar.minValue() : left);
}

// Whole numbers, halves away from zero.
std::string entero(float value) {
  return std::to_string(std::lround(value));
}

// Asked for on every step: restarting the state each time would freeze it on its first frame.
void pideEstado(eng::Animator* anim, std::string_view state) {
  if (anim != nullptr && !anim->isPlaying(state)) {
    anim->play(state);
  }
}

} // namespace

// --- lifecycle ---------------------------------------------------------------------------

void CtrlChicken::onCreate() {
  if (energyBar != nullptr) {
    energyBarAnim = energyBar->gameObject().getComponent<eng::Animator>();
  }
  if (chicken != nullptr) {
    // setUp needs this body: without it the helmet's material and the friction upgrade are
    // skipped.
    chickenRigid = chicken->getComponent<eng::Rigidbody2D>();
    chickenAnim = chicken->getComponent<eng::Animator>();
  }
  if (alas != nullptr) {
    alasAnim = alas->getComponent<eng::Animator>();
  }
}

void CtrlChicken::onEnable() {
  // Enabling the object again must not run setUp again, or the coins collected so far would go
  // back to 0.
  if (!setUpDone_) {
    setUpDone_ = true;
    setUp();
  }
}

void CtrlChicken::setUp() {
  if (EstadoJuego::estadoJuego == nullptr) {
    eng::log::warning("CtrlChicken: no game state, the chicken flies with the values it has");
  }
  actualizaSpeedLevel();
  actualizaWingPowerLevel();
  actualizaEnergyDrainLevel();
  actualizaEnergyRecoverLevel();
  actualizaMagnetTimeLevel();
  actualizaRocketPowerLevel();
  actualizaRocketTimeLevel();
  // Has to run before actualizaFrictionLevel: the helmet decides which material the body wears,
  // and the friction is written into that one.
  actualizaCasco();
  actualizaIceCream();
  actualizaPlane();
  actualizaEnergyItemLevel();
  actualizaFrictionLevel();
  // actualizaDatos also comes through here, so that notification restarts the coin count as well
  // as rereading the levels.
  coinsCollected = 0;
  observe("perfectShot", &CtrlChicken::perfectShot);
  observe("actualizaDatos", &CtrlChicken::actualizaDatos);
}

void CtrlChicken::onFixedStep(float dt) {
  // Until the flight starts the velocity is cleared on each step, so no push can build up, and
  // neither energy nor fuel changes.
  if (!volando) {
    if (chickenRigid != nullptr) {
      chickenRigid->setVelocity({0.f, 0.f});
    }
    return;
  }

  ponEnergia(energia() + velocidadRecuperacion * dt);
  if (energyBarOn) {
    pideEstado(energyBarAnim, energia() < consumoEnergia ? "EnergyBarSinEnergia" : "EnergyBar");
  }
  // pasoVehiculos and pasoArmaX use the body without testing it, so this return has to stay ahead
  // of them.
  if (chickenRigid == nullptr) {
    return;
  }

  // maxSpeedReached was set by capVelocity at the end of an earlier step, so the rocket lets go
  // once the chicken is over its cap and takes hold again when it drops back. Only x is replaced;
  // y is kept so that falling and flapping go on.
  if (rocketActivado && !maxSpeedReached) {
    chickenRigid->setVelocity({rocketPower, chickenRigid->velocity().y});
  }

  // capVelocity stays last so that it trims the speed the rocket wrote, and so that a vehicle
  // whose tank ran dry in this step is already off and the chicken's own cap applies.
  pasoVehiculos();
  pasoArmaX(dt);
  capVelocity();
}

// The vehicles burn fuel every step; the bar stops at its minimum, so an empty tank reads
// exactly 0.
void CtrlChicken::pasoVehiculos() {
  if (gasBar == nullptr) {
    return;
  }
  if (iceCreamActivo) {
    quema(*gasBar, 0.2f);
    // Accelerating costs 1 on top of the 0.2 for running, so 150 of fuel lasts 125 steps with the
    // control held instead of 750.
    if (acelerandoVan) {
      chickenRigid->addForce({10.f, 0.f});
      quema(*gasBar, 1.f);
    }
    // The active flag goes down together with the start of the ending, so finDeIceCream is started
    // once and not again on each step with an empty tank.
    if (gasBar->value() == 0.f) {
      acelerandoVan = false;
      iceCreamActivo = false;
      startSequence("finDeIceCream", finDeIceCream());
    }
  }

  if (planeActivo) {
    quema(*gasBar, 0.4f);
    // Unlike the van, the plane is pushed forward whether or not its control is held; holding it
    // adds lift and raises the cost from 0.4 to 1.4 a step.
    chickenRigid->addForce({10.f, 0.f});
    if (acelerandoPlane) {
      chickenRigid->addForce({0.f, 25.f});
      quema(*gasBar, 1.f);
    }
    if (gasBar->value() == 0.f) {
      acelerandoPlane = false;
      planeActivo = false;
      startSequence("finDePlane", finDePlane());
    }
  }
}

// Weapon X pulls the chicken to itself and to the final shooting position, and carries it.
void CtrlChicken::pasoArmaX(float dt) {
  if (chicken != nullptr) {
    eng::Transform& t = chicken->transform();
    if (gettingArmaX && armaX != nullptr) {
      t.setPosition(eng::Vec2::moveTowards(t.position(), armaX->transform().position(), 50.f * dt));
    }
    if (finalShooting && finalShotPos != nullptr) {
      t.setPosition(eng::Vec2::moveTowards(t.position(), finalShotPos->transform().position(), 20.f * dt));
    }
  }
  if (acelerandoArmaX) {
    chickenRigid->addForce({0.f, 25.f});
  }
  if (armaXActiva) {
    chickenRigid->addForce({10.f, 0.f});
  }
}

// --- notification handlers ---------------------------------------------------------------

void CtrlChicken::actualizaDatos() {
  setUp();
}

void CtrlChicken::perfectShot() {
  // Each shot runs its own bonus, so two close together add up.
  startSequence(perfectShooting());
}

// --- upgrades ----------------------------------------------------------------------------

void CtrlChicken::actualizaSpeedLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    desdeTabla(e->chickenMaxSpeedLevel, kMaxSpeed, chickenMaxSpeed);
  }
}

void CtrlChicken::actualizaWingPowerLevel() {
  EstadoJuego* e = EstadoJuego::estadoJuego;
  if (e == nullptr) {
    return;
  }
  wingPowerLevel = static_cast<float>(e->wingPowerLevel);
  // The level is held as a float here, so it is matched against 1 to 9 instead of used as an
  // index; whole numbers this small compare exactly. A level outside the table leaves wingPower
  // alone.
  for (std::size_t i = 0; i < kWingPower.size(); ++i) {
    if (wingPowerLevel == static_cast<float>(i + 1)) {
      wingPower = kWingPower[i];
    }
  }
}

void CtrlChicken::actualizaEnergyDrainLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    energyDrainLevel = e->energyDrainLevel;
    desdeTabla(energyDrainLevel, kConsumo, consumoEnergia);
  }
}

void CtrlChicken::actualizaEnergyRecoverLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    energyRecoverLevel = e->energyRecoverLevel;
    desdeTabla(energyRecoverLevel, kRecuperacion, velocidadRecuperacion);
  }
}

void CtrlChicken::actualizaMagnetTimeLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    magnetTimeLevel = e->magnetTimeLevel;
    desdeTabla(magnetTimeLevel, kMagnetTime, magnetTime);
  }
}

void CtrlChicken::actualizaRocketPowerLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    rocketPowerLevel = e->rocketPowerLevel;
    desdeTabla(rocketPowerLevel, kRocketPower, rocketPower);
  }
}

void CtrlChicken::actualizaRocketTimeLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    rocketTimeLevel = e->rocketTimeLevel;
    desdeTabla(rocketTimeLevel, kRocketTime, rocketTime);
  }
}

void CtrlChicken::actualizaCasco() {
  EstadoJuego* e = EstadoJuego::estadoJuego;
  if (e == nullptr) {
    return;
  }
  if (chickenRigid != nullptr) {
    // Normal first, so that changing from the rugby helmet to another loses the bounce; helmet 2
    // puts the bouncy material back below.
    chickenRigid->setSharedMaterial(normalMaterial);
  }
  for (eng::GameObject* casco : cascosChicken) {
    setShown(casco, false);
  }
  cascoActual = e->cascoActual;
  const bool conocido = cascoActual >= 0 && cascoActual <= 7;
  // Two limits apply: the number must be a known helmet, and the list may hold fewer than eight
  // models. The sign is tested before the cast, for the same reason as in desdeTabla.
  eng::GameObject* modelo = conocido && static_cast<std::size_t>(cascoActual) < cascosChicken.size()
                                ? cascosChicken[static_cast<std::size_t>(cascoActual)]
                                : nullptr;
  if (modelo != nullptr) {
    setShown(modelo, true);
  } else {
    // Flies bare rather than reading past the list of models.
    eng::log::warning("CtrlChicken: no model for helmet " + std::to_string(cascoActual));
  }

  // Set from the number even when its model is missing, and all recomputed together, so the
  // previous helmet's flag is cleared. Helmets 0 and 2 have no flag.
  cascoSoldado = cascoActual == 1;
  cascoVikingo = cascoActual == 3;
  cascoAviador = cascoActual == 4;
  cascoCaballero = cascoActual == 5;
  cascoMoto = cascoActual == 6;
  cascoAstronauta = cascoActual == 7;
  if (cascoActual == 2 && chickenRigid != nullptr) {
    chickenRigid->setSharedMaterial(bouncyMaterial); // the rugby helmet bounces
  }
}

void CtrlChicken::actualizaIceCream() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    desdeTabla(e->iceCreamSpeedLevel, kVanMaxSpeed, vanMaxSpeed);
    desdeTabla(e->iceCreamGasLevel, kVanGas, iceCreamGas);
  }
}

void CtrlChicken::actualizaPlane() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    desdeTabla(e->planeSpeedLevel, kPlaneMaxSpeed, planeMaxSpeed);
    desdeTabla(e->planeGasLevel, kPlaneGas, planeGas);
  }
}

void CtrlChicken::actualizaEnergyItemLevel() {
  if (EstadoJuego* e = EstadoJuego::estadoJuego) {
    energyFoodLevel = e->energyItemLevel;
    desdeTabla(energyFoodLevel, kEnergyFromFood, energyFromFood);
  }
}

void CtrlChicken::actualizaFrictionLevel() {
  EstadoJuego* e = EstadoJuego::estadoJuego;
  if (e == nullptr) {
    return;
  }
  frictionLevel = e->frictionLevel;
  // Whatever the helmet left on the body takes the friction: normal or bouncy.
  if (chickenRigid == nullptr || !chickenRigid->sharedMaterial()) {
    if (frictionLevel >= 1 && frictionLevel <= 9) {
      eng::log::warning("CtrlChicken: the chicken's body has no material to take the friction upgrade");
    }
    return;
  }
  // The table value goes by reference straight into the shared material, so everything else
  // wearing that material gets it too. Level 4 sets 1.4.
  desdeTabla(frictionLevel, kFriction, chickenRigid->sharedMaterial()->friction);
}

// --- the player's actions and the launch -------------------------------------------------

void CtrlChicken::disparado() {
  // Must be true before the recovery starts, because its loop ends as soon as this is false.
  badRotation = true;
  volando = true;
  playSfx(chickenStart, 0.2f);
  if (energyBar != nullptr) {
    energyBar->gameObject().setActive(true);
  }
  energyBarOn = true;
  if (textSpeed != nullptr) {
    textSpeed->gameObject().setActive(true);
  }
  // One recovery at a time, or a second launch would turn the chicken twice as fast.
  stopSequence("recuperaRotacion");
  startSequence("recuperaRotacion", recuperaRotacion());
}

void CtrlChicken::aleteo() {
  if (alasAnim != nullptr) {
    alasAnim->play("AlasFly"); // the wings beat even when there is nothing left to spend
  }
  // The energy must exceed the cost: with a cost of 2.8, exactly 2.8 is refused. Without an energy
  // bar energia() gives 0, so a flap that costs anything is refused too.
  if (!(energia() > consumoEnergia)) {
    return;
  }
  ponEnergia(energia() - consumoEnergia);
  if (energyBarAnim != nullptr) {
    energyBarAnim->play("EnergyBarConsumo");
  }
  if (chickenRigid != nullptr) {
    chickenRigid->addForce({wingPower / 5.f, wingPower});
  }
}

void CtrlChicken::activaTurbo() {
  if (turboTimes != 1 && turboTimes != 2) {
    return;
  }
  // What the button shows after this use: half with one charge left, empty after the last.
  const float gauge = turboTimes == 2 ? 0.5f : 0.f;
  if (specialEvent) {
    return; // a scripted event owns the chicken; the turbo is not spent
  }
  spawnEfecto(turboFireEffect, turboFire != nullptr ? turboFire : chicken);
  spawnEfecto(itemPickUpEffect, chicken);
  if (buttonImage != nullptr) {
    buttonImage->setFillAmount(gauge);
  }
  --turboTimes;
  if (chickenRigid != nullptr) {
    chickenRigid->addImpulse({300.f, 20.f});
  }
  playSfx(chickenStart, 0.3f);
}

void CtrlChicken::sumaMoneda() {
  ++coinsCollected;
}

void CtrlChicken::capVelocity() {
  if (chickenRigid == nullptr) {
    return;
  }
  const eng::Vec2 v = chickenRigid->velocity();
  // Taken before the trim and floored at 0, so flying backwards reads 0 and a burst can read above
  // its limit: at speed 20 with a cap of 15 the text is 60/45 while the body is set to 17.
  const float shown = std::max(v.x, 0.f) * kSpeedToDisplay;

  if (iceCreamActivo || planeActivo) {
    const float cap = iceCreamActivo ? vanMaxSpeed : planeMaxSpeed;
    const float vx = std::min(v.x, cap);
    chickenRigid->setVelocity({vx, v.y});
    if (textSpeed != nullptr) {
      textSpeed->text = entero(shown) + "/" + entero(cap * kSpeedToDisplay);
      // Exact equality works because std::min hands back the cap itself whenever the speed is at
      // or over it.
      textSpeed->color = vx == cap ? kRojo : kBlanco;
    }
    return;
  }

  if (armaXActiva) {
    // A fixed speed, not a limit: a slower chicken is brought up to it as well. The readout and
    // maxSpeedReached keep their last values meanwhile.
    chickenRigid->setVelocity({kArmaXSpeed, v.y});
    return;
  }

  // The margin over the cap is what lets the test below come true; trimmed at the cap itself, the
  // speed could not exceed it. With a cap of 15, a speed of 16 stays and counts as reached.
  // Vertical speed is not limited.
  chickenRigid->setVelocity({std::min(v.x, chickenMaxSpeed + kSpeedOverCap), v.y});
  if (textSpeed != nullptr) {
    textSpeed->text = entero(shown) + "/" + entero(chickenMaxSpeed * kSpeedToDisplay);
  }
  maxSpeedReached = chickenRigid->velocity().x > chickenMaxSpeed;
  if (textSpeed != nullptr) {
    textSpeed->color = perfectShooted ? kAmarillo : (maxSpeedReached ? kRojo : kBlanco);
  }
}

// --- timed sequences ---------------------------------------------------------------------

eng::Sequence CtrlChicken::recuperaRotacion() {
  while (badRotation) {
    co_await eng::wait(0.05f);
    eng::Transform& t = chicken != nullptr ? chicken->transform() : transform();
    const float angle = eng::normalizeDegrees(t.localRotation());
    // Near upright (0, or within 2 degrees below a full turn) is good enough.
    if (angle > 0.f && angle < 358.f) {
      // One degree each 0.05 seconds, so from 90 degrees it takes about 4.5 seconds. A fractional
      // angle can step past 0, as 0.5 does to 359.5; the window below a full turn catches that, or
      // the chicken would go round again.
      t.rotateZ(-1.f);
    } else {
      badRotation = false;
    }
  }
}

eng::Sequence CtrlChicken::perfectShooting() {
  perfectShooted = true;
  // Added now and subtracted later, not saved and restored, so overlapping shots unwind correctly
  // in number: 15, 20, 25, 20, 15.
  chickenMaxSpeed += kPerfectShotBonus;
  co_await eng::wait(kPerfectShotSeconds);
  perfectShooted = false;
  chickenMaxSpeed -= kPerfectShotBonus;
}

eng::Sequence CtrlChicken::aseguraFin() {
  setShown(planeButton, false);
  setShown(iceCreamButton, false);
  co_await eng::wait(0.f);
  asienta();
  co_await eng::wait(1.f);
  // Settles a second time, to override whatever moved the chicken or changed its flags during the
  // second in between.
  asienta();
}

void CtrlChicken::asienta() {
  specialEvent = false;
  enSuelo = true;
  enBarro = false;
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
}

// --- first-time guides -------------------------------------------------------------------

void CtrlChicken::muestraGuia(eng::GameObject* panelEs, eng::GameObject* panelEn) {
  // Without a game state, or with language 0, the Spanish panel is shown; any other value gives
  // the English one.
  const bool ingles = EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->languageDetected != 0;
  setShown(ingles ? panelEn : panelEs, true);
  setShown(baseGuide, true);
  // The game stands still from here until cierraGuia sets the scale back to 1.
  engine().time().timeScale = 0.f;
}

void CtrlChicken::cierraGuia(eng::GameObject* panelEs, eng::GameObject* panelEn) {
  if (EstadoJuego::estadoJuego != nullptr) {
    // Callers change their first-time flag before calling, so that this save includes it. Both
    // panels are then hidden, so the language does not matter here.
    EstadoJuego::estadoJuego->Guardar();
  }
  setShown(panelEs, false);
  setShown(panelEn, false);
  setShown(baseGuide, false);
  engine().time().timeScale = 1.f;
}

void CtrlChicken::finHowToDrive() {
  if (EstadoJuego::estadoJuego != nullptr) {
    EstadoJuego::estadoJuego->firstTimeVan = false;
  }
  cierraGuia(howToDriveEs, howToDriveEN);
}

void CtrlChicken::finHowToFly() {
  if (EstadoJuego::estadoJuego != nullptr) {
    EstadoJuego::estadoJuego->firstTimePlane = false;
  }
  cierraGuia(howToFlyEs, howToFlyEN);
}

void CtrlChicken::finHowToArmaX() {
  if (EstadoJuego::estadoJuego != nullptr) {
    EstadoJuego::estadoJuego->firstTimeArmaX = false;
  }
  cierraGuia(howToArmaXEs, howToArmaXEN);
}

void CtrlChicken::finHowToFinalAtack() {
  // This one counts the other way: true once the guide has been seen.
  if (EstadoJuego::estadoJuego != nullptr) {
    EstadoJuego::estadoJuego->firstTimeFinalAtack = true;
  }
  cierraGuia(howToFinalAtack, howToFinalAtackEn);
}

// --- helpers -----------------------------------------------------------------------------

float CtrlChicken::energia() const {
  // The bar itself is the store of energy; no field keeps a second copy that could drift from it.
  return energyBar != nullptr ? energyBar->value() : 0.f;
}

void CtrlChicken::ponEnergia(float value) {
  if (energyBar != nullptr) {
    energyBar->setValue(value); // the bar keeps it within its range
  }
}

void CtrlChicken::spawnEfecto(const eng::Prefab& effect, eng::GameObject* where) {
  if (!effect || where == nullptr) {
    return;
  }
  eng::GameObject& made = engine().spawn(effect, where->transform().position(), chicken);
  // The removal is scheduled at the spawn, so callers have no effect to keep track of.
  engine().destroy(made, ChickenTuning::effectSeconds);
}

} // namespace game
