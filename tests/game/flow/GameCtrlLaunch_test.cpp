/*
 * Plays the launch of a flight frame by frame and checks what each tap fixes. The barrel swings
 * until fijaAngulo stops it, which starts the power bar; fijaPower stops the bar and starts the
 * firing animation, and cannonDisparado sends the chicken off with the angle and power reached.
 * The taps only work in that order, so tests about a later stage go through the earlier ones
 * first. Each test builds its scene with makeGame, after any change to the save, and then reads
 * the fixture's shared objects and the recorded notifications in posts.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "GameCtrlFixture.h"
#include "game/chicken/CtrlChicken.h"
#include "game/services/Analytics.h"

namespace game::testing {
namespace {

using GameCtrlLaunchTest = GameCtrlFixture;

// Steps frames until `done` holds, at most `limit` of them; false if it never did.
template <class F> bool stepUntil(eng::Engine& engine, F done, int limit = 600) {
  // The check comes before the step, so a condition that already holds costs no frame.
  for (int i = 0; i < limit; ++i) {
    if (done()) {
      return true;
    }
    engine.stepFrames(1);
  }
  // The loop ends on a step it has not checked, so a condition met by the last frame still counts
  // here.
  return done();
}

TEST_F(GameCtrlLaunchTest, BarrelSwingsOneDegreeAtATimeBetweenItsLimits) {
  makeGame();
  // sin(24 / 2 degrees) = 0.208 is the first whole degree at or above 0.2 and
  // sin(-9 / 2 degrees) = -0.078 the first at or below -0.07: the barrel turns there.
  float highest = 0.f;
  // Both extremes can start at 0 because the limits, 24 and -9, lie on either side of it.
  float lowest = 0.f;
  float previous = barrelDegrees();
  int turns = 0;
  float lastStep = 0.f;
  for (int frame = 0; frame < 600; ++frame) {
    engine->stepFrames(1);
    const float now = barrelDegrees();
    const float step = now - previous;
    // Ticks and frames do not coincide, so a frame may show no movement, but none may show two
    // ticks at once. Whole degrees are exact in a float, which makes the == comparisons sound.
    ASSERT_TRUE(step == 0.f || std::fabs(step) == 1.f) << "frame " << frame;
    if (step != 0.f) {
      // Moving steps are only +1 or -1, so a step unlike the last one is a reversal. Still frames
      // leave lastStep alone, and the first movement has nothing to differ from, so neither counts
      // as a turn.
      turns += (lastStep != 0.f && step != lastStep) ? 1 : 0;
      lastStep = step;
    }
    highest = std::max(highest, now);
    lowest = std::min(lowest, now);
    previous = now;
  }
  EXPECT_EQ(highest, 24.f);
  EXPECT_EQ(lowest, -9.f);
  // Counting from 0, three turns take 24 + 33 + 33 = 90 degrees of travel: up to 24, down to -9
  // and up again.
  EXPECT_GE(turns, 3);
  EXPECT_FLOAT_EQ(ctrl->maximaRotacion, 0.2f);
  EXPECT_FLOAT_EQ(ctrl->minimaRotacion, -0.07f);
}

TEST_F(GameCtrlLaunchTest, BarrelSwingsAboutThirtyDegreesPerSecond) {
  makeGame();
  const float start = barrelDegrees();
  engine->stepSeconds(0.3f); // ten ticks of 0.03 s, rounded up to whole frames
  // Anything from 8 to 10 degrees passes, which leaves room for a tick that falls just inside or
  // outside the last frame.
  EXPECT_NEAR(barrelDegrees() - start, 9.f, 1.f);
}

struct AngleTapCase {
  const char* name;
  float tapAt;   // the barrel's angle when the tap comes
  bool falling;  // on its way down (after the upper limit)
  float stopsAt; // one more degree in the same direction
};

class AngleTapTest : public GameCtrlFixture, public ::testing::WithParamInterface<AngleTapCase> {};

TEST_P(AngleTapTest, AngleTapStopsTheBarrelAfterOneMoreDegree) {
  const AngleTapCase& c = GetParam();
  makeGame();
  // The barrel passes 20 degrees on its way up too. Waiting for 24 first makes the next match at
  // 20 one on the way down.
  if (c.falling) {
    ASSERT_TRUE(stepUntil(*engine, [&] { return barrelDegrees() == 24.f; }));
  }
  ASSERT_TRUE(stepUntil(*engine, [&] { return barrelDegrees() == c.tapAt; }));
  ctrl->fijaAngulo();
  EXPECT_TRUE(ctrl->anguloFijado);
  EXPECT_EQ(barrelDegrees(), c.tapAt) << "the tap itself does not turn the barrel";
  // Two seconds would carry a barrel that was still swinging through some 60 degrees, so standing
  // one degree on shows that it has stopped.
  engine->stepSeconds(2.f);
  EXPECT_EQ(barrelDegrees(), c.stopsAt);
}

INSTANTIATE_TEST_SUITE_P(BothWays, AngleTapTest,
                         ::testing::Values(AngleTapCase{"rising", 5.f, false, 6.f},
                                           AngleTapCase{"falling", 20.f, true, 19.f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GameCtrlLaunchTest, PowerBarRunsFromMinimumToMaximumInEighteenFramesAndBack) {
  makeGame();
  EXPECT_EQ(powerBar->minValue(), 7.f);
  EXPECT_EQ(powerBar->maxValue(), 70.f);
  EXPECT_EQ(powerBar->value(), 7.f);
  ctrl->fijaAngulo();
  // The range of 63 divided by 3.5 a frame gives the 18 frames. Multiples of 3.5 this small are
  // exact in a float, so equality holds on every frame.
  for (int frame = 1; frame <= 18; ++frame) {
    engine->stepFrames(1);
    ASSERT_EQ(powerBar->value(), 7.f + 3.5f * static_cast<float>(frame)) << "frame " << frame;
  }
  EXPECT_EQ(powerBar->value(), 70.f);
  engine->stepFrames(1);
  EXPECT_EQ(powerBar->value(), 66.5f) << "the maximum lasts one frame";
  // From 66.5, seventeen steps down take off 59.5 and land exactly on 7.
  engine->stepFrames(17);
  EXPECT_EQ(powerBar->value(), 7.f);
  engine->stepFrames(1);
  EXPECT_EQ(powerBar->value(), 10.5f) << "and it climbs again from the minimum";
}

TEST_F(GameCtrlLaunchTest, PowerTapAtExactlyTheMaximumIsAPerfectShot) {
  makeGame();
  ctrl->fijaAngulo();
  engine->stepFrames(18);
  ASSERT_EQ(powerBar->value(), 70.f);
  // Drops what the setup and the angle tap posted, so the comparison below covers the power tap
  // alone: these two notifications, in this order and no others.
  posts.clear();
  ctrl->fijaPower();

  const std::vector<std::string> expected{"disparoPerfecto", "perfectShot"};
  EXPECT_EQ(posts, expected);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_TRUE(sfx1->isPlaying()) << "the bling";
  EXPECT_TRUE(sfx2->isPlaying()) << "and the cheer over it";
  engine->stepFrames(30);
  EXPECT_EQ(powerBar->value(), 70.f) << "the bar keeps the tapped value";
}

// 66.5 is 95 % of the maximum and still earns neither the notifications nor the badge: a near miss
// gets no tolerance.
TEST_F(GameCtrlLaunchTest, PowerTapOneStepBelowTheMaximumIsNotPerfect) {
  makeGame();
  ctrl->fijaAngulo();
  engine->stepFrames(17);
  ASSERT_EQ(powerBar->value(), 66.5f);
  ctrl->fijaPower();
  EXPECT_FALSE(posted("disparoPerfecto"));
  EXPECT_FALSE(posted("perfectShot"));
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_FALSE(sfx1->isPlaying());
  // A bar still running would be at 45.5 after these 30 frames, so an unchanged value means it has
  // stopped.
  engine->stepFrames(30);
  EXPECT_EQ(powerBar->value(), 66.5f);
}

TEST_F(GameCtrlLaunchTest, PowerTapPlaysTheFiringAnimationWhichLaunchesAtItsShot) {
  makeGame();
  eng::Animator& fire = *fireAnims[0];
  ASSERT_FALSE(fire.enabled()) << "mounting disarms the firing animation";
  ctrl->fijaAngulo();
  engine->stepFrames(10);
  ctrl->fijaPower();
  EXPECT_TRUE(fire.enabled());
  EXPECT_TRUE(paletoAnims[0]->getBool("paletoDispara"));
  EXPECT_FALSE(ctrl->jugando) << "nothing flies before the shot";

  // The two steps end 0.05 s before and 0.05 s after the shot, which ties the launch to that
  // moment of the animation and not to the tap.
  engine->stepSeconds(kShotMoment - 0.05f);
  EXPECT_FALSE(ctrl->jugando);
  engine->stepSeconds(0.1f);
  EXPECT_TRUE(ctrl->jugando);
  EXPECT_TRUE(posted("cannonDisparado"));
  EXPECT_TRUE(posted("inicioPartida"));
  EXPECT_EQ(engine->service<Analytics>().count("Cannons disparados"), 1);
}

TEST_F(GameCtrlLaunchTest, TapsOutOfOrderOrRepeatedChangeNothing) {
  makeGame();
  ctrl->fijaPower(); // before the angle: the bar is not running
  EXPECT_FALSE(ctrl->powerFijado);
  ctrl->fijaAngulo();
  engine->stepFrames(4);
  ctrl->fijaAngulo(); // a second bar would run twice as fast
  engine->stepFrames(1);
  // Five frames after the first angle tap the bar is at 24.5. A second bar started by the repeated
  // tap would have added one more step and shown 28.
  EXPECT_EQ(powerBar->value(), 7.f + 3.5f * 5.f);
  ctrl->fijaPower();
  ctrl->fijaPower();
  EXPECT_TRUE(ctrl->powerFijado);
}

TEST_F(GameCtrlLaunchTest, LaunchPutsTheChickenAtTheMuzzleWithPowerOverFive) {
  makeGame();
  ctrl->fijaAngulo();
  // Long enough for the barrel to turn its last degree and stop; otherwise the swing could still
  // alter the angle set by hand below.
  engine->stepFrames(60);
  barrels[0]->transform().setLocalRotation(20.f);
  // The bar is still running, so no frame may pass between setting this value and the tap that
  // keeps it.
  powerBar->setValue(52.5f);
  ctrl->fijaPower();
  posts.clear();
  // Called directly, without waiting for the firing animation to reach its shot.
  ctrl->cannonDisparado();

  EXPECT_EQ(posts.front(), "inicioPartida");
  EXPECT_TRUE(ctrl->jugando);
  EXPECT_EQ(ctrl->powerToAdd, 52.5f);
  EXPECT_FALSE(powerBar->gameObject().activeSelf());
  const eng::Transform& muzzle = ctrl->firePosition->transform();
  EXPECT_NEAR(ctrl->chicken->transform().position().x, muzzle.position().x, 1e-5f);
  EXPECT_NEAR(ctrl->chicken->transform().position().y, muzzle.position().y, 1e-5f);
  EXPECT_NEAR(ctrl->chicken->transform().rotation(), 20.f, 1e-4f);
  // 52.5 / 5 = 10.5 along the barrel, which at 20 degrees splits into about 9.87 across and 3.59
  // up.
  const float speed = 52.5f / 5.f;
  EXPECT_NEAR(rigid->velocity().x, speed * std::cos(20.f * eng::kDegToRad), 1e-4f);
  EXPECT_NEAR(rigid->velocity().y, speed * std::sin(20.f * eng::kDegToRad), 1e-4f);
  EXPECT_TRUE(chickenAnim->enabled()) << "its animation takes it out of the cannon";
  EXPECT_EQ(muzzleFlashes, 1);
}

struct HelmetCase {
  const char* name;
  std::int32_t casco;
  float gravityScale;
  bool turbo;
};

class LaunchHelmetTest : public GameCtrlFixture, public ::testing::WithParamInterface<HelmetCase> {};

// Helmet 4 lowers the gravity scale from 0.6 to 0.5 and brings no button; helmet 7 keeps 0.6 and
// brings the turbo.
TEST_P(LaunchHelmetTest, HelmetDecidesTheLaunchGravityAndTheTurboButton) {
  const HelmetCase& c = GetParam();
  save([&](EstadoJuego& e) { e.cascoActual = c.casco; });
  // The chicken's controller is added while the scene is being set up, because GameCtrl looks for
  // it when it is created.
  makeGame([](GameCtrl& g) { g.chicken->addComponent<CtrlChicken>().chicken = g.chicken; });
  ASSERT_NE(ctrl->myChickenController, nullptr) << "taken from the chicken at creation";
  ctrl->fijaAngulo();
  engine->stepFrames(5);
  ctrl->fijaPower();
  ctrl->cannonDisparado();
  EXPECT_FLOAT_EQ(rigid->gravityScale(), c.gravityScale);
  EXPECT_EQ(ctrl->buttonTurbo->activeSelf(), c.turbo);
}

INSTANTIATE_TEST_SUITE_P(Helmets, LaunchHelmetTest,
                         ::testing::Values(HelmetCase{"bare", 0, 0.6f, false}, HelmetCase{"aviator", 4, 0.5f, false},
                                           HelmetCase{"astronaut", 7, 0.6f, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(GameCtrlLaunchTest, ASecondShotNotificationDoesNotRelaunchTheChicken) {
  makeGame();
  ctrl->fijaAngulo();
  engine->stepFrames(5);
  ctrl->fijaPower();
  ctrl->cannonDisparado();
  // Takes the chicken away from the muzzle, so that a relaunch would show as a jump back.
  engine->stepFrames(30);
  const eng::Vec2 flying = ctrl->chicken->transform().position();
  // No frame is stepped after this post, so the position must match exactly and not just closely.
  engine->hub().post("cannonDisparado", nullptr);
  EXPECT_EQ(ctrl->chicken->transform().position(), flying);
  EXPECT_EQ(muzzleFlashes, 1);
  EXPECT_EQ(engine->service<Analytics>().count("Cannons disparados"), 1);
}

TEST_F(GameCtrlLaunchTest, FlapAndPauseButtonsAppearATenthOfASecondAfterTheLaunch) {
  makeGame();
  ctrl->fijaAngulo();
  engine->stepFrames(5);
  ctrl->fijaPower();
  EXPECT_FALSE(ctrl->buttonAlas->activeSelf()) << "not at the tap";
  ctrl->cannonDisparado();
  EXPECT_FALSE(ctrl->buttonAlas->activeSelf());
  EXPECT_FALSE(ctrl->buttonPause->activeSelf());
  // The checks fall at 0.08 s and 0.12 s, on either side of the tenth of a second.
  engine->stepSeconds(0.08f);
  EXPECT_FALSE(ctrl->buttonAlas->activeSelf());
  EXPECT_FALSE(ctrl->buttonPause->activeSelf());
  engine->stepSeconds(0.04f);
  EXPECT_TRUE(ctrl->buttonAlas->activeSelf());
  EXPECT_TRUE(ctrl->buttonPause->activeSelf());
  EXPECT_FALSE(ctrl->buttonTurbo->activeSelf()) << "the turbo is the astronaut's";
}

TEST_F(GameCtrlLaunchTest, RemountingTakesTheOtherCannonsLimitsAndPowerAndRestartsTheAim) {
  makeGame();
  engine->stepFrames(20);
  // Changing the state alone does not remount; the notification that follows does.
  estado->cannonActual = 3;
  engine->hub().post("actualizaDatos", nullptr); // the shop closing after a change

  EXPECT_EQ(ctrl->cannonActual, 3);
  // Exactly one cannon and its operator may be visible, so the five others are checked as hidden
  // too.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(ctrl->cannons[i]->activeSelf(), i == 3) << "cannon " << i;
    EXPECT_EQ(ctrl->paletos[i]->activeSelf(), i == 3) << "operator " << i;
  }
  EXPECT_EQ(ctrl->currentCannon, barrels[3]);
  EXPECT_EQ(ctrl->firePosition, barrels[3]->child(0));
  EXPECT_EQ(ctrl->cannonAnim, fireAnims[3]);
  EXPECT_FALSE(fireAnims[3]->enabled());
  EXPECT_EQ(ctrl->paletoActual, ctrl->paletos[3]);
  EXPECT_EQ(ctrl->maximaRotacion, kCannonTunings[3].maximaRotacion);
  EXPECT_EQ(ctrl->minimaRotacion, kCannonTunings[3].minimaRotacion);
  EXPECT_EQ(powerBar->minValue(), kCannonTunings[3].minPower);
  EXPECT_EQ(powerBar->maxValue(), kCannonTunings[3].maxPower);
  EXPECT_EQ(powerBar->value(), kCannonTunings[3].minPower);

  // The new barrel swings to its own upper limit: sin(36 / 2 degrees) = 0.309 falls just short
  // of 0.31, so 37 degrees is where it turns.
  float highest = -90.f;
  for (int frame = 0; frame < 400; ++frame) {
    engine->stepFrames(1);
    highest = std::max(highest, barrelDegrees(3));
  }
  EXPECT_EQ(highest, 37.f);
  const float frozen = barrelDegrees(0);
  engine->stepFrames(20);
  EXPECT_EQ(barrelDegrees(0), frozen) << "the old barrel no longer swings";
}

TEST_F(GameCtrlLaunchTest, ACannonTheSceneLacksMountsTheFirstOne) {
  // The scene has cannons 0 to 5. An index beyond them falls back to 0, with a line in the log,
  // and the controller keeps the 0 and not the 9.
  save([](EstadoJuego& e) { e.cannonActual = 9; });
  makeGame();
  EXPECT_EQ(ctrl->cannonActual, 0);
  EXPECT_TRUE(ctrl->cannons[0]->activeSelf());
  EXPECT_EQ(ctrl->currentCannon, barrels[0]);
  EXPECT_TRUE(eng::log::contains("no cannon 9"));
}

TEST_F(GameCtrlLaunchTest, AfterTheFlightRemountingShowsTheCannonButDoesNotAim) {
  makeGame();
  ctrl->gameEnded = true;
  estado->cannonActual = 1;
  ctrl->actualizaDatos();
  EXPECT_TRUE(ctrl->cannons[1]->activeSelf());
  const float still = barrelDegrees(1);
  // Thirty frames are enough for a swinging barrel to turn by several degrees, so an equal angle
  // means that no aim was started.
  engine->stepFrames(30);
  EXPECT_EQ(barrelDegrees(1), still);
}

} // namespace
} // namespace game::testing
