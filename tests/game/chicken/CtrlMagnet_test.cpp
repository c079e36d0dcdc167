/*
 * Checks how the stored magnet power level sets the reach of the chicken's magnet. A test puts a
 * level in the store and shows the hidden magnet object, and CtrlMagnet then turns the level into
 * a radius that also ends up on the trigger circle. The first suites compare those numbers
 * directly. The last one steps the physics to see whether a coin at a given distance gets marked
 * as pulled.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "game/chicken/CtrlCoin.h"
#include "game/chicken/CtrlMagnet.h"
#include "tests/game/chicken/ChickenScene.h"

namespace game::chicken_test {
namespace {

// The chicken's magnet circle as the scene builds it: a hidden child of the body, shown while
// a magnet runs.
class MagnetScene : public ChickenScene {
protected:
  MagnetScene() {
    engine.build([&] {
      magnetObject = &engine.createObject("Magnet", body);
      magnetObject->setTag("MagnetRadius");
      // The 0.5 differs from every radius the tests expect, so a match shows that the controller
      // has written to the circle.
      circle = &magnetObject->addComponent<eng::CircleCollider2D>(0.5f);
      circle->setTrigger(true);
      ctrl = &magnetObject->addComponent<CtrlMagnet>();
      ctrl->magnetRadius = kSceneRadius;
      magnetObject->setActive(false);
    });
  }

  // Lies between the radii of levels 2 and 3 (1.2 and 1.4) and equals none in the table, so a kept
  // scene value can't pass for a level's.
  static constexpr float kSceneRadius = 1.3f;

  // The level has to be stored before the object is shown, because the first showing is when it is
  // read.
  void showAtLevel(std::int32_t level) {
    store->magnetPowerLevel = level;
    magnetObject->setActive(true);
  }

  eng::GameObject* magnetObject = nullptr;
  eng::CircleCollider2D* circle = nullptr;
  CtrlMagnet* ctrl = nullptr;
};

struct RadiusCase {
  std::int32_t level;
  float radius;
};

class MagnetRadius : public MagnetScene, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(MagnetRadius, FollowsTheMagnetPowerLevel) {
  showAtLevel(GetParam().level);
  EXPECT_EQ(ctrl->magnetPowerLevel, GetParam().level);
  EXPECT_FLOAT_EQ(ctrl->magnetRadius, GetParam().radius);
  EXPECT_FLOAT_EQ(circle->radius(), GetParam().radius);
}

INSTANTIATE_TEST_SUITE_P(Levels, MagnetRadius,
                         ::testing::Values(RadiusCase{1, 1.0f}, RadiusCase{2, 1.2f}, RadiusCase{3, 1.4f},
                                           RadiusCase{4, 1.6f}, RadiusCase{5, 1.8f}, RadiusCase{6, 2.0f},
                                           RadiusCase{7, 2.2f}, RadiusCase{8, 2.4f}, RadiusCase{9, 3.0f}));

class MagnetOffTrack : public MagnetScene, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(MagnetOffTrack, KeepsTheSceneRadius) {
  showAtLevel(GetParam());
  EXPECT_EQ(ctrl->magnetPowerLevel, GetParam());
  EXPECT_FLOAT_EQ(ctrl->magnetRadius, kSceneRadius);
  EXPECT_FLOAT_EQ(circle->radius(), kSceneRadius);
}

// 0 and 10 sit just outside the valid levels 1 to 9, and -1 covers a negative level.
INSTANTIATE_TEST_SUITE_P(Levels, MagnetOffTrack, ::testing::Values(0, 10, -1));

TEST_F(MagnetScene, ReadsTheLevelOnlyTheFirstTimeItIsShown) {
  showAtLevel(2);
  magnetObject->setActive(false);
  // A second reading would give level 9's 3.0 instead of level 2's 1.2.
  showAtLevel(9);
  EXPECT_FLOAT_EQ(circle->radius(), 1.2f);
}

// The circle the physics world sees is the one the level sets: a coin just inside the level-8
// and level-9 radii is pulled in, one level lower leaves it.
struct ReachCase {
  std::int32_t level;
  float coinDistance;
  bool pulled;
};

class MagnetReach : public MagnetScene, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MagnetReach, PullsTheCoinsItsRadiusReaches) {
  CtrlCoin* coin = nullptr;
  engine.build([&] {
    eng::GameObject& o = engine.createObject("Moneda");
    o.setTag("Moneda");
    o.transform().setPosition({GetParam().coinDistance, 0.f});
    o.addComponent<eng::CircleCollider2D>(0.3f).setTrigger(true);
    coin = &o.addComponent<CtrlCoin>();
  });
  showAtLevel(GetParam().level);
  physicsStep(2);
  EXPECT_EQ(coin->atracted, GetParam().pulled);
}

// The coin's own 0.3 radius counts too: level 7 reaches 2.2 + 0.3 = 2.5 and misses 2.6, level 8
// reaches 2.7, and level 9 reaches 3.3, enough for 3.2.
INSTANTIATE_TEST_SUITE_P(Edges, MagnetReach,
                         ::testing::Values(ReachCase{7, 2.6f, false}, ReachCase{8, 2.6f, true},
                                           ReachCase{8, 3.2f, false}, ReachCase{9, 3.2f, true}));

} // namespace
} // namespace game::chicken_test
