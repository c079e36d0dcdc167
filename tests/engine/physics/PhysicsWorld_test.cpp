/*
 * Checks how game objects, colliders and bodies turn into Box2D bodies, fixtures and trigger
 * zones, and how they leave again. Each test builds its objects inside engine.build, then changes
 * activity, enabling, parent, trigger flag, size or scale and reads back body counts, fixtures,
 * positions or the contact log. Activity, enabling and trigger changes are checked straight after
 * the call, while a moved or rescaled transform is checked on existing fixtures only after a step.
 * One frame is one 0.02 s step, so frame counts stand for simulated time: 50 frames are one
 * second.
 */
#include <ostream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::Vec2;
using physics_test::PhysicsScene;
using Lines = std::vector<std::string>;

// Box2D links a body's fixtures in a list, so they are counted by walking it. The body must not be
// null, hence the ASSERT_NE before the calls below.
int fixtureCount(const b2Body* body) {
  int n = 0;
  for (const b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    ++n;
  }
  return n;
}

// ---- activity: what is not active is not in Box2D at all ----

TEST_F(PhysicsScene, ObjectsNeverActivatedHoldNoBody) {
  engine.build([&] {
    for (int i = 0; i < 100; ++i) {
      eng::GameObject& o = ball({static_cast<float>(i), 0.f});
      // Switched off while still inside engine.build, so the ball is never active once the build
      // is over.
      o.setActive(false);
    }
    eng::GameObject& block = object("block", {});
    block.setActive(false);
    // The box's own active flag is left alone; it is inactive only through its parent, and that
    // must keep it out of the world too.
    box({0.f, -5.f}, {10.f, 1.f}, "Suelo").setParent(&block);
  });
  engine.stepFrames(2);
  EXPECT_EQ(world.bodyCount(), 0);
}

// The magnet has no Rigidbody2D of its own, so its circle joins the chicken's body and has to
// leave and return with it. Counts are read without a step in between, as activity changes take
// effect at once.
TEST_F(PhysicsScene, DeactivatedObjectLetsGoOfItsBodyAndComesBackWhereItsTransformIs) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* ground = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 5.f});
    eng::GameObject& magnet = object("magnet", {0.f, 5.f}, "MagnetRadius", chicken);
    magnet.addComponent<eng::CircleCollider2D>(2.f).setTrigger(true);
    ground = &box({0.f, -0.5f}, {20.f, 1.f}, "Suelo");
  });
  EXPECT_EQ(world.bodyCount(), 2) << "the magnet is a fixture of the chicken's body";
  ASSERT_NE(rb(*chicken).body(), nullptr);
  EXPECT_EQ(fixtureCount(rb(*chicken).body()), 2);

  chicken->setActive(false);
  ground->setActive(false);
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(rb(*chicken).body(), nullptr);
  EXPECT_TRUE(collider(*ground).fixtures().empty());

  // Written while no body exists, so the new body can only get this position by reading the
  // transform on activation.
  chicken->transform().setPosition({7.f, -2.f});
  chicken->setActive(true);
  EXPECT_EQ(world.bodyCount(), 1);
  ASSERT_NE(rb(*chicken).body(), nullptr);
  EXPECT_EQ(rb(*chicken).body()->GetPosition(), b2Vec2(7.f, -2.f));
  EXPECT_EQ(fixtureCount(rb(*chicken).body()), 2);
  ground->setActive(true);
  EXPECT_EQ(world.bodyCount(), 2);
}

TEST_F(PhysicsScene, DisabledColliderOrBodyTakesNoPartUntilEnabledAgain) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* ground = nullptr;
  engine.build([&] {
    // The ground's top is at -0.5 + 0.5 = 0 and the ball's radius is 0.5, so the ball starts 0.1
    // above its resting height.
    chicken = &ball({0.f, 0.6f});
    ground = &box({0.f, -0.5f}, {20.f, 1.f}, "Suelo");
  });
  collider(*ground).setEnabled(false);
  EXPECT_EQ(world.bodyCount(), 1) << "a static collider's own body goes with it";
  rb(*chicken).setEnabled(false);
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_TRUE(collider(*chicken).fixtures().empty()) << "its collider waits for its body";
  engine.stepFrames(10);
  // Exact comparison is meant: with no body, nothing may write to the transform, not even a
  // rounding error.
  EXPECT_EQ(chicken->transform().position().y, 0.6f) << "a disabled body does not fall";

  rb(*chicken).setEnabled(true);
  EXPECT_EQ(collider(*chicken).fixtures().size(), 1u);
  EXPECT_EQ(collider(*chicken).attachedRigidbody(), &rb(*chicken));
  collider(*ground).setEnabled(true);
  EXPECT_EQ(world.bodyCount(), 2);
  // 0.6 s is ample, as falling 0.1 takes about 0.14 s.
  engine.stepFrames(30);
  EXPECT_NEAR(chicken->transform().position().y, 0.5f, 0.05f) << "rests on the ground again";
}

TEST_F(PhysicsScene, BodyAddedUnderAStaticColliderTakesItOver) {
  eng::GameObject* o = nullptr;
  engine.build([&] { o = &box({0.f, 3.f}, {1.f, 1.f}, "Caja"); });
  EXPECT_EQ(collider(*o).attachedRigidbody(), nullptr);
  EXPECT_EQ(world.bodyCount(), 1);
  // A second build adds the body to an object already in the world, so the collider has to change
  // owner instead of being created under it.
  engine.build([&] { o->addComponent<eng::Rigidbody2D>(); });
  EXPECT_EQ(world.bodyCount(), 1) << "the static body went, the collider joined the new body";
  EXPECT_EQ(collider(*o).attachedRigidbody(), o->getComponent<eng::Rigidbody2D>());
  engine.stepFrames(10);
  EXPECT_LT(o->transform().position().y, 3.f);
}

// ---- compound bodies ----

TEST_F(PhysicsScene, ChildColliderIsPlacedInItsBodyByItsTransform) {
  eng::GameObject* parent = nullptr;
  engine.build([&] {
    parent = &object("chicken", {10.f, 0.f});
    parent->addComponent<eng::Rigidbody2D>();
    parent->transform().setRotation(90.f);
    eng::GameObject& mid = object("mid", {}, "Untagged", parent);
    // Must come after object(), which places the new child by world position; this local position
    // replaces that one.
    mid.transform().setLocalPosition({2.f, 0.f});
    mid.transform().setLocalScale({2.f, 2.f});
    eng::GameObject& magnet = object("magnet", {}, "MagnetRadius", &mid);
    magnet.transform().setLocalPosition({0.5f, 0.f});
    magnet.addComponent<eng::CircleCollider2D>(0.5f);
  });
  ASSERT_EQ(world.bodyCount(), 1);
  const b2Body* body = rb(*parent).body();
  // The circle is the body's only fixture, so the head of the list is the one wanted.
  const auto* circle = dynamic_cast<const b2CircleShape*>(body->GetFixtureList()->GetShape());
  ASSERT_NE(circle, nullptr);
  const b2Vec2 centre = body->GetWorldPoint(circle->m_p);
  // (2 + 0.5 * 2) along the parent's x axis, which points up.
  EXPECT_NEAR(centre.x, 10.f, 1e-4f);
  EXPECT_NEAR(centre.y, 3.f, 1e-4f);
  EXPECT_NEAR(circle->m_radius, 1.f, 1e-5f);
}

TEST_F(PhysicsScene, ChildMovedByGameCodeMovesItsFixture) {
  eng::GameObject* parent = nullptr;
  eng::GameObject* child = nullptr;
  engine.build([&] {
    parent = &ball({0.f, 0.f});
    // Without gravity the parent stays at the origin, so the child's local position is also its
    // world position.
    rb(*parent).setGravityScale(0.f);
    child = &object("arm", {1.f, 0.f}, "Untagged", parent);
    child->addComponent<eng::BoxCollider2D>();
  });
  engine.stepFrames(1);
  child->transform().setLocalPosition({0.f, 4.f});
  engine.stepFrames(1);
  const b2Fixture* f = collider(*child).fixtures().at(0);
  EXPECT_NEAR(f->GetAABB(0).GetCenter().y, 4.f, 1e-4f);
  EXPECT_NEAR(f->GetAABB(0).GetCenter().x, 0.f, 1e-4f);
}

TEST_F(PhysicsScene, ColliderChangesRebuildTheFixture) {
  world.setTriggersOutsideBox2D(false); // a static trigger stays a Box2D sensor
  eng::CircleCollider2D* circle = nullptr;
  engine.build([&] {
    eng::GameObject& o = object("magnet", {});
    o.transform().setLocalScale({2.f, 2.f});
    circle = &o.addComponent<eng::CircleCollider2D>();
  });
  circle->setRadius(1.5f);
  ASSERT_EQ(circle->fixtures().size(), 1u);
  // Radius 1.5 times the object's scale of 2.
  EXPECT_NEAR(circle->fixtures()[0]->GetShape()->m_radius, 3.f, 1e-5f);
  circle->setTrigger(true);
  EXPECT_TRUE(circle->fixtures()[0]->IsSensor());
}

// A static collider made a trigger leaves Box2D for the zones, and comes back made solid.
TEST_F(PhysicsScene, AStaticColliderMadeATriggerLeavesBox2DAndComesBackMadeSolid) {
  eng::CircleCollider2D* circle = nullptr;
  engine.build([&] {
    eng::GameObject& o = object("magnet", {});
    o.transform().setLocalScale({2.f, 2.f});
    circle = &o.addComponent<eng::CircleCollider2D>(1.5f);
  });
  ASSERT_EQ(world.box2d().GetBodyCount(), 1);
  circle->setTrigger(true);
  EXPECT_TRUE(circle->fixtures().empty());
  EXPECT_EQ(world.box2d().GetBodyCount(), 0);
  EXPECT_EQ(world.triggerZoneCount(), 1);
  // Box2D holds no body by now, so this one is the zone: bodyCount includes trigger zones.
  EXPECT_EQ(world.bodyCount(), 1);
  circle->setTrigger(false);
  ASSERT_EQ(circle->fixtures().size(), 1u);
  EXPECT_FALSE(circle->fixtures()[0]->IsSensor());
  EXPECT_NEAR(circle->fixtures()[0]->GetShape()->m_radius, 3.f, 1e-5f);
  EXPECT_EQ(world.triggerZoneCount(), 0);
}

// A coin caught by the magnet becomes a child of the magnet circle, itself part of the
// chicken's body, and is pulled in by its transform. It must stay a collider of its own:
// were it a fixture of the chicken's body it could never touch the chicken.
class PulledCoin : public eng::Behaviour {
public:
  // Reparenting happens inside the contact callback, and the pull starts from the next onFixedStep
  // that sees the flag.
  void onTriggerBegin(eng::Collider2D& other) override {
    if (other.gameObject().compareTag("MagnetRadius")) {
      gameObject().setParent(&other.gameObject());
      pulled = true;
    }
  }
  void onFixedStep(float dt) override {
    if (pulled) {
      const Vec2 target = gameObject().parent()->transform().position();
      // At 5 units per second a step covers 0.1, so from 2.5 away the coin reaches the centre in
      // about 25 of the test's 50 steps.
      transform().setPosition(Vec2::moveTowards(transform().position(), target, 5.f * dt));
    }
  }
  bool pulled = false;
};

TEST_F(PhysicsScene, StaticColliderMovedUnderABodyStaysItsOwnAndMeetsThatBody) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* coin = nullptr;
  world.setGravity({0.f, 0.f});
  engine.build([&] {
    chicken = &ball({0.f, 0.f});
    eng::GameObject& magnet = object("magnet", {0.f, 0.f}, "MagnetRadius", chicken);
    magnet.addComponent<eng::CircleCollider2D>(3.f).setTrigger(true);
    coin = &box({2.5f, 0.f}, {0.5f, 0.5f}, "Moneda", true);
    coin->addComponent<PulledCoin>();
  });
  engine.stepFrames(50);
  EXPECT_EQ(coin->parent(), engine.find("magnet"));
  EXPECT_EQ(collider(*coin).attachedRigidbody(), nullptr);
  // The coin starts inside the magnet's radius of 3 and touches the chicken at about 0.5 + 0.25 =
  // 0.75. It never leaves either, so no end event may appear, and becoming the magnet's child must
  // not repeat the begin.
  EXPECT_EQ(log(*coin).events(), (Lines{"triggerBegin MagnetRadius", "triggerBegin Chicken"}));
  EXPECT_EQ(log(*chicken).events(), (Lines{"triggerBegin Moneda"}));
}

// ---- scale ----

struct ScaleCase {
  const char* name;
  Vec2 groundScale;
  bool holds;
  // Half the ground's scaled height plus the ball's radius: at scale 2 that is 1 + 0.5 = 1.5. Not
  // read when holds is false.
  float restY; // where the ball's centre rests when the ground holds it
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name;
}

class GroundScaleTest : public PhysicsScene, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GroundScaleTest, ColliderSizeFollowsTheLossyScale) {
  const ScaleCase& c = GetParam();
  eng::GameObject* chicken = nullptr;
  engine.build([&] {
    eng::GameObject& holder = object("holder", {});
    holder.transform().setLocalScale(c.groundScale);
    // Passing false keeps the local values, so the holder's scale reaches the box; keeping its
    // place in the world would work against that.
    box({0.f, 0.f}, {8.f, 1.f}, "Suelo").setParent(&holder, false);
    chicken = &ball({0.f, 3.f});
  });
  engine.stepFrames(100);
  if (c.holds) {
    EXPECT_NEAR(chicken->transform().position().y, c.restY, 0.03f);
    EXPECT_EQ(log(*chicken).count("collisionBegin"), 1);
  } else {
    // Two seconds of free fall cover about 19.6, taking the ball from 3 to about -16.6, well past
    // this limit.
    EXPECT_LT(chicken->transform().position().y, -10.f);
    EXPECT_EQ(log(*chicken).count("collisionBegin"), 0);
  }
}

// The flat case shows that one zero axis is enough to leave the ground without effect, even at
// full width.
INSTANTIATE_TEST_SUITE_P(Scales, GroundScaleTest,
                         ::testing::Values(ScaleCase{"unit", {1.f, 1.f}, true, 1.f},
                                           ScaleCase{"double", {2.f, 2.f}, true, 1.5f},
                                           ScaleCase{"zero", {0.f, 0.f}, false, 0.f},
                                           ScaleCase{"flat", {1.f, 0.f}, false, 0.f}),
                         [](const auto& p) { return std::string(p.param.name); });

// The ball starts exactly touching the ground, 0.5 + 0.5 = 1, so contact is made early. Losing the
// fixture to a zero scale must still report collisionEnd, not drop the contact silently.
TEST_F(PhysicsScene, ScaledToZeroDuringAContactEndsItAndComesBackWithItsScale) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* ground = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 1.f});
    ground = &box({0.f, 0.f}, {8.f, 1.f}, "Suelo");
  });
  engine.stepFrames(10);
  ASSERT_EQ(log(*chicken).events(), (std::vector<std::string>{"collisionBegin Suelo"}));
  ground->transform().setLocalScale({0.f, 0.f});
  engine.stepFrames(1);
  EXPECT_EQ(log(*chicken).events(), (std::vector<std::string>{"collisionBegin Suelo", "collisionEnd Suelo"}));
  EXPECT_TRUE(collider(*ground).fixtures().empty());
  ground->transform().setLocalScale({1.f, 1.f});
  // The scale is only looked at during a step, so the fixture is expected back after this one.
  engine.stepFrames(1);
  EXPECT_EQ(collider(*ground).fixtures().size(), 1u);
}

} // namespace
