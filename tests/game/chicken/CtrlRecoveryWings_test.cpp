/*
 * Checks the wing refill: how much energy it gives at each food level, and what happens when the
 * chicken or its magnet touches it. Each test stores a level and builds the refill, whose
 * controller picks its energy from that level. Physics steps then bring about the contact, which
 * shows in the energy bar, the refill's animator and circle, and a sparkle on the chicken.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/chicken/CtrlRecoveryWings.h"
#include "tests/game/chicken/ChickenScene.h"

namespace game::chicken_test {
namespace {

// A wing refill placed by a test, with an animator that waits to be enabled.
class WingsScene : public ChickenScene {
protected:
  // The level goes into the store before the build, since the controller has already taken it when
  // the build returns. The default position is close enough for the chicken to touch the refill in
  // the first step.
  void buildRefill(std::int32_t level, eng::Vec2 at = {0.3f, 0.f}) {
    store->energyItemLevel = level;
    engine.build([&] {
      refill = &engine.createObject("RecoveryWings");
      refill->transform().setPosition(at);
      circle = &refill->addComponent<eng::CircleCollider2D>(0.5f);
      circle->setTrigger(true);
      anim = &refill->addComponent<eng::Animator>();
      anim->addState("AlasRecogidas", 0.4f);
      anim->setEnabled(false);
      ctrl = &refill->addComponent<CtrlRecoveryWings>();
      ctrl->energyFromWings = kSceneEnergy;
      ctrl->itemPickUpEffect = named("WingSparkle");
    });
  }

  // Matches no level's energy, so finding 0.7 afterwards means the controller left the scene's
  // value alone.
  static constexpr float kSceneEnergy = 0.7f;
  eng::GameObject* refill = nullptr;
  eng::CircleCollider2D* circle = nullptr;
  eng::Animator* anim = nullptr;
  CtrlRecoveryWings* ctrl = nullptr;
};

struct LevelCase {
  std::int32_t level;
  float energy;
};

class WingsLevel : public WingsScene, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WingsLevel, GivesTheEnergyOfTheFoodLevel) {
  // Placed 30 units away and never stepped, so only the reading of the level is tested, not a
  // contact.
  buildRefill(GetParam().level, {30.f, 0.f});
  EXPECT_EQ(ctrl->energyItemLevel, GetParam().level);
  EXPECT_FLOAT_EQ(ctrl->energyFromWings, GetParam().energy);
}

// Level 9 keeps level 8's value; a level off the track keeps the scene's.
INSTANTIATE_TEST_SUITE_P(Levels, WingsLevel,
                         ::testing::Values(LevelCase{1, 1.0f}, LevelCase{2, 1.5f}, LevelCase{3, 2.0f},
                                           LevelCase{4, 2.5f}, LevelCase{5, 3.0f}, LevelCase{6, 3.5f},
                                           LevelCase{7, 4.0f}, LevelCase{8, 5.0f}, LevelCase{9, 5.0f},
                                           LevelCase{0, 0.7f}, LevelCase{10, 0.7f}));

struct RefillCase {
  std::int32_t level;
  float energyBefore;
  float energyAfter;
};

class WingsRefill : public WingsScene, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(WingsRefill, AddsToTheBarWhichClampsIt) {
  energyBar->setValue(GetParam().energyBefore);
  buildRefill(GetParam().level);
  physicsStep();
  // One step of the chicken's own recovery (0.2 per second) is in the value too.
  EXPECT_NEAR(energyBar->value(), GetParam().energyAfter, 0.01f);
  EXPECT_TRUE(anim->enabled());
  // The circle goes off with the pick-up, so the same refill can't be met again.
  EXPECT_FALSE(circle->enabled());
  eng::GameObject* sparkle = engine.find("WingSparkle");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->parent(), body);
  EXPECT_EQ(sparkle->transform().position(), body->transform().position());
}

// Level 8 gives 5: from 4 the bar reaches 9, but from 6 it stops at its maximum of 10 instead of
// 11. The last case starts with a full bar and still uses up the refill.
INSTANTIATE_TEST_SUITE_P(Values, WingsRefill,
                         ::testing::Values(RefillCase{1, 2.f, 3.f}, RefillCase{3, 2.f, 4.f}, RefillCase{8, 4.f, 9.f},
                                           RefillCase{8, 6.f, 10.f}, RefillCase{1, 10.f, 10.f}));

TEST_F(WingsScene, TheMagnetCircleTakesNothing) {
  energyBar->setValue(2.f);
  // At x 2 the 0.5 circle starts at 1.5, inside the magnet's radius of 2. Level 3 would add 2, so
  // a wrong pick-up would show as 4 on the bar.
  buildRefill(3, {2.f, 0.f});
  engine.build([&] {
    eng::GameObject& magnet = engine.createObject("Magnet", body);
    magnet.setTag("MagnetRadius");
    magnet.addComponent<eng::CircleCollider2D>(2.f).setTrigger(true);
  });
  physicsStep(2);
  EXPECT_NEAR(energyBar->value(), 2.f, 0.01f);
  EXPECT_TRUE(circle->enabled());
  EXPECT_FALSE(anim->enabled());
  EXPECT_EQ(engine.find("WingSparkle"), nullptr);
}

} // namespace
} // namespace game::chicken_test
