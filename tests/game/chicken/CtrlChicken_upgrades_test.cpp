#include <string>

#include "ChickenScene.h"

namespace game::chicken_test {
namespace {

// The values the twelve upgrade operations leave on the chicken.
struct Values {
  float maxSpeed, wingPower, consumo, recuperacion, magnetTime, rocketPower, rocketTime;
  float vanMaxSpeed, vanGas, planeMaxSpeed, planeGas, food, friction;
};

constexpr Values kLevel5{55, 350, 2.4f, 0.35f, 3.8f, 12, 3, 16, 190, 28, 240, 2.2f, 1.2f};

struct LevelCase {
  const char* name;
  std::int32_t level;
  Values expected;
};

class UpgradeTableTest : public ChickenScene, public ::testing::WithParamInterface<LevelCase> {};

// Every track starts from level 5 so that a level that should change nothing shows up as
// well as one that should.
TEST_P(UpgradeTableTest, EachOperationTurnsItsLevelIntoItsValue) {
  const LevelCase& c = GetParam();
  allLevels(5);
  allLevels(c.level);

  const Values& v = c.expected;
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, v.maxSpeed);
  EXPECT_FLOAT_EQ(chicken->wingPower, v.wingPower);
  EXPECT_FLOAT_EQ(chicken->consumoEnergia, v.consumo);
  EXPECT_FLOAT_EQ(chicken->velocidadRecuperacion, v.recuperacion);
  EXPECT_FLOAT_EQ(chicken->magnetTime, v.magnetTime);
  EXPECT_FLOAT_EQ(chicken->rocketPower, v.rocketPower);
  EXPECT_FLOAT_EQ(chicken->rocketTime, v.rocketTime);
  EXPECT_FLOAT_EQ(chicken->vanMaxSpeed, v.vanMaxSpeed);
  EXPECT_FLOAT_EQ(chicken->iceCreamGas, v.vanGas);
  EXPECT_FLOAT_EQ(chicken->planeMaxSpeed, v.planeMaxSpeed);
  EXPECT_FLOAT_EQ(chicken->planeGas, v.planeGas);
  EXPECT_FLOAT_EQ(chicken->energyFromFood, v.food);
  ASSERT_EQ(rigid->sharedMaterial(), normal);
  EXPECT_FLOAT_EQ(normal->friction, v.friction);

  // The copies follow the store whatever the level.
  EXPECT_FLOAT_EQ(chicken->wingPowerLevel, static_cast<float>(c.level));
  EXPECT_EQ(chicken->energyDrainLevel, c.level);
  EXPECT_EQ(chicken->energyRecoverLevel, c.level);
  EXPECT_EQ(chicken->magnetTimeLevel, c.level);
  EXPECT_EQ(chicken->rocketPowerLevel, c.level);
  EXPECT_EQ(chicken->rocketTimeLevel, c.level);
  EXPECT_EQ(chicken->energyFoodLevel, c.level);
  EXPECT_EQ(chicken->frictionLevel, c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, UpgradeTableTest,
    ::testing::Values(LevelCase{"level1", 1, {15, 250, 2.8f, 0.2f, 2.0f, 3, 1.0f, 8, 150, 14, 160, 0.5f, 2.2f}},
                      // Level 8 drains least (1.0); level 9 costs 1.5 again. Food and friction stop at 8.
                      LevelCase{"level8", 8, {85, 430, 1.0f, 0.55f, 4.4f, 15, 6, 22, 220, 34, 300, 3.0f, 0.6f}},
                      LevelCase{"level9", 9, {100, 450, 1.5f, 0.65f, 5.0f, 16, 7, 25, 240, 36, 320, 3.0f, 0.6f}},
                      LevelCase{"level0_keeps", 0, kLevel5}, LevelCase{"level10_keeps", 10, kLevel5},
                      LevelCase{"negative_keeps", -3, kLevel5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChickenScene, NewGameFliesWithTheLevelOneValues) {
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 15.f);
  EXPECT_FLOAT_EQ(chicken->wingPower, 250.f);
  EXPECT_FLOAT_EQ(chicken->consumoEnergia, 2.8f);
  EXPECT_FLOAT_EQ(normal->friction, 2.2f);
  EXPECT_EQ(chicken->chickenRigid, rigid) << "fetched from the body at creation";
  EXPECT_EQ(chicken->alasAnim, wingsAnim);
  EXPECT_EQ(chicken->energyBarAnim, barAnim);
  EXPECT_EQ(chicken->chickenAnim, body->getComponent<eng::Animator>());
}

// ---- helmets ----

struct HelmetCase {
  const char* name;
  std::int32_t helmet;
  bool soldado, vikingo, moto, aviador, caballero, astronauta;
  bool bouncy;
};

class HelmetTest : public ChickenScene, public ::testing::WithParamInterface<HelmetCase> {};

TEST_P(HelmetTest, ShowsOnlyItsModelAndSetsOnlyItsFlag) {
  const HelmetCase& c = GetParam();
  // Start from another helmet, so that a stale flag, model or material would show.
  store->cascoActual = c.helmet == 2 ? 7 : 2;
  chicken->actualizaDatos();
  store->cascoActual = c.helmet;
  chicken->actualizaDatos();

  EXPECT_EQ(chicken->cascoActual, c.helmet);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(helmets[static_cast<std::size_t>(i)]->activeSelf(), i == c.helmet) << "model " << i;
  }
  EXPECT_EQ(chicken->cascoSoldado, c.soldado);
  EXPECT_EQ(chicken->cascoVikingo, c.vikingo);
  EXPECT_EQ(chicken->cascoMoto, c.moto);
  EXPECT_EQ(chicken->cascoAviador, c.aviador);
  EXPECT_EQ(chicken->cascoCaballero, c.caballero);
  EXPECT_EQ(chicken->cascoAstronauta, c.astronauta);
  EXPECT_EQ(rigid->sharedMaterial(), c.bouncy ? bouncy : normal);
}

INSTANTIATE_TEST_SUITE_P(Helmets, HelmetTest,
                         ::testing::Values(HelmetCase{"none", 0, false, false, false, false, false, false, false},
                                           HelmetCase{"soldier", 1, true, false, false, false, false, false, false},
                                           HelmetCase{"rugby", 2, false, false, false, false, false, false, true},
                                           HelmetCase{"viking", 3, false, true, false, false, false, false, false},
                                           HelmetCase{"aviator", 4, false, false, false, true, false, false, false},
                                           HelmetCase{"knight", 5, false, false, false, false, true, false, false},
                                           HelmetCase{"specialist", 6, false, false, true, false, false, false, false},
                                           HelmetCase{"astronaut", 7, false, false, false, false, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The helmet picks the material before the friction upgrade runs, so the friction lands on
// the bouncy material with the rugby helmet and leaves the normal one as it was.
TEST_F(ChickenScene, FrictionLandsOnTheMaterialTheHelmetLeft) {
  normal->friction = 0.4f;
  store->frictionLevel = 3;
  store->cascoActual = 2;
  chicken->actualizaDatos();
  EXPECT_EQ(rigid->sharedMaterial(), bouncy);
  EXPECT_FLOAT_EQ(bouncy->friction, 1.6f);
  EXPECT_FLOAT_EQ(normal->friction, 0.4f);
  EXPECT_FLOAT_EQ(bouncy->bounciness, 0.8f);

  store->cascoActual = 0;
  store->frictionLevel = 7;
  chicken->actualizaDatos();
  EXPECT_EQ(rigid->sharedMaterial(), normal);
  EXPECT_FLOAT_EQ(normal->friction, 0.8f);
  EXPECT_FLOAT_EQ(bouncy->friction, 1.6f);
}

TEST_F(ChickenScene, HelmetNumberWithoutModelFliesBareAndSaysSo) {
  store->cascoActual = 7;
  chicken->actualizaDatos();
  store->cascoActual = 8;
  chicken->actualizaDatos();
  for (eng::GameObject* h : helmets) {
    EXPECT_FALSE(h->activeSelf());
  }
  EXPECT_FALSE(chicken->cascoAstronauta);
  EXPECT_EQ(rigid->sharedMaterial(), normal);
  EXPECT_TRUE(eng::log::contains("no model for helmet 8"));
}

// ---- the set-up routine ----

TEST_F(ChickenScene, SetUpAgainAfterTheShopResetsCoinsAndRereadsLevels) {
  chicken->sumaMoneda();
  chicken->sumaMoneda();
  chicken->sumaMoneda();
  EXPECT_EQ(chicken->coinsCollected, 3);

  store->chickenMaxSpeedLevel = 2;
  engine.hub().post("actualizaDatos", nullptr);
  EXPECT_EQ(chicken->coinsCollected, 0);
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 25.f);

  // Registering again on every set-up must not make the chicken hear a notification twice.
  EXPECT_EQ(engine.hub().observerCount("actualizaDatos"), 1u);
  EXPECT_EQ(engine.hub().observerCount("perfectShot"), 1u);
  engine.hub().post("perfectShot", nullptr);
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 30.f) << "one bonus of 5, not two";
}

TEST(CtrlChickenAlone, WithoutAGameStateTheChickenKeepsItsValuesAndWarns) {
  eng::log::setQuiet(true);
  eng::log::clear();
  eng::Engine engine;
  CtrlChicken* c = nullptr;
  engine.build([&] {
    c = &engine.createObject("Chicken").addComponent<CtrlChicken>();
    c->chickenMaxSpeed = 7.f;
  });
  engine.stepFrames(3);
  EXPECT_FLOAT_EQ(c->chickenMaxSpeed, 7.f);
  EXPECT_TRUE(eng::log::contains("no game state"));
  c->aleteo(); // with nothing assigned, nothing breaks
  c->activaTurbo();
  c->capVelocity();
  c->disparado();
  engine.stepFrames(10);
}

} // namespace
} // namespace game::chicken_test
