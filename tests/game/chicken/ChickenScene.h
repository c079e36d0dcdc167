#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/chicken/ChickenTuning.h"
#include "game/chicken/CtrlChicken.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/TempDir.h"

namespace game {

// Reaches the chicken's private sequences, which the contacts of the world start.
class CtrlChickenProbe {
public:
  static void aseguraFin(CtrlChicken& c) { c.startSequence("aseguraFin", c.aseguraFin()); }
  static void muestraGuia(CtrlChicken& c, eng::GameObject* es, eng::GameObject* en) { c.muestraGuia(es, en); }
};

namespace chicken_test {

inline constexpr eng::Color kRed{255, 0, 0, 255};
inline constexpr eng::Color kWhite{255, 255, 255, 255};
inline constexpr eng::Color kYellow{255, 235, 4, 255};

// A game state store on a fresh data folder and a chicken as the scene builds it: a body with a
// rigid body and a body animator, wings with their animator, an energy bar (slider and
// animator), a speed text, a turbo control with its gauge, the eight helmet models, the two
// materials and two effect templates. Gravity is off so that every velocity a test reads is
// the chicken's own doing; a test that wants it sets it.
class ChickenScene : public ::testing::Test {
protected:
  ChickenScene() {
    eng::log::setQuiet(true);
    eng::log::clear();
    engine.platform().setDataDir(dir.path());
    engine.platform().setSystemLanguage("en");
    engine.service<eng::PhysicsWorld>().setGravity({0.f, 0.f});
    engine.build([&] { store = &engine.createObject("EstadoJuego").addComponent<EstadoJuego>(); });
    engine.stepFrames(1); // loads a new game
    normal->friction = 0.4f;
    bouncy->friction = 0.4f;
    bouncy->bounciness = 0.8f;
    buildChicken();
  }

  void buildChicken() {
    engine.build([&] {
      body = &engine.createObject("Chicken");
      body->setTag("Chicken");
      rigid = &body->addComponent<eng::Rigidbody2D>();
      rigid->setMass(ChickenTuning::mass);
      body->addComponent<eng::CircleCollider2D>(0.5f);
      body->addComponent<eng::Animator>().addState("ChickenFly", 1.f, true);

      eng::GameObject& wings = engine.createObject("Alas", body);
      wingsAnim = &wings.addComponent<eng::Animator>();
      wingsAnim->addState("AlasIdle", 1.f, true);
      wingsAnim->addState("AlasFly", 0.3f);
      wingsAnim->addTransitionAtEnd("AlasFly", "AlasIdle");

      eng::GameObject& bar = engine.createObject("EnergyBar");
      energyBar = &bar.addComponent<eng::Slider>();
      energyBar->setMinValue(ChickenTuning::energyMin);
      energyBar->setMaxValue(ChickenTuning::energyMax);
      energyBar->setValue(ChickenTuning::energyStart);
      barAnim = &bar.addComponent<eng::Animator>();
      for (const char* s : {"EnergyBar", "EnergyBarSinEnergia", "EnergyBarConsumo", "EnergyBarRecarga"}) {
        barAnim->addState(s, 0.5f, true);
      }
      bar.setActive(false); // shown at launch

      eng::GameObject& speed = engine.createObject("TextSpeed");
      speedText = &speed.addComponent<eng::Text>();
      speed.setActive(false);

      turboButton = &engine.createObject("ButtonTurbo");
      turboGauge = &turboButton->addComponent<eng::Image>();
      turboGauge->setFillAmount(ChickenTuning::turboGaugeStart);
      turboFire = &engine.createObject("TurboFire", body);
      turboFire->transform().setLocalPosition({-0.6f, 0.f});

      for (int i = 0; i < 8; ++i) {
        helmets.push_back(&engine.createObject("Casco" + std::to_string(i), body));
      }
      planeButton = &engine.createObject("PlaneButton");
      iceCreamButton = &engine.createObject("IceCreamButton");

      chicken = &body->addComponent<CtrlChicken>();
      chicken->chicken = body;
      chicken->alas = &wings;
      chicken->energyBar = energyBar;
      chicken->textSpeed = speedText;
      chicken->buttonTurbo = turboButton;
      chicken->buttonImage = turboGauge;
      chicken->turboFire = turboFire;
      chicken->cascosChicken = helmets;
      chicken->normalMaterial = normal;
      chicken->bouncyMaterial = bouncy;
      chicken->planeButton = planeButton;
      chicken->iceCreamButton = iceCreamButton;
      chicken->turboFireEffect = named("TurboFlame");
      chicken->itemPickUpEffect = named("PickUpSparkle");
    });
    engine.stepFrames(1); // its first step
  }

  // An effect template that makes an empty object with a name a test can find.
  static eng::Prefab named(const std::string& name) {
    return [name](eng::Engine& e) -> eng::GameObject& { return e.createObject(name); };
  }

  // Exactly one physics step (one frame of the fixed step's length).
  void physicsStep(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      engine.step(engine.time().fixedDeltaTime);
    }
  }

  // Sets every upgrade level of the store and lets the chicken re-read them, as the shop does.
  void allLevels(std::int32_t level) {
    store->chickenMaxSpeedLevel = level;
    store->wingPowerLevel = level;
    store->energyDrainLevel = level;
    store->energyRecoverLevel = level;
    store->magnetTimeLevel = level;
    store->rocketPowerLevel = level;
    store->rocketTimeLevel = level;
    store->iceCreamSpeedLevel = level;
    store->iceCreamGasLevel = level;
    store->planeSpeedLevel = level;
    store->planeGasLevel = level;
    store->energyItemLevel = level;
    store->frictionLevel = level;
    engine.hub().post("actualizaDatos", nullptr);
  }

  TempDir dir;
  eng::Engine engine;
  EstadoJuego* store = nullptr;
  std::shared_ptr<eng::PhysicsMaterial2D> normal = std::make_shared<eng::PhysicsMaterial2D>();
  std::shared_ptr<eng::PhysicsMaterial2D> bouncy = std::make_shared<eng::PhysicsMaterial2D>();

  eng::GameObject* body = nullptr;
  eng::Rigidbody2D* rigid = nullptr;
  eng::Animator* wingsAnim = nullptr;
  eng::Slider* energyBar = nullptr;
  eng::Animator* barAnim = nullptr;
  eng::Text* speedText = nullptr;
  eng::GameObject* turboButton = nullptr;
  eng::Image* turboGauge = nullptr;
  eng::GameObject* turboFire = nullptr;
  std::vector<eng::GameObject*> helmets;
  eng::GameObject* planeButton = nullptr;
  eng::GameObject* iceCreamButton = nullptr;
  CtrlChicken* chicken = nullptr;
};

} // namespace chicken_test
} // namespace game
