/*
 * Exercises a chicken's flight in a simulated scene, from launch through flaps, energy, turbo,
 * speed limits, boosts and vehicles to the forced settle at the end. Tests set flags, store levels
 * or velocities directly, trigger one action, then read the rigid body, bars, text and animator
 * states. Two clocks matter: engine.stepFrames and stepSeconds advance sequences such as the
 * rotation recovery and bonus timeouts, while physicsStep advances 0.02 s steps that apply forces,
 * burn energy or fuel and trim speed. Store levels take effect through actualizaDatos, so tests
 * that change a level call it before acting.
 */
#include <string>

#include "ChickenScene.h"

namespace game::chicken_test {
namespace {

using eng::Vec2;

// Normalizing lets the tables write a start such as -30 and still compare against 310 after a
// second, since -30 counts as 330.
float angleOf(const eng::GameObject& o) {
  return eng::normalizeDegrees(o.transform().localRotation());
}

// ---- launch and rotation recovery ----

TEST_F(ChickenScene, LaunchShowsTheFlightDisplayAndStartsTheFlight) {
  // Cleared first so that the check below passes only if disparado itself sets the flag.
  chicken->volando = false;
  chicken->disparado();
  EXPECT_TRUE(chicken->volando);
  EXPECT_TRUE(chicken->energyBarOn);
  EXPECT_TRUE(energyBar->gameObject().activeSelf());
  EXPECT_TRUE(speedText->gameObject().activeSelf());
  EXPECT_TRUE(chicken->isSequenceRunning("recuperaRotacion"));
}

// One recovery turns 45 to 25 in a second. If the second launch added another sequence beside the
// first, the chicken would lose about 40 degrees and end near 5.
TEST_F(ChickenScene, ASecondLaunchDoesNotTurnTheChickenTwiceAsFast) {
  body->transform().setLocalRotation(45.f);
  chicken->disparado();
  engine.stepFrames(1);
  chicken->disparado();
  engine.stepSeconds(1.f);
  // The relaunch comes one frame into the first recovery, so the one-degree ticks may fall a
  // little earlier or later. The tolerance allows for one tick.
  EXPECT_NEAR(angleOf(*body), 25.f, 1.f + 1e-3f);
}

struct RotationCase {
  const char* name;
  // In degrees; may be negative, as it is passed to the transform unnormalized.
  float start;
  float afterOneSecond;
  float settled; // where it rests once the recovery is over
};

class RotationTest : public ChickenScene, public ::testing::WithParamInterface<RotationCase> {};

// One degree clockwise every 0.05 s (three frames at the game's 60): 20 degrees a second,
// until the chicken is at 0 or within 358..360. Just below 358 it goes almost all the way round.
TEST_P(RotationTest, TurnsClockwiseTwentyDegreesASecondUntilUpright) {
  const RotationCase& c = GetParam();
  body->transform().setLocalRotation(c.start);
  chicken->disparado();
  engine.stepSeconds(1.f);
  EXPECT_NEAR(angleOf(*body), c.afterOneSecond, 1e-3f);

  // Brings the total to 20 s, enough for the longest case: 357.5 needs 358 one-degree ticks of
  // 0.05 s, or 17.9 s, to pass zero and stop at 359.5.
  engine.stepSeconds(19.f);
  EXPECT_NEAR(angleOf(*body), c.settled, 1e-3f);
  EXPECT_FALSE(chicken->badRotation);
  EXPECT_FALSE(chicken->isSequenceRunning("recuperaRotacion"));
}

// The edges matter here. 0.5 steps over zero to 359.5, which lies in the accepted band, so it
// stops there; 358 is already in the band and never moves; 357.5 is just outside and turns nearly
// a full circle.
INSTANTIATE_TEST_SUITE_P(Angles, RotationTest,
                         ::testing::Values(RotationCase{"nose_up_45", 45.f, 25.f, 0.f},
                                           RotationCase{"upright", 0.f, 0.f, 0.f},
                                           RotationCase{"half_degree_ends_past_zero", 0.5f, 359.5f, 359.5f},
                                           RotationCase{"at_358_is_upright", 358.f, 358.f, 358.f},
                                           RotationCase{"just_below_358_goes_round", 357.5f, 337.5f, 359.5f},
                                           RotationCase{"nose_down_30", -30.f, 310.f, 0.f}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- flap ----

struct FlapCase {
  const char* name;
  // Sets the cost of a flap: 2.8 at level 1, 1 at level 8 and 1.5 at level 9.
  std::int32_t drainLevel;
  // Sets the strength of the push: (1, 5) at level 1 and (1.8, 9) at level 9.
  std::int32_t wingLevel;
  float energy;
  bool spends;
  float energyAfter;
  Vec2 push; // velocity gained over the step, mass 1
};

class FlapTest : public ChickenScene, public ::testing::WithParamInterface<FlapCase> {};

TEST_P(FlapTest, SpendsOnlyWhenTheEnergyIsAboveTheCostAndAlwaysBeats) {
  const FlapCase& c = GetParam();
  store->energyDrainLevel = c.drainLevel;
  store->wingPowerLevel = c.wingLevel;
  // Must follow the two store writes, or the chicken would flap with the cost and power it loaded
  // earlier.
  chicken->actualizaDatos();
  chicken->disparado();
  energyBar->setValue(c.energy);

  chicken->aleteo();
  EXPECT_EQ(wingsAnim->currentState(), "AlasFly");
  EXPECT_NEAR(energyBar->value(), c.energyAfter, 1e-5f);
  // Read before any physics step. A step would switch the bar to EnergyBarSinEnergia when a flap
  // is out of reach, so even the empty case still shows EnergyBar here.
  EXPECT_EQ(barAnim->currentState(), c.spends ? "EnergyBarConsumo" : "EnergyBar");

  // The push shows in the velocity only after a step, unlike the turbo's impulse. Refused flaps
  // expect zero velocity, so the step adds nothing of its own, and what is read comes from the
  // flap.
  physicsStep();
  EXPECT_NEAR(rigid->velocity().x, c.push.x, 1e-4f);
  EXPECT_NEAR(rigid->velocity().y, c.push.y, 1e-4f);
}

// The comparison is strict: energy equal to the cost buys nothing, so 2.8 at level 1 stays 2.8,
// while 2.9 pays and leaves 0.1. The same edge is tried at levels 8 and 9, where the costs differ.
INSTANTIATE_TEST_SUITE_P(Flaps, FlapTest,
                         ::testing::Values(FlapCase{"full_bar", 1, 1, 10.f, true, 7.2f, {1.f, 5.f}},
                                           FlapCase{"exactly_the_cost", 1, 1, 2.8f, false, 2.8f, {}},
                                           FlapCase{"just_above_the_cost", 1, 1, 2.9f, true, 0.1f, {1.f, 5.f}},
                                           FlapCase{"empty", 1, 1, 0.f, false, 0.f, {}},
                                           FlapCase{"drain8_exactly_one", 8, 1, 1.f, false, 1.f, {}},
                                           FlapCase{"drain8_costs_one", 8, 1, 1.5f, true, 0.5f, {1.f, 5.f}},
                                           FlapCase{"drain9_costs_one_and_a_half", 9, 1, 1.5f, false, 1.5f, {}},
                                           FlapCase{"wing9", 9, 9, 10.f, true, 8.5f, {1.8f, 9.f}}),
                         [](const auto& p) { return std::string(p.param.name); });

// The bar goes 10, 7.2, 4.4, 1.6, and 1.6 cannot pay a fourth 2.8. No physics step runs between
// flaps, so no energy comes back to change the count.
TEST_F(ChickenScene, AFullBarGivesThreeLevelOneFlaps) {
  chicken->disparado();
  int flaps = 0;
  for (int i = 0; i < 5; ++i) {
    const float before = energyBar->value();
    chicken->aleteo();
    // A refused flap still beats the wings, so a drop in energy is what tells a paid flap from a
    // refused one.
    flaps += energyBar->value() < before ? 1 : 0;
  }
  EXPECT_EQ(flaps, 3);
}

// ---- energy recovery ----

TEST_F(ChickenScene, EnergyComesBackAtItsRateAndTheBarShowsWhenAFlapIsOutOfReach) {
  physicsStep(10);
  EXPECT_FLOAT_EQ(energyBar->value(), ChickenTuning::energyMax) << "never past the bar's top";
  EXPECT_TRUE(barAnim->currentState().empty()) << "the bar is not animated before the launch";

  chicken->disparado();
  // Below the level 1 cost of 2.8, so the next step must show the bar as out of energy.
  energyBar->setValue(1.f);
  physicsStep();
  EXPECT_EQ(barAnim->currentState(), "EnergyBarSinEnergia");

  // Level 1 gives back one flap's 2.8 in 14 s (700 steps of 0.02 s).
  energyBar->setValue(0.f);
  // Each step returns 2.8 / 700 = 0.004, so 695 steps give 2.78, still short of a flap.
  physicsStep(695);
  EXPECT_EQ(barAnim->currentState(), "EnergyBarSinEnergia");
  physicsStep(5);
  EXPECT_NEAR(energyBar->value(), 2.8f, 1e-3f);
  // At 2.8 the energy sits right on the strict limit, where rounding could decide, so the
  // animation is not checked there. One more step takes it to about 2.804.
  physicsStep();
  EXPECT_EQ(barAnim->currentState(), "EnergyBar");
}

TEST_F(ChickenScene, OutOfFlightEveryStepOnlyHoldsTheChickenStill) {
  chicken->disparado();
  energyBar->setValue(5.f);
  speedText->text = "before";
  // Cleared after disparado, which sets it. The velocity of 30 is well over the cap, so the
  // unchanged text below also shows that the cap's display did not run.
  chicken->volando = false;
  rigid->setVelocity({30.f, 4.f});
  physicsStep(3);
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  EXPECT_FLOAT_EQ(energyBar->value(), 5.f);
  EXPECT_EQ(speedText->text, "before");
}

// ---- turbo ----

TEST_F(ChickenScene, TwoTurbosAFlightEachKickingAndDrainingTheGauge) {
  // A flight starts with two turbos. Each press takes one from turboTimes and lowers the gauge, to
  // 0.5 and then to 0.
  chicken->activaTurbo();
  EXPECT_EQ(chicken->turboTimes, 1);
  EXPECT_FLOAT_EQ(turboGauge->fillAmount(), 0.5f);
  EXPECT_NEAR(rigid->velocity().x, 300.f, 1e-3f) << "an impulse acts at once";
  EXPECT_NEAR(rigid->velocity().y, 20.f, 1e-3f);
  eng::GameObject* flame = engine.find("TurboFlame");
  ASSERT_NE(flame, nullptr);
  EXPECT_EQ(flame->parent(), body);
  EXPECT_EQ(flame->transform().position(), turboFire->transform().position());
  eng::GameObject* sparkle = engine.find("PickUpSparkle");
  ASSERT_NE(sparkle, nullptr);
  EXPECT_EQ(sparkle->parent(), body);

  physicsStep();
  // 17 is the level 1 cap of 15 plus the margin of 2. Only x is trimmed, so the 20 of upward speed
  // survives and the second kick brings it to 40.
  EXPECT_FLOAT_EQ(rigid->velocity().x, 17.f) << "the cap trims the kick on the next step";

  chicken->activaTurbo();
  EXPECT_EQ(chicken->turboTimes, 0);
  EXPECT_FLOAT_EQ(turboGauge->fillAmount(), 0.f);
  EXPECT_NEAR(rigid->velocity().y, 40.f, 1e-3f);

  const Vec2 before = rigid->velocity();
  chicken->activaTurbo();
  EXPECT_EQ(chicken->turboTimes, 0);
  EXPECT_EQ(rigid->velocity(), before) << "a third press does nothing";
  // Counted over the whole object list because find returns a single object, which could not tell
  // two flames from three.
  int flames = 0;
  for (const auto& o : engine.objects()) {
    flames += o->name() == "TurboFlame" ? 1 : 0;
  }
  EXPECT_EQ(flames, 2);

  engine.stepSeconds(ChickenTuning::effectSeconds + 0.1f);
  EXPECT_EQ(engine.find("TurboFlame"), nullptr) << "effects are cleared away";
  EXPECT_EQ(engine.find("PickUpSparkle"), nullptr);
}

// The refusal must cost nothing: count, gauge, velocity and effects stay as they were, and once
// the event ends the same press is accepted as the first turbo.
TEST_F(ChickenScene, TurboDuringAScriptedEventIsRefusedAndNotCounted) {
  chicken->specialEvent = true;
  chicken->activaTurbo();
  EXPECT_EQ(chicken->turboTimes, 2);
  EXPECT_FLOAT_EQ(turboGauge->fillAmount(), ChickenTuning::turboGaugeStart);
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  EXPECT_EQ(engine.find("TurboFlame"), nullptr);

  chicken->specialEvent = false;
  chicken->activaTurbo();
  EXPECT_EQ(chicken->turboTimes, 1);
  EXPECT_FLOAT_EQ(turboGauge->fillAmount(), 0.5f);
}

TEST_F(ChickenScene, TurboCountOutsideOneAndTwoDoesNothing) {
  chicken->turboTimes = 3;
  chicken->activaTurbo();
  // The count is not reduced either, so an out-of-range 3 does not slide down into the valid range
  // with repeated presses.
  EXPECT_EQ(chicken->turboTimes, 3);
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
}

// ---- speed cap and display ----

struct CapCase {
  const char* name;
  std::int32_t speedLevel;
  bool perfect;
  float vx;
  float vxAfter;
  // Both numbers are three times the physics speed: 10 against a cap of 15 reads 30/45. The left
  // one is the speed before the trim and shows 0 when moving backwards.
  const char* text;
  eng::Color color;
  // True once the speed is strictly over the cap, even within the margin of 2 where nothing is
  // trimmed.
  bool reached;
};

class SpeedCapTest : public ChickenScene, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SpeedCapTest, TrimsAtCapPlusTwoAndShowsTheSpeedBeforeTheTrim) {
  const CapCase& c = GetParam();
  store->chickenMaxSpeedLevel = c.speedLevel;
  chicken->actualizaDatos();
  if (c.perfect) {
    // Posted after the level's speed is loaded, as the bonus adds 5 on top of it: 15 becomes 20,
    // and the trim moves from 17 to 22.
    engine.hub().post("perfectShot", nullptr);
  }
  // Starts at the opposite of the expected value, so the final check proves that capVelocity
  // writes the flag in both directions.
  chicken->maxSpeedReached = !c.reached;
  rigid->setVelocity({c.vx, 3.5f});

  chicken->capVelocity();
  EXPECT_FLOAT_EQ(rigid->velocity().x, c.vxAfter);
  EXPECT_FLOAT_EQ(rigid->velocity().y, 3.5f) << "vertical speed is never touched";
  EXPECT_EQ(speedText->text, c.text);
  EXPECT_EQ(speedText->color, c.color);
  EXPECT_EQ(chicken->maxSpeedReached, c.reached);
}

// With cap 15, speed 16 turns red but keeps its value, while 20 is cut to 17. The bonus colors the
// text yellow both below and above the cap. Level 9 caps at 100, so 120 falls to 102.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedCapTest,
                         ::testing::Values(CapCase{"below", 1, false, 10.f, 10.f, "30/45", kWhite, false},
                                           CapCase{"at_the_cap", 1, false, 15.f, 15.f, "45/45", kWhite, false},
                                           CapCase{"above", 1, false, 16.f, 16.f, "48/45", kRed, true},
                                           CapCase{"trimmed_to_17", 1, false, 20.f, 17.f, "60/45", kRed, true},
                                           CapCase{"backwards_untouched", 1, false, -4.f, -4.f, "0/45", kWhite, false},
                                           CapCase{"bonus_below", 1, true, 10.f, 10.f, "30/60", kYellow, false},
                                           CapCase{"bonus_above", 1, true, 21.f, 21.f, "63/60", kYellow, true},
                                           CapCase{"bonus_trimmed", 1, true, 30.f, 22.f, "90/60", kYellow, true},
                                           CapCase{"level9", 9, false, 50.f, 50.f, "150/300", kWhite, false},
                                           CapCase{"level9_trimmed", 9, false, 120.f, 102.f, "360/300", kRed, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ChickenScene, EveryStepEndsWithTheCap) {
  rigid->setVelocity({25.f, 0.f});
  physicsStep();
  EXPECT_FLOAT_EQ(rigid->velocity().x, 17.f);
  EXPECT_EQ(speedText->text, "75/45");
}

struct VehicleCapCase {
  const char* name;
  bool van;
  float vx;
  float vxAfter;
  const char* text;
  eng::Color color;
};

class VehicleCapTest : public ChickenScene, public ::testing::WithParamInterface<VehicleCapCase> {};

// A vehicle caps at its own top speed, red only at exactly that speed, and leaves the
// chicken's own over-the-cap flag alone.
TEST_P(VehicleCapTest, CapsAtTheVehicleSpeedRedOnlyAtExactlyIt) {
  const VehicleCapCase& c = GetParam();
  (c.van ? chicken->iceCreamActivo : chicken->planeActivo) = true;
  // Runs with the flag both ways, since a single value could not tell "left alone" from "set to
  // that value". The velocity is set again each time because the previous pass may have trimmed
  // it.
  for (bool reached : {false, true}) {
    chicken->maxSpeedReached = reached;
    rigid->setVelocity({c.vx, -1.f});
    chicken->capVelocity();
    EXPECT_FLOAT_EQ(rigid->velocity().x, c.vxAfter);
    EXPECT_FLOAT_EQ(rigid->velocity().y, -1.f);
    EXPECT_EQ(speedText->text, c.text);
    EXPECT_EQ(speedText->color, c.color);
    EXPECT_EQ(chicken->maxSpeedReached, reached);
  }
}

// Vehicles have no margin of 2: the van is cut to 8 and the plane to 14. A trimmed vehicle lands
// exactly on its cap and so shows red, with the text still giving the earlier speed. 7.5 times
// three is 22.5, displayed as 23.
INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleCapTest,
                         ::testing::Values(VehicleCapCase{"van_below", true, 7.5f, 7.5f, "23/24", kWhite},
                                           VehicleCapCase{"van_exactly", true, 8.f, 8.f, "24/24", kRed},
                                           VehicleCapCase{"van_trimmed", true, 12.f, 8.f, "36/24", kRed},
                                           VehicleCapCase{"plane_trimmed", false, 20.f, 14.f, "60/42", kRed},
                                           VehicleCapCase{"plane_below", false, 13.f, 13.f, "39/42", kWhite}),
                         [](const auto& p) { return std::string(p.param.name); });

// This sets the horizontal speed instead of limiting it: 3 is raised to 12, while the vertical 2
// is kept.
TEST_F(ChickenScene, WeaponXHoldsTwelveAndLeavesTheText) {
  chicken->armaXActiva = true;
  speedText->text = "kept";
  rigid->setVelocity({3.f, 2.f});
  chicken->capVelocity();
  EXPECT_EQ(rigid->velocity(), Vec2(12.f, 2.f));
  EXPECT_EQ(speedText->text, "kept");
}

// ---- perfect-shot bonus and rocket hold ----

TEST_F(ChickenScene, TwoPerfectShotsOverlapAndRaiseTheCapByTen) {
  // Each shot adds 5 to the cap for five seconds on its own timer, so the second neither replaces
  // nor extends the first. With shots at 0 s and 2 s, the cap goes 20, 25, then back to 20 after 5
  // s and to 15 after 7 s.
  engine.hub().post("perfectShot", nullptr);
  EXPECT_TRUE(chicken->perfectShooted);
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 20.f);
  engine.stepSeconds(2.f);
  engine.hub().post("perfectShot", nullptr);
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 25.f);

  engine.stepSeconds(2.9f); // 4.9 s after the first
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 25.f);
  engine.stepSeconds(0.2f);
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 20.f);
  engine.stepSeconds(2.f); // 7.1 s
  EXPECT_FLOAT_EQ(chicken->chickenMaxSpeed, 15.f);
  EXPECT_FALSE(chicken->perfectShooted);
}

TEST_F(ChickenScene, RocketHoldsItsSpeedUntilPastTheCapAndResumesBelowIt) {
  store->rocketPowerLevel = 9; // 16, above the level-1 cap of 15
  chicken->actualizaDatos();
  chicken->rocketActivado = true;

  physicsStep();
  EXPECT_FLOAT_EQ(rigid->velocity().x, 16.f);
  // 16 is over the cap of 15 but under the trim point of 17, so the step keeps the speed and still
  // raises the flag. That flag suspends the hold on the next step.
  EXPECT_TRUE(chicken->maxSpeedReached);

  rigid->setVelocity({5.f, 0.f});
  physicsStep();
  EXPECT_FLOAT_EQ(rigid->velocity().x, 5.f) << "no hold while over the cap";
  // The cap runs at the end of the step and clears the flag at speed 5, too late for this step's
  // hold but in time for the next one.
  EXPECT_FALSE(chicken->maxSpeedReached);

  physicsStep();
  EXPECT_FLOAT_EQ(rigid->velocity().x, 16.f) << "held again once back under";
}

// ---- vehicles' fuel and weapon X in the step ----

TEST_F(ChickenScene, VehiclesBurnFuelEachStepAndStopWhenTheTankIsEmpty) {
  eng::Slider* gas = nullptr;
  engine.build([&] { gas = &engine.createObject("GasBar").addComponent<eng::Slider>(); });
  gas->setMaxValue(150.f);
  gas->setValue(150.f);
  chicken->gasBar = gas;

  chicken->iceCreamActivo = true;
  physicsStep();
  // The van burns 0.2 a step when idling and 1.2 when accelerating, hence 149.8 and then 148.6.
  EXPECT_NEAR(gas->value(), 149.8f, 1e-4f);
  chicken->acelerandoVan = true;
  physicsStep();
  EXPECT_NEAR(gas->value(), 148.6f, 1e-4f);
  EXPECT_NEAR(rigid->velocity().x, 0.2f, 1e-5f); // (10, 0) over one step
  // Less than the 1.2 an accelerating step burns, so the tank runs out within this step and both
  // van flags drop.
  gas->setValue(1.f);
  physicsStep();
  EXPECT_FALSE(chicken->iceCreamActivo);
  EXPECT_FALSE(chicken->acelerandoVan);

  // Clears the speed left from the van so that the plane's gain can be read from zero.
  rigid->setVelocity({0.f, 0.f});
  gas->setValue(150.f);
  chicken->planeActivo = true;
  physicsStep();
  // The plane burns 0.4 a step and gains forward speed even without accelerating. Accelerating
  // raises the burn to 1.4 and adds lift.
  EXPECT_NEAR(gas->value(), 149.6f, 1e-4f);
  EXPECT_NEAR(rigid->velocity().x, 0.2f, 1e-5f);
  chicken->acelerandoPlane = true;
  physicsStep();
  EXPECT_NEAR(gas->value(), 148.2f, 1e-4f);
  EXPECT_NEAR(rigid->velocity().y, 0.5f, 1e-5f); // (0, 25) over one step
  gas->setValue(0.3f);
  physicsStep();
  EXPECT_FALSE(chicken->planeActivo);
  EXPECT_FALSE(chicken->acelerandoPlane);
}

TEST_F(ChickenScene, WeaponXPullsTheChickenAtItsSpeeds) {
  eng::GameObject* target = nullptr;
  engine.build([&] { target = &engine.createObject("ArmaX"); });
  target->transform().setPosition({10.f, 0.f});
  chicken->armaX = target;
  // One object serves as both targets, so the two pulls run along the same line and differ only in
  // speed.
  chicken->finalShotPos = target;

  chicken->gettingArmaX = true;
  physicsStep();
  EXPECT_NEAR(body->transform().position().x, 1.f, 1e-4f); // 50 a second
  // The pulls are switched on one at a time so each distance is measured alone: 50 × 0.02 = 1,
  // then 20 × 0.02 = 0.4 more, giving 1.4.
  chicken->gettingArmaX = false;
  chicken->finalShooting = true;
  physicsStep();
  EXPECT_NEAR(body->transform().position().x, 1.4f, 1e-4f); // 20 a second
  chicken->finalShooting = false;

  chicken->acelerandoArmaX = true;
  physicsStep();
  EXPECT_NEAR(rigid->velocity().y, 0.5f, 1e-5f);
}

// ---- end-of-flight guarantee ----

TEST_F(ChickenScene, AfterWaterTheChickenIsSettledNextFrameAndAgainASecondLater) {
  chicken->specialEvent = true;
  chicken->enBarro = true;
  chicken->enSuelo = false;
  rigid->setVelocity({6.f, -3.f});

  // The buttons are hidden during the call itself, while the chicken's state waits for the next
  // frame.
  CtrlChickenProbe::aseguraFin(*chicken);
  EXPECT_FALSE(planeButton->activeSelf());
  EXPECT_FALSE(iceCreamButton->activeSelf());
  EXPECT_TRUE(chicken->specialEvent) << "settles on the next frame, not at once";

  engine.stepFrames(1);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_FALSE(chicken->enBarro);
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));

  // Whatever happens in between, the second settle puts it right again.
  chicken->specialEvent = true;
  chicken->enBarro = true;
  chicken->enSuelo = false;
  // Reaches just past the second settle, one second after the first, which must undo the flags
  // disturbed above.
  engine.stepSeconds(1.05f);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_FALSE(chicken->enBarro);

  // Disturbed once more and left for two seconds; the flag stays set because no third settle
  // follows.
  chicken->enBarro = true;
  engine.stepSeconds(2.f);
  EXPECT_TRUE(chicken->enBarro) << "two settles and no more";
}

} // namespace
} // namespace game::chicken_test
