/*
 * Checks how a Rigidbody2D and the transform of its object drive one another: pushes and gravity
 * must give the velocities worked out by hand, a moving body must carry its transform, and a
 * transform moved by game code must take the body along. Scenes are built inside engine.build,
 * changed through their components, run with stepFrames and then compared with formulas. A frame
 * and a physics step last equally long here, so a frame count doubles as a step count.
 */
#include <cmath>
#include <ostream>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::BodyType;
using eng::Vec2;
using physics_test::PhysicsScene;

// ---- forces and impulses ----

struct PushCase {
  const char* name;
  float mass;
  float dt;
  Vec2 push;
};
// GoogleTest finds this overload by the argument's type and prints the case name in failures;
// without it the struct would show as raw bytes.
void PrintTo(const PushCase& c, std::ostream* os) {
  *os << c.name;
}

// PhysicsScene is already a test fixture, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PushTest : public PhysicsScene, public ::testing::WithParamInterface<PushCase> {};

// The same push as a force and as an impulse: F * dt / m against J / m. The box's density would
// give a mass of 4, so a wrong mass shows too.
TEST_P(PushTest, ForceGivesPushTimesStepOverMassImpulseGivesPushOverMass) {
  const PushCase& c = GetParam();
  engine.time().fixedDeltaTime = c.dt;
  // Matches the frame rate to the step, so that stepFrames(1) runs one step: 0.02 gives 50, 0.01
  // gives 100. Rounding matters because a quotient just under 50 would be cut to 49.
  engine.time().targetFrameRate = static_cast<int>(std::lround(1.f / c.dt));
  world.setGravity({0.f, 0.f});
  eng::Rigidbody2D* forced = nullptr;
  eng::Rigidbody2D* kicked = nullptr;
  engine.build([&] {
    for (auto** body : {&forced, &kicked}) {
      eng::GameObject& o = object("body", {body == &forced ? -10.f : 10.f, 0.f});
      *body = &o.addComponent<eng::Rigidbody2D>();
      (*body)->setMass(c.mass);
      // The collider comes after setMass, so the chosen mass has to survive the adding of a
      // fixture.
      o.addComponent<eng::BoxCollider2D>(Vec2{2.f, 2.f});
    }
  });
  forced->addForce(c.push);
  kicked->addImpulse(c.push);
  EXPECT_NEAR(kicked->velocity().x, c.push.x / c.mass, 1e-4f) << "an impulse acts at once";
  EXPECT_NEAR(kicked->velocity().y, c.push.y / c.mass, 1e-4f);
  engine.stepFrames(1);
  // For "heavy" the force gives 5 * 0.02 / 2.5 = 0.04, while the impulse gave 5 / 2.5 = 2.
  EXPECT_NEAR(forced->velocity().x, c.push.x * c.dt / c.mass, 1e-5f);
  EXPECT_NEAR(forced->velocity().y, c.push.y * c.dt / c.mass, 1e-5f);
  EXPECT_NEAR(kicked->velocity().x, c.push.x / c.mass, 1e-4f);
  const Vec2 afterOne = forced->velocity();
  // A force that was not cleared would add its share again in these steps, taking "heavy" from
  // 0.04 to 0.16.
  engine.stepFrames(3);
  EXPECT_NEAR(forced->velocity().x, afterOne.x, 1e-6f) << "a force lasts one step";
  EXPECT_NEAR(forced->velocity().y, afterOne.y, 1e-6f);
}

// With "unit" alone a missing division by the mass would go unnoticed; the other rows catch it.
INSTANTIATE_TEST_SUITE_P(Bodies, PushTest,
                         ::testing::Values(PushCase{"unit", 1.f, 0.02f, {3.f, 0.f}},
                                           PushCase{"heavy", 2.5f, 0.02f, {5.f, -2.f}},
                                           PushCase{"light_short_step", 0.5f, 0.01f, {1.f, 4.f}}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- gravity ----

class GravityScaleTest : public PhysicsScene, public ::testing::WithParamInterface<float> {};

TEST_P(GravityScaleTest, ScalesTheFallOfTheBodyAndOfItsTransform) {
  const float scale = GetParam();
  eng::GameObject* o = nullptr;
  engine.build([&] {
    o = &ball({0.f, 100.f});
    rb(*o).setGravityScale(scale);
  });
  const int n = 25;
  engine.stepFrames(n);
  const float g = eng::PhysicsWorld::kDefaultGravity.y * scale;
  // Box2D integrates the velocity first, then the position with it.
  EXPECT_NEAR(rb(*o).velocity().y, g * kDt * n, 1e-3f);
  // After step k the speed is g * dt * k, so the distances add up to g * dt * dt * (1 + 2 + ... +
  // n). At scale 1 the 25 steps give 325 * 0.0004 * -9.81 = -1.275. The smooth g * t * t / 2 would
  // give -1.226, well outside the tolerance.
  EXPECT_NEAR(o->transform().position().y, 100.f + g * kDt * kDt * n * (n + 1) / 2.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest, ::testing::Values(0.f, 0.5f, 1.f));

TEST_F(PhysicsScene, GravityIsUnityLikeAndSettable) {
  EXPECT_EQ(world.gravity(), (Vec2{0.f, -9.81f}));
  world.setGravity({1.f, 2.f});
  EXPECT_EQ(world.gravity(), (Vec2{1.f, 2.f}));
}

// ---- bodies and transforms ----

TEST_F(PhysicsScene, MovingBodyDrivesItsTransformAndCarriesChildren) {
  eng::GameObject* o = nullptr;
  eng::GameObject* child = nullptr;
  engine.build([&] {
    o = &ball({0.f, 0.f});
    child = &object("wing", {1.f, 0.f}, "Untagged", o);
  });
  world.setGravity({0.f, 0.f});
  rb(*o).setVelocity({2.f, 0.f});
  // Degrees per second, unlike Box2D's radians: one second at 90 makes a quarter turn.
  rb(*o).setAngularVelocity(90.f);
  engine.stepFrames(50); // one second
  EXPECT_NEAR(o->transform().position().x, 2.f, 1e-3f);
  EXPECT_NEAR(o->transform().rotation(), 90.f, 1e-2f);
  EXPECT_NEAR(rb(*o).angularVelocity(), 90.f, 1e-3f);
  // The child keeps its local offset (1, 0); the parent's quarter turn makes that (0, 1), and
  // added to the parent's (2, 0) it gives (2, 1).
  EXPECT_NEAR(child->transform().position().x, 2.f, 1e-3f);
  EXPECT_NEAR(child->transform().position().y, 1.f, 1e-3f);
}

struct FollowCase {
  const char* name;
  bool hasBody;
  // Read when hasBody is true; the "collider_only" row adds no Rigidbody2D, so its value goes
  // unused.
  BodyType type;
};
void PrintTo(const FollowCase& c, std::ostream* os) {
  *os << c.name;
}

class FollowTest : public PhysicsScene, public ::testing::WithParamInterface<FollowCase> {};

// Game code that puts an object somewhere by its transform takes the body along before the
// next step: a platform moved by a script, a chicken placed at the muzzle.
TEST_P(FollowTest, BodyFollowsAnObjectMovedByItsTransform) {
  const FollowCase& c = GetParam();
  world.setGravity({0.f, 0.f});
  eng::GameObject* o = nullptr;
  engine.build([&] {
    o = &object("mover", {0.f, 0.f});
    if (c.hasBody) {
      o->addComponent<eng::Rigidbody2D>().setBodyType(c.type);
    }
    o->addComponent<eng::BoxCollider2D>();
  });
  engine.stepFrames(2);
  o->transform().setPosition({5.f, 3.f});
  o->transform().setRotation(30.f);
  engine.stepFrames(1);
  // Reached through the fixture, because the "collider_only" row has no Rigidbody2D to ask for its
  // body.
  const b2Body* body = collider(*o).fixtures().at(0)->GetBody();
  EXPECT_NEAR(body->GetPosition().x, 5.f, 1e-5f);
  EXPECT_NEAR(body->GetPosition().y, 3.f, 1e-5f);
  EXPECT_NEAR(body->GetAngle(), 30.f * eng::kDegToRad, 1e-5f);
  EXPECT_NEAR(o->transform().position().x, 5.f, 1e-5f) << "the body must not pull the object back";
  EXPECT_NEAR(o->transform().rotation(), 30.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FollowTest,
                         ::testing::Values(FollowCase{"dynamic", true, BodyType::Dynamic},
                                           FollowCase{"kinematic", true, BodyType::Kinematic},
                                           FollowCase{"static_body", true, BodyType::Static},
                                           FollowCase{"collider_only", false, BodyType::Static}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsScene, TeleportedDynamicBodyKeepsItsVelocity) {
  eng::GameObject* o = nullptr;
  engine.build([&] { o = &ball({0.f, 0.f}); });
  world.setGravity({0.f, 0.f});
  rb(*o).setVelocity({1.f, 0.f});
  engine.stepFrames(1);
  o->transform().setPosition({-20.f, 4.f});
  engine.stepFrames(1);
  // The step starts from the new place and still moves the body by its velocity: -20 + 1 * 0.02 =
  // -19.98.
  EXPECT_NEAR(o->transform().position().x, -20.f + kDt, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 4.f, 1e-5f);
  EXPECT_NEAR(rb(*o).velocity().x, 1.f, 1e-5f);
}

TEST_F(PhysicsScene, ValuesSetWhileInactiveReachTheBodyWhenItComes) {
  eng::GameObject* o = nullptr;
  engine.build([&] {
    o = &ball({0.f, 0.f});
    o->setActive(false);
  });
  rb(*o).setVelocity({3.f, 0.f});
  rb(*o).setGravityScale(0.f);
  rb(*o).setMass(2.f);
  EXPECT_EQ(rb(*o).body(), nullptr);
  // Activation alone must create the body and hand it the stored values; no step runs before the
  // checks below.
  o->setActive(true);
  ASSERT_NE(rb(*o).body(), nullptr);
  EXPECT_EQ(rb(*o).body()->GetLinearVelocity().x, 3.f);
  EXPECT_EQ(rb(*o).body()->GetGravityScale(), 0.f);
  EXPECT_NEAR(rb(*o).body()->GetMass(), 2.f, 1e-5f);
  engine.stepFrames(1);
  EXPECT_NEAR(o->transform().position().x, 3.f * kDt, 1e-5f);
}

TEST_F(PhysicsScene, FixedRotationKeepsTheBodyUprightOnAnImpact) {
  eng::GameObject* spinning = nullptr;
  eng::GameObject* upright = nullptr;
  engine.build([&] {
    // Centred at -0.5 and 1 high, so the top of the ground lies at y = 0.
    box({0.f, -0.5f}, {40.f, 1.f}, "Suelo");
    for (auto** o : {&spinning, &upright}) {
      *o = &object("crate", {o == &spinning ? -5.f : 5.f, 2.f});
      (*o)->addComponent<eng::Rigidbody2D>().setFixedRotation(o == &upright);
      (*o)->addComponent<eng::BoxCollider2D>();
      (*o)->transform().setRotation(20.f); // lands on a corner
    }
  });
  engine.stepFrames(60);
  EXPECT_NEAR(upright->transform().rotation(), 20.f, 1e-3f);
  // The corner hit must turn the free crate by more than 5 degrees, which shows that the other
  // kept its 20 because of the setting and not for want of an impact.
  EXPECT_GT(std::abs(spinning->transform().rotation() - 20.f), 5.f);
}

} // namespace
