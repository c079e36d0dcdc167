// The trigger contacts that start something: rockets, magnets, barrels and the vehicles.
#include "TriggerScene.h"

namespace game::chicken_test {
namespace {

// ---- rocket and magnet ----

TEST_F(TriggerScene, ARocketHoldsItsSpeedAndHandsBackABonus) {
  // touch() without a velocity brings the chicken in at 5 to the right; the expected values below
  // build on that.
  eng::GameObject& item = thing("Rocket", Shape::Circle);
  auto& itemAnim = item.addComponent<eng::Animator>();
  itemAnim.addState("RocketTaken", 0.5f);
  // Switched off beforehand, so that finding it enabled after the contact proves the pick-up
  // turned it on.
  itemAnim.setEnabled(false);
  touch(item);

  EXPECT_EQ(posted("coheteUsado"), 1);
  EXPECT_TRUE(itemAnim.enabled());
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_TRUE(chicken->rocket->activeSelf());
  EXPECT_TRUE(enabledOn<eng::AudioSource>(*chicken->rocket));
  EXPECT_EQ(playedAt("chickenStart", 0.2f), 1);
  // rocketPower is 3 at level 1 and takes in the speed at the moment of contact, which gives the 8
  // that is then held.
  EXPECT_NEAR(chicken->rocketPower, 5.f + 3.f, 1e-4f) << "the speed it had plus the level-1 power";

  rigid->setVelocity({2.f, 0.f}); // something slowed it: the rocket holds its speed
  physicsStep();
  EXPECT_NEAR(rigid->velocity().x, 8.f, 1e-4f);

  engine.stepSeconds(1.05f); // level-1 duration: 1 s
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  // The end takes the added speed out again, so the next rocket starts from the plain level power.
  EXPECT_NEAR(chicken->rocketPower, 3.f, 1e-4f);
  // 8 - 3 + 5 on the last frame, then the parting push of 50 for one step adds 1.
  EXPECT_NEAR(rigid->velocity().x, 11.f, 1e-3f);
}

// The second pick-up must replace the running countdown, not add one beside it. With two
// countdowns the first would end the rocket after 1 s, half a second into the second one's time.
TEST_F(TriggerScene, ASecondRocketStartsTheTimeAgain) {
  touch(thing("Rocket", Shape::Circle));
  engine.stepSeconds(0.5f);
  // Passing the current velocity keeps the 8 the rocket is holding; the default would bring the
  // chicken in at 5 and the sum below would be 13.
  touch(thing("Rocket", Shape::Circle), rigid->velocity());
  EXPECT_NEAR(chicken->rocketPower, 8.f + 8.f, 1e-4f) << "the held speed on top of the raised power";

  engine.stepSeconds(0.8f); // 1.3 s after the first: its time would be over
  EXPECT_TRUE(chicken->rocketActivado);
  // Now 1.1 s after the second rocket. The power must drop from 16 straight to 3: undoing just the
  // last pick-up would leave 8.
  engine.stepSeconds(0.3f);
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_NEAR(chicken->rocketPower, 3.f, 1e-4f);
}

// A barrel hides the rocket but leaves its countdown running, so a rocket taken soon after meets
// an old countdown that is still alive. The new pick-up has to replace it.
TEST_F(TriggerScene, ARocketCutShortByABarrelDoesNotEndTheNextOne) {
  touch(thing("Rocket", Shape::Circle));
  touch(thing("Barril", Shape::Circle), rigid->velocity());
  engine.stepSeconds(0.5f);
  touch(thing("Rocket", Shape::Circle), {5.f, 0.f});
  // 0.5 + 0.7 = 1.2 s after the first rocket, but 0.7 s into the second one's own second.
  engine.stepSeconds(0.7f); // past the first rocket's second
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_TRUE(chicken->rocket->activeSelf());
}

struct ScriptedCase {
  const char* tag;
  // What a successful pick-up would post; the test expects none of it.
  const char* notification;
};

class RefusedDuringEventTest : public TriggerScene, public ::testing::WithParamInterface<ScriptedCase> {};

// A vehicle, barrel, bomb or storm owns the chicken: the item is left where it is.
TEST_P(RefusedDuringEventTest, IsLeftAloneWhileAnEventRuns) {
  const ScriptedCase& c = GetParam();
  // Set directly, without a real event, so that nothing else posts or changes the item before the
  // contact.
  chicken->specialEvent = true;
  eng::GameObject& item = thing(c.tag, Shape::Circle);
  touch(item);
  EXPECT_EQ(posted(c.notification), 0);
  EXPECT_TRUE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->magnetActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  EXPECT_FALSE(chicken->magnet->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Items, RefusedDuringEventTest,
                         ::testing::Values(ScriptedCase{"Rocket", "coheteUsado"}, ScriptedCase{"Magnet", "imanUsado"}),
                         [](const auto& p) { return std::string(p.param.tag); });

TEST_F(TriggerScene, AMagnetShowsForItsTimeAndASecondOneStartsAgain) {
  eng::GameObject& item = thing("Magnet", Shape::Circle);
  touch(item);
  EXPECT_EQ(posted("imanUsado"), 1);
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_TRUE(chicken->magnetActivado);
  EXPECT_TRUE(chicken->magnet->activeSelf());
  EXPECT_TRUE(enabledOn<eng::AudioSource>(*chicken->magnet));

  // After 1.5 s the first magnet has 0.5 s left, so the second is taken while it is still running.
  engine.stepSeconds(1.5f); // level 1: 2 s
  touch(thing("Magnet", Shape::Circle), {5.f, 0.f});
  // The first magnet's 2 s are over, but the second has used 1 s of its own. The last step brings
  // that to 2.1 s, and the magnet goes out.
  engine.stepSeconds(1.f); // 2.5 s after the first
  EXPECT_TRUE(chicken->magnetActivado);
  engine.stepSeconds(1.1f);
  EXPECT_FALSE(chicken->magnetActivado);
  EXPECT_FALSE(chicken->magnet->activeSelf());
}

struct LoopSoundCase {
  const char* tag;
  bool muted;
};

class LoopSoundTest : public TriggerScene, public ::testing::WithParamInterface<LoopSoundCase> {};

// The rocket's and the magnet's hum stay off while the effects are muted.
TEST_P(LoopSoundTest, FollowsTheEffectsSwitch) {
  const LoopSoundCase& c = GetParam();
  // The mute has to be set before the contact, since the pick-up is what decides whether the hum
  // is switched on.
  sound->sourceSfx->setMute(c.muted);
  touch(thing(c.tag, Shape::Circle));
  // The hum sits on the object the chicken carries, not on the item. The tag is wrapped in a
  // string because comparing two char pointers would compare addresses.
  eng::GameObject* carried = std::string(c.tag) == "Rocket" ? chicken->rocket : chicken->magnet;
  EXPECT_EQ(enabledOn<eng::AudioSource>(*carried), !c.muted);
}

INSTANTIATE_TEST_SUITE_P(Switch, LoopSoundTest,
                         ::testing::Values(LoopSoundCase{"Rocket", false}, LoopSoundCase{"Rocket", true},
                                           LoopSoundCase{"Magnet", false}, LoopSoundCase{"Magnet", true}),
                         [](const auto& p) {
                           // The suffix is needed because both tags occur twice and googletest
                           // wants a unique name per case.
                           return std::string(p.param.tag) + (p.param.muted ? "_muted" : "_heard");
                         });

// ---- barrel ----

TEST_F(TriggerScene, ABarrelPutsOutTheRocketButLetsItsTimeRun) {
  touch(thing("Rocket", Shape::Circle));
  touch(thing("Barril", Shape::Circle), rigid->velocity());
  EXPECT_EQ(posted("barrilUsado"), 1);
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  // The countdown must outlive the rocket: its end is what brings rocketPower from 8 back to 3. If
  // the barrel stopped it, the raised power would stay and the next rocket would add to it.
  EXPECT_TRUE(chicken->isSequenceRunning("cuentaCohete"));
  engine.stepSeconds(1.1f);
  EXPECT_NEAR(chicken->rocketPower, 3.f, 1e-4f) << "its end still restores the power";
}

// In a vehicle the barrel is ignored as a whole, so the rocket keeps burning too. The order
// matters: the rocket is taken first and the vehicle comes after it.
TEST_F(TriggerScene, ABarrelInAVehicleChangesNothing) {
  touch(thing("Rocket", Shape::Circle));
  drive();
  touch(thing("Barril", Shape::Circle), rigid->velocity());
  EXPECT_EQ(posted("barrilUsado"), 0);
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_TRUE(chicken->rocket->activeSelf());
}

// ---- picking up a vehicle ----

struct PickUpCase {
  const char* tag;
  const char* notification;
  // Chooses the language, and so which of the vehicle's two panels may appear.
  bool english;
  // Value given to the first-time flags; true means the guide has not been seen yet and must open.
  bool firstTime;
};

// The helpers turn the tag into the matching model and guide panels, so one test body covers the
// van and the plane.
class PickUpTest : public TriggerScene, public ::testing::WithParamInterface<PickUpCase> {
protected:
  [[nodiscard]] bool isVan() const { return std::string(GetParam().tag) == "IceCreamItem"; }
  eng::GameObject* model() const { return isVan() ? chicken->iceCreamVan : chicken->plane; }
  eng::GameObject* guide(bool english) const {
    if (isVan()) {
      return english ? chicken->howToDriveEN : chicken->howToDriveEs;
    }
    return english ? chicken->howToFlyEN : chicken->howToFlyEs;
  }
};

TEST_P(PickUpTest, TakesTheVehicleAndShowsHowToDriveItTheFirstTime) {
  const PickUpCase& c = GetParam();
  store->languageDetected = c.english ? 1 : 0;
  // Both flags get the same value, so the test need not know which one its vehicle reads.
  store->firstTimeVan = c.firstTime;
  store->firstTimePlane = c.firstTime;
  eng::GameObject& item = thing(c.tag, Shape::Circle);
  touch(item);

  EXPECT_EQ(posted(c.notification), 1);
  EXPECT_TRUE(model()->activeSelf());
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(item));
  // The start has to be done by the time the guide stops the clock; otherwise the vehicle would
  // wait half started behind the panel.
  EXPECT_TRUE(chicken->specialEvent) << "the vehicle's start has run";
  EXPECT_EQ(isVan() ? chicken->iceCreamActivo : chicken->planeActivo, true);
  EXPECT_EQ(guide(c.english)->activeSelf(), c.firstTime);
  // The other language's panel has to stay hidden in both situations, with or without a guide.
  EXPECT_FALSE(guide(!c.english)->activeSelf());
  EXPECT_EQ(chicken->baseGuide->activeSelf(), c.firstTime);
  EXPECT_EQ(engine.time().timeScale, c.firstTime ? 0.f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PickUpTest,
                         ::testing::Values(PickUpCase{"IceCreamItem", "furgonetaUsada", true, true},
                                           PickUpCase{"IceCreamItem", "furgonetaUsada", false, true},
                                           PickUpCase{"IceCreamItem", "furgonetaUsada", true, false},
                                           PickUpCase{"PlaneItem", "avionetaUsada", true, true},
                                           PickUpCase{"PlaneItem", "avionetaUsada", false, true},
                                           PickUpCase{"PlaneItem", "avionetaUsada", false, false}),
                         [](const auto& p) {
                           return std::string(p.param.tag) + (p.param.english ? "_en" : "_es") +
                                  (p.param.firstTime ? "_first" : "_again");
                         });

struct BusyCase {
  const char* name;
  const char* tag;
  bool van;
  bool plane;
  // A special event with no vehicle active; it must refuse the pick-up on its own.
  bool event;
};

class PickUpRefusedTest : public TriggerScene, public ::testing::WithParamInterface<BusyCase> {};

// One vehicle at a time, and none while a barrel, bomb or storm owns the chicken.
TEST_P(PickUpRefusedTest, LeavesTheItemWhereItIs) {
  const BusyCase& c = GetParam();
  // The flags are written by hand. A real pick-up would post its notification and start its
  // countdown, and the checks below for empty posts and no running sequence could not tell the two
  // apart.
  chicken->iceCreamActivo = c.van;
  chicken->planeActivo = c.plane;
  chicken->specialEvent = c.event;
  eng::GameObject& item = thing(c.tag, Shape::Circle);
  touch(item);
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_FALSE(chicken->isSequenceRunning("cuentaIceCream"));
  EXPECT_FALSE(chicken->isSequenceRunning("cuentaPlane"));
  EXPECT_FALSE(chicken->baseGuide->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Busy, PickUpRefusedTest,
                         ::testing::Values(BusyCase{"van_while_driving", "IceCreamItem", true, false, false},
                                           BusyCase{"van_while_flying", "IceCreamItem", false, true, false},
                                           BusyCase{"van_during_an_event", "IceCreamItem", false, false, true},
                                           BusyCase{"plane_while_driving", "PlaneItem", true, false, false},
                                           BusyCase{"plane_while_flying", "PlaneItem", false, true, false},
                                           BusyCase{"plane_during_an_event", "PlaneItem", false, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerScene, WaterCancelsAVehicleOnItsWayIn) {
  // No guide, so the game is not paused and the contact with the water can follow at once.
  store->firstTimeVan = false;
  touch(thing("IceCreamItem", Shape::Circle));
  ASSERT_TRUE(chicken->iceCreamActivo);
  // The contact comes while the van has just been taken. Water has to undo the whole vehicle:
  // flag, model, button, gas bar and the special event that its start set.
  touch(thing("Agua", Shape::Box), rigid->velocity());
  EXPECT_FALSE(chicken->iceCreamActivo);
  EXPECT_FALSE(chicken->iceCreamVan->activeSelf());
  EXPECT_FALSE(iceCreamButton->activeSelf());
  EXPECT_FALSE(chicken->gasBar->gameObject().activeSelf());
  EXPECT_FALSE(chicken->specialEvent);
}

// A van shutting down over the water: it sinks with the chicken instead of blowing up and
// throwing it out of the splash.
TEST_F(TriggerScene, WaterCancelsAVanShuttingDown) {
  store->firstTimeVan = false;
  eng::GameObject* firePosition = nullptr;
  engine.build([&] {
    firePosition = &engine.createObject("IceCreamFirePosition", body);
    firePosition->transform().setLocalPosition({1.f, 1.f});
  });
  chicken->iceCreamFirePosition = firePosition;
  touch(thing("IceCreamItem", Shape::Circle));
  // The gas is set after the pick-up, with the van already active, so the next step finds it
  // running dry and begins the shutdown.
  chicken->gasBar->setValue(0.2f); // empty on the next step
  physicsStep();
  // If the shutdown were not running, the checks for no explosion would pass without testing
  // anything.
  ASSERT_TRUE(chicken->isSequenceRunning("finDeIceCream"));

  touch(thing("Agua", Shape::Box), rigid->velocity());
  EXPECT_FALSE(chicken->isSequenceRunning("finDeIceCream"));
  // Taken after the water has stopped the chicken. The shutdown is given 1.5 s in which it could
  // still act; position and speed must not change in that time.
  const Vec2 sunkAt = body->transform().position();
  engine.stepSeconds(1.5f);
  expectNear(body->transform().position(), sunkAt);
  expectNear(rigid->velocity(), {0.f, 0.f});
  EXPECT_EQ(playedAt("bombaSfx", 0.6f), 0) << "no explosion";
}

} // namespace
} // namespace game::chicken_test
