/*
 * Checks that a CtrlBarril trigger catches the chicken, holds it still and fires it out along the
 * muzzle's aim. A catching test sets the chicken's flags and velocity first and builds the barrel
 * on top of it afterwards, so that the next physics step makes the contact. The catch switches on
 * the barrel's animator, whose event calls disparaBarril and copies the chicken's state into the
 * fixture. The speed checks read those copies, because the live body moves on after the shot. The
 * other tests cover a chicken that is let through, a vehicle taken after the catch, a shot with
 * nothing caught and an object with another tag.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/chicken/CtrlBarril.h"
#include "tests/game/chicken/ChickenScene.h"

namespace game::chicken_test {
namespace {

constexpr float kAimDegrees = 30.f;

// A barrel over the chicken, aimed 30 degrees up, whose shooting animation fires at 0.3 s.
// What the chicken looks like at the moment of the shot is kept for the checks.
class BarrilScene : public ChickenScene {
protected:
  BarrilScene() {
    // The fastest shot expected here is 50, so a cap of 100 leaves every launch speed uncut.
    chicken->chickenMaxSpeed = 100.f; // the cap is the chicken's business, not the barrel's
    flapButton = &engine.createObject("ButtonAlas");
    chicken->buttonAlas = flapButton;
  }

  // The default place is about 0.22 from the chicken's start, well within the two radii of 0.7 and
  // 0.5, so they overlap from the first physics step. Tests that want no catch pass a far
  // position.
  void buildBarrel(eng::Vec2 at = {0.2f, 0.1f}) {
    engine.build([&] {
      barrel = &engine.createObject("Barril");
      barrel->setTag("Barril");
      barrel->transform().setPosition(at);
      circle = &barrel->addComponent<eng::CircleCollider2D>(0.7f);
      circle->setTrigger(true);
      muzzle = &engine.createObject("FirePoint", barrel);
      muzzle->transform().setLocalPosition({0.9f, 0.3f});
      muzzle->transform().setLocalRotation(kAimDegrees);
      ctrl = &barrel->addComponent<CtrlBarril>();
      ctrl->firePoint = muzzle;
      ctrl->buttonAlas = flapButton;
      ctrl->efectoDisparo = named("BarrilFlash");
      anim = &barrel->addComponent<eng::Animator>();
      anim->addState("BarrilDispara", 0.5f);
      // The state is copied right after the shot in the same callback, before another physics step
      // or chicken update can change it.
      anim->addEvent("BarrilDispara", 0.3f, [this] {
        ctrl->disparaBarril();
        ++shots;
        shotVelocity = rigid->velocity();
        shotPosition = body->transform().position();
        shotGravity = rigid->gravityScale();
      });
      anim->setEnabled(false); // the barrel plays it once it has the chicken
    });
  }

  // Frames until the shot, at most two seconds of them.
  bool stepUntilShot() {
    // The frame limit makes a barrel that never fires fail the caller's assertion instead of
    // looping forever.
    for (int i = 0; i < 120 && shots == 0; ++i) {
      engine.stepFrames(1);
    }
    return shots > 0;
  }

  eng::GameObject* flapButton = nullptr;
  eng::GameObject* barrel = nullptr;
  eng::GameObject* muzzle = nullptr;
  eng::CircleCollider2D* circle = nullptr;
  eng::Animator* anim = nullptr;
  CtrlBarril* ctrl = nullptr;
  // Counts animation events, not launches: it goes up even when disparaBarril declines to shoot.
  int shots = 0;
  eng::Vec2 shotVelocity{};
  eng::Vec2 shotPosition{};
  // A negative start cannot be mistaken for a gravity scale that a shot has set.
  float shotGravity = -1.f;
};

TEST_F(BarrilScene, CatchesTheChickenAndHoldsItUntilTheShot) {
  // With this helmet flag on, the turbo control is expected back at the shot, along with the flap
  // control.
  chicken->cascoAstronauta = true;
  rigid->setVelocity({6.f, -1.f});
  buildBarrel();
  physicsStep();

  EXPECT_FALSE(circle->enabled()); // a barrel works once
  EXPECT_FALSE(flapButton->activeSelf());
  EXPECT_FALSE(turboButton->activeSelf());
  EXPECT_EQ(ctrl->chicken, body);
  EXPECT_EQ(ctrl->chickenCtrl, chicken);
  EXPECT_EQ(ctrl->chickenRigid, rigid);
  EXPECT_TRUE(chicken->specialEvent);
  // The speed at the catch has to be kept by the barrel, since the body itself is at zero while it
  // waits.
  EXPECT_NEAR(ctrl->velocidadPrevia.x, 6.f, 1e-4f);
  EXPECT_NEAR(ctrl->velocidadPrevia.y, -1.f, 1e-4f);
  EXPECT_TRUE(anim->enabled());

  physicsStep(5); // the chicken waits in the barrel
  EXPECT_EQ(rigid->velocity(), (eng::Vec2{0.f, 0.f}));
  EXPECT_FLOAT_EQ(rigid->gravityScale(), 0.f);
  EXPECT_NEAR(body->transform().position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(body->transform().position().y, 0.1f, 1e-4f);

  ASSERT_TRUE(stepUntilShot());
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_TRUE(flapButton->activeSelf());
  EXPECT_TRUE(turboButton->activeSelf());
  EXPECT_NE(engine.find("BarrilFlash"), nullptr);
}

// caughtAt is the horizontal speed at the catch; leavesAt and gravity are the speed and gravity
// scale expected just after the shot.
struct ShotCase {
  const char* name;
  float caughtAt;
  bool vikingo;
  bool aviador;
  float leavesAt;
  float gravity;
};

class BarrilShot : public BarrilScene, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(BarrilShot, LeavesAlongTheAimAtLeastEightPlusTheBonus) {
  const ShotCase& c = GetParam();
  chicken->cascoVikingo = c.vikingo;
  chicken->cascoAviador = c.aviador;
  rigid->setVelocity({c.caughtAt, 0.f});
  buildBarrel();
  ASSERT_TRUE(stepUntilShot());

  EXPECT_NEAR(shotVelocity.length(), c.leavesAt, 1e-3f);
  // The barrel itself is not turned, so the muzzle's local angle is also its world angle. A shot
  // at 23 gives about (19.9, 11.5).
  const eng::Vec2 aim{std::cos(kAimDegrees * eng::kDegToRad), std::sin(kAimDegrees * eng::kDegToRad)};
  EXPECT_NEAR(shotVelocity.x, aim.x * c.leavesAt, 1e-3f);
  EXPECT_NEAR(shotVelocity.y, aim.y * c.leavesAt, 1e-3f);
  EXPECT_NEAR(shotPosition.x, muzzle->transform().position().x, 1e-4f);
  EXPECT_NEAR(shotPosition.y, muzzle->transform().position().y, 1e-4f);
  EXPECT_FLOAT_EQ(shotGravity, c.gravity);
  EXPECT_FLOAT_EQ(ctrl->fuerzaBarril, c.vikingo ? 20.f : 15.f);
}

// The expected speed is the larger of 8 and the speed at the catch, plus 15, or 20 with the Viking
// helmet. So 5 gives 8 + 15 = 23, and 30 gives 30 + 20 = 50 for the Viking. The aviator helmet
// changes the gravity scale but not the speed.
INSTANTIATE_TEST_SUITE_P(Speeds, BarrilShot,
                         ::testing::Values(ShotCase{"Slow", 5.f, false, false, 23.f, 0.6f},
                                           ShotCase{"SlowViking", 5.f, true, false, 28.f, 0.6f},
                                           ShotCase{"Fast", 30.f, false, false, 45.f, 0.6f},
                                           ShotCase{"FastViking", 30.f, true, false, 50.f, 0.6f},
                                           ShotCase{"AtRest", 0.f, false, false, 23.f, 0.6f},
                                           ShotCase{"Backwards", -4.f, false, false, 23.f, 0.6f},
                                           ShotCase{"Aviator", 5.f, false, true, 23.f, 0.45f}),
                         [](const ::testing::TestParamInfo<ShotCase>& c) { return std::string(c.param.name); });

// A chicken that drives or is in another event goes through: the barrel only switches itself
// off and hides the flap control.
enum class Busy { Van, Plane, Event };

class BarrilBusy : public BarrilScene, public ::testing::WithParamInterface<Busy> {};

TEST_P(BarrilBusy, LetsTheChickenPassOn) {
  // Each parameter turns on exactly one of the three flags, so each is shown to be enough to
  // prevent the catch.
  chicken->iceCreamActivo = GetParam() == Busy::Van;
  chicken->planeActivo = GetParam() == Busy::Plane;
  chicken->specialEvent = GetParam() == Busy::Event;
  rigid->setVelocity({5.f, 1.f});
  buildBarrel();
  physicsStep();

  EXPECT_FALSE(circle->enabled());
  EXPECT_FALSE(flapButton->activeSelf());
  EXPECT_FALSE(anim->enabled());
  // The flag must stay as it was: set for the event case, clear for the two vehicles.
  EXPECT_EQ(chicken->specialEvent, GetParam() == Busy::Event);
  EXPECT_GT(rigid->velocity().x, 4.f);
  EXPECT_FLOAT_EQ(rigid->gravityScale(), 1.f);
  // Enough steps to carry the chicken out past x = 1, which shows that it was not held.
  physicsStep(30);
  EXPECT_EQ(shots, 0);
  EXPECT_GT(body->transform().position().x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarrilBusy, ::testing::Values(Busy::Van, Busy::Plane, Busy::Event));

TEST_F(BarrilScene, DoesNotShootAChickenThatTookAVehicleMeanwhile) {
  rigid->setVelocity({5.f, 0.f});
  buildBarrel();
  physicsStep();
  ASSERT_TRUE(chicken->specialEvent);
  chicken->planeActivo = true;
  // The animation event still comes, so the wait succeeds; what is tested is that disparaBarril
  // then leaves the chicken's event flag and the hidden flap control alone and makes no flash.
  ASSERT_TRUE(stepUntilShot());
  EXPECT_TRUE(chicken->specialEvent);
  EXPECT_FALSE(flapButton->activeSelf());
  EXPECT_EQ(engine.find("BarrilFlash"), nullptr);
}

TEST_F(BarrilScene, TheShotWithNothingCaughtDoesNothing) {
  buildBarrel({30.f, 0.f});
  // Called directly, because with the chicken 30 units away nothing switches the animator on.
  ctrl->disparaBarril();
  EXPECT_EQ(engine.find("BarrilFlash"), nullptr);
  EXPECT_FALSE(chicken->specialEvent);
}

TEST_F(BarrilScene, OnlyTheChickenIsCaught) {
  buildBarrel({30.f, 0.f});
  engine.build([&] {
    eng::GameObject& other = engine.createObject("Magnet");
    other.setTag("MagnetRadius");
    // Placed at the barrel's centre with a body and a collider of its own, so the overlap is
    // certain and the tag is what keeps it from being caught.
    other.transform().setPosition({30.f, 0.f});
    other.addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
    other.addComponent<eng::CircleCollider2D>(1.f).setTrigger(true);
  });
  physicsStep(2);
  EXPECT_TRUE(circle->enabled());
  EXPECT_EQ(ctrl->chicken, nullptr);
  EXPECT_FALSE(anim->enabled());
}

} // namespace
} // namespace game::chicken_test
