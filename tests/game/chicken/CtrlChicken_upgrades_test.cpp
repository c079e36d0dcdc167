/*
 * Checks how the chicken turns the store's upgrade levels and helmet number into flight values,
 * helmet flags, a visible model and a body material. A test writes to the store, makes the chicken
 * read it again through the "actualizaDatos" notification or a direct call, then compares the
 * result with a table. The upgrade and helmet tests first put the chicken in a different state, so
 * a value that is merely left over fails. The last tests cover repeated set-up and a chicken with
 * no game state at all.
 */
#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ChickenScene.h"

namespace game::chicken_test {
namespace {

// The upgrade tables, one row per value, as the shop's tracks turn levels 1 to 9 into what the
// chicken flies with. Friction lands on the body's material instead of a field.
struct Track {
  // Becomes part of the generated test name, so it must be unique among the rows and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Points at the store field to write, so one test body can drive every row.
  std::int32_t EstadoJuego::*level;
  // Takes both the chicken and the material, so that field rows and the friction row share one
  // signature.
  float (*value)(const CtrlChicken& c, const eng::PhysicsMaterial2D& material);
  // Indexed by level - 1: level 1 is byLevel[0] and level 9 is byLevel[8].
  std::array<float, 9> byLevel;
};

// The member is a template argument, so each field gets a plain function whose address fits
// Track::value. It accepts float members only.
template <float CtrlChicken::*field> float fieldOf(const CtrlChicken& c, const eng::PhysicsMaterial2D& /*m*/) {
  return c.*field;
}
// Reads whichever material the caller hands in; it does not look up the one on the body.
float frictionOf(const CtrlChicken& /*c*/, const eng::PhysicsMaterial2D& m) {
  return m.friction;
}

using E = EstadoJuego;
using C = CtrlChicken;
// clang-format off
const Track kTracks[] = {
    {"speed",        &E::chickenMaxSpeedLevel, fieldOf<&C::chickenMaxSpeed>,       {15, 25, 35, 45, 55, 65, 75, 85, 100}},
    {"wingPower",    &E::wingPowerLevel,       fieldOf<&C::wingPower>,             {250, 270, 300, 320, 350, 380, 400, 430, 450}},
    // Level 8 drains least; level 9 costs 1.5 again.
    {"energyDrain",  &E::energyDrainLevel,     fieldOf<&C::consumoEnergia>,        {2.8f, 2.7f, 2.6f, 2.5f, 2.4f, 2.3f, 2.2f, 1.0f, 1.5f}},
    {"energyRecover",&E::energyRecoverLevel,   fieldOf<&C::velocidadRecuperacion>, {0.2f, 0.22f, 0.25f, 0.3f, 0.35f, 0.45f, 0.5f, 0.55f, 0.65f}},
    {"magnetTime",   &E::magnetTimeLevel,      fieldOf<&C::magnetTime>,            {2.0f, 2.5f, 3.0f, 3.5f, 3.8f, 4.0f, 4.2f, 4.4f, 5.0f}},
    {"rocketPower",  &E::rocketPowerLevel,     fieldOf<&C::rocketPower>,           {3, 6, 10, 11, 12, 13, 14, 15, 16}},
    {"rocketTime",   &E::rocketTimeLevel,      fieldOf<&C::rocketTime>,            {1.0f, 1.2f, 1.5f, 2, 3, 4, 5, 6, 7}},
    {"vanSpeed",     &E::iceCreamSpeedLevel,   fieldOf<&C::vanMaxSpeed>,           {8, 10, 12, 14, 16, 18, 20, 22, 25}},
    {"vanGas",       &E::iceCreamGasLevel,     fieldOf<&C::iceCreamGas>,           {150, 160, 170, 180, 190, 200, 210, 220, 240}},
    {"planeSpeed",   &E::planeSpeedLevel,      fieldOf<&C::planeMaxSpeed>,         {14, 18, 22, 26, 28, 30, 32, 34, 36}},
    {"planeGas",     &E::planeGasLevel,        fieldOf<&C::planeGas>,              {160, 180, 200, 220, 240, 260, 280, 300, 320}},
    // Food and friction stop at level 8.
    {"food",         &E::energyItemLevel,      fieldOf<&C::energyFromFood>,        {0.5f, 1.0f, 1.5f, 2.0f, 2.2f, 2.4f, 2.8f, 3.0f, 3.0f}},
    {"friction",     &E::frictionLevel,        frictionOf,                         {2.2f, 2.0f, 1.6f, 1.4f, 1.2f, 1.0f, 0.8f, 0.6f, 0.6f}},
};
// clang-format on

void PrintTo(const Track& t, std::ostream* os) {
  *os << t.name;
}

// The parameter is a pair of table row and level. GoogleTest builds a new fixture for each case,
// so a level set in one test does not reach the next.
class UpgradeTableTest : public ChickenScene, public ::testing::WithParamInterface<std::tuple<Track, std::int32_t>> {
protected:
  // Sets only this track's level and lets the chicken re-read its upgrades, as the shop does.
  float valueAt(const Track& t, std::int32_t level) {
    // Member access binds tighter than ->*, so t.level is picked first and then applied to the
    // store.
    store->*t.level = level;
    // The value is read straight after this, so the chicken must have handled the notification by
    // the time post returns.
    engine.hub().post("actualizaDatos", nullptr);
    // Always reads the normal material, which is right for friction only while the helmet leaves
    // that material on the body.
    return t.value(*chicken, *normal);
  }
};

// Starting from another level whose value differs, so that a level that sets nothing shows.
TEST_P(UpgradeTableTest, EachLevelGivesItsValue) {
  const auto& [track, level] = GetParam();
  // Level 1 starts from level 2, the others from level 1. A neighbouring level would not do: food
  // is 3.0 at both 8 and 9, while level 1 gives 0.5.
  const std::int32_t other = level == 1 ? 2 : 1;
  // Guards the test itself: with equal values, a level that sets nothing would still pass.
  ASSERT_NE(track.byLevel[static_cast<std::size_t>(other - 1)], track.byLevel[static_cast<std::size_t>(level - 1)]);
  valueAt(track, other);
  EXPECT_FLOAT_EQ(valueAt(track, level), track.byLevel[static_cast<std::size_t>(level - 1)]);
  // Confirms that the material valueAt read is the one the body is using.
  ASSERT_EQ(rigid->sharedMaterial(), normal);
}

// Range leaves out its end, so the levels are 1 to 9: 13 rows by 9 levels make 117 cases.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeTableTest,
                         ::testing::Combine(::testing::ValuesIn(kTracks), ::testing::Range(1, 10)), [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_level" +
                                  std::to_string(std::get<1>(p.param));
                         });

// A level off the track leaves the value the chicken had.
class UpgradeOffTrackTest : public UpgradeTableTest {};

// Level 5 is a useful start because in every row it differs from levels 1 and 9. Speed goes to 55
// and must stay there; falling back to the first level would give 15 and clamping to the last
// would give 100.
TEST_P(UpgradeOffTrackTest, KeepsTheValueItHad) {
  const auto& [track, level] = GetParam();
  valueAt(track, 5);
  EXPECT_FLOAT_EQ(valueAt(track, level), track.byLevel[4]);
}

INSTANTIATE_TEST_SUITE_P(Levels, UpgradeOffTrackTest,
                         ::testing::Combine(::testing::ValuesIn(kTracks), ::testing::Values(0, 10, -3)),
                         [](const auto& p) {
                           const std::int32_t level = std::get<1>(p.param);
                           // A test name cannot hold a minus sign, so level -3 of the speed row is
                           // named speed_levelminus3.
                           return std::string(std::get<0>(p.param).name) + "_level" +
                                  (level < 0 ? "minus" + std::to_string(-level) : std::to_string(level));
                         });

// The copies follow the store whatever the level, on or off the track.
class UpgradeCopiesTest : public ChickenScene, public ::testing::WithParamInterface<std::int32_t> {};

// None of the parameters is 5, so a copy not refreshed by the second call still shows 5 and fails.
TEST_P(UpgradeCopiesTest, FollowTheStore) {
  const std::int32_t level = GetParam();
  allLevels(5);
  allLevels(level);
  EXPECT_FLOAT_EQ(chicken->wingPowerLevel, static_cast<float>(level));
  EXPECT_EQ(chicken->energyDrainLevel, level);
  EXPECT_EQ(chicken->energyRecoverLevel, level);
  EXPECT_EQ(chicken->magnetTimeLevel, level);
  EXPECT_EQ(chicken->rocketPowerLevel, level);
  EXPECT_EQ(chicken->rocketTimeLevel, level);
  EXPECT_EQ(chicken->energyFoodLevel, level);
  EXPECT_EQ(chicken->frictionLevel, level);
}

// Both ends of the track, two levels inside it, and three off it.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeCopiesTest, ::testing::Values(1, 3, 8, 9, 0, 10, -3));

// Nothing is posted or changed here: these values, the first column of the table, must already be
// in place once the scene is built.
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
  // Both the number written to the store and the index of the matching entry in helmets.
  std::int32_t helmet;
  // The cases below fill these by position, and the order is not that of the helmet numbers: moto
  // is the third flag but belongs to helmet 6.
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
  // Helmet 0 has an entry of its own, so exactly one of the eight models is active in each case.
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

// Bare head and rugby set no flag; rugby is told apart by the bouncy material alone.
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
  // 0.4 is not in the friction row, so finding it later proves that no upgrade wrote to this
  // material.
  normal->friction = 0.4f;
  store->frictionLevel = 3;
  store->cascoActual = 2;
  chicken->actualizaDatos();
  EXPECT_EQ(rigid->sharedMaterial(), bouncy);
  EXPECT_FLOAT_EQ(bouncy->friction, 1.6f);
  EXPECT_FLOAT_EQ(normal->friction, 0.4f);
  EXPECT_FLOAT_EQ(bouncy->bounciness, 0.8f);

  // The reverse case: level 7 now writes 0.8 to the normal material, and the bouncy one keeps the
  // 1.6 it got from level 3.
  store->cascoActual = 0;
  store->frictionLevel = 7;
  chicken->actualizaDatos();
  EXPECT_EQ(rigid->sharedMaterial(), normal);
  EXPECT_FLOAT_EQ(normal->friction, 0.8f);
  EXPECT_FLOAT_EQ(bouncy->friction, 1.6f);
}

// Starting from helmet 7 gives the chicken a flag and a model that the unknown number has to
// clear.
TEST_F(ChickenScene, HelmetNumberWithoutModelFliesBareAndSaysSo) {
  store->cascoActual = 7;
  chicken->actualizaDatos();
  store->cascoActual = 8;
  chicken->actualizaDatos();
  // This includes model 0, which helmet 0 would have shown.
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
  // The speed is 25 from level 2, so one bonus gives 30; a second registration would have given
  // 35.
  engine.hub().post("perfectShot", nullptr);
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 30.f) << "one bonus of 5, not two";
}

// Uses no fixture, because ChickenScene would supply the store that has to be absent here.
TEST(CtrlChickenAlone, WithoutAGameStateTheChickenKeepsItsValuesAndWarns) {
  eng::log::setQuiet(true);
  // Drops messages logged earlier, so that the warning found below comes from this chicken.
  eng::log::clear();
  eng::Engine engine;
  CtrlChicken* c = nullptr;
  engine.build([&] {
    c = &engine.createObject("Chicken").addComponent<CtrlChicken>();
    // 7 is not on the speed track, so it can only survive if no level was applied.
    c->chickenMaxSpeed = 7.f;
  });
  engine.stepFrames(3);
  EXPECT_FLOAT_EQ(c->chickenMaxSpeed, 7.f);
  EXPECT_TRUE(eng::log::contains("no game state"));
  c->aleteo(); // with nothing assigned, nothing breaks
  c->activaTurbo();
  c->capVelocity();
  c->disparado();
  // Gives anything those calls left running the frames to fail in.
  engine.stepFrames(10);
}

} // namespace
} // namespace game::chicken_test
