/*
 * Checks which contact callbacks two colliders' objects receive, and with what data, when they
 * meet, stay together and part. Tests build a small scene, run frames, and read the logs that the
 * objects' ContactLog behaviours keep of their callbacks. A log can also react from inside a
 * callback, which is how colliders and objects are switched off or destroyed in the middle of a
 * step. Triggers, solid collisions and pairs that end because one side leaves the world are
 * covered in turn.
 */
#include <ostream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::Vec2;
using physics_test::ContactLog;
using physics_test::PhysicsScene;
using Lines = std::vector<std::string>;

// Stays come on every step strictly between the begin and the end of the pair.
void expectStayOnEveryStepBetween(const ContactLog& log) {
  // A failed ASSERT leaves just this helper, not the test that called it.
  const auto* begin = log.first("triggerBegin");
  const auto* end = log.first("triggerEnd");
  ASSERT_NE(begin, nullptr);
  ASSERT_NE(end, nullptr);
  std::vector<int> stays;
  for (const auto& e : log.entries) {
    if (e.what == "triggerStay") {
      stays.push_back(e.step);
    }
  }
  // With a begin at step 10 and an end at step 14 there must be three stays, at 11, 12 and 13.
  ASSERT_EQ(static_cast<int>(stays.size()), end->step - begin->step - 1);
  for (std::size_t i = 0; i < stays.size(); ++i) {
    EXPECT_EQ(stays[i], begin->step + 1 + static_cast<int>(i));
  }
}

// ---- triggers ----

struct TriggerCase {
  const char* name;
  bool byChild; // the touching collider is the magnet circle on a child of the body
};
void PrintTo(const TriggerCase& c, std::ostream* os) {
  *os << c.name;
}

class TriggerTest : public PhysicsScene, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, BeginStayEndReachBothObjectsWithTheOtherTag) {
  const bool byChild = GetParam().byChild;
  eng::GameObject* chicken = nullptr;
  eng::GameObject* magnet = nullptr;
  eng::GameObject* coin = nullptr;
  // Without gravity the ball keeps to its line, so its height decides which collider meets the
  // coin.
  world.setGravity({0.f, 0.f});
  engine.build([&] {
    chicken = &ball({-3.f, 0.f});
    // The magnet is a child of the chicken and moves with it, but has its own tag and its own log.
    magnet = &object("magnet", {-3.f, 0.f}, "MagnetRadius", chicken);
    magnet->addComponent<eng::CircleCollider2D>(2.f).setTrigger(true);
    magnet->addComponent<ContactLog>();
    // The magnet reaches the coin up there; the chicken's own circle passes below it.
    coin = &box({0.f, byChild ? 2.f : 0.f}, {1.f, 1.f}, "Moneda", true);
  });
  if (!byChild) {
    // Otherwise the magnet's larger circle would meet the coin as well, and the coin would hear
    // two tags.
    magnet->setActive(false);
  }
  rb(*chicken).setVelocity({5.f, 0.f});
  // At 5 units per second, 100 frames carry the ball about 8.3 units, from -3 to about 5.3: in,
  // through and out of the coin.
  engine.stepFrames(100);

  // The log to read is that of the object holding the touching collider, even where the body
  // belongs to its parent.
  const ContactLog& toucher = log(byChild ? *magnet : *chicken);
  const std::string toucherTag = byChild ? "MagnetRadius" : "Chicken";
  EXPECT_EQ(toucher.events(), (Lines{"triggerBegin Moneda", "triggerEnd Moneda"}));
  EXPECT_EQ(log(*coin).events(), (Lines{"triggerBegin " + toucherTag, "triggerEnd " + toucherTag}));
  expectStayOnEveryStepBetween(toucher);
  expectStayOnEveryStepBetween(log(*coin));
  if (byChild) {
    EXPECT_TRUE(log(*chicken).entries.empty()) << "the body's object hears only its own colliders";
  }
  EXPECT_GT(chicken->transform().position().x, 4.f) << "a trigger does not stop anything";
}

INSTANTIATE_TEST_SUITE_P(Colliders, TriggerTest,
                         ::testing::Values(TriggerCase{"own_collider", false}, TriggerCase{"child_of_body", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- collisions ----

struct BounceCase {
  const char* name;
  float bounciness;
  float minUp; // the vertical velocity reported at the begin lies in [minUp, maxUp]
  float maxUp;
};
void PrintTo(const BounceCase& c, std::ostream* os) {
  *os << c.name;
}

class CollisionTest : public PhysicsScene, public ::testing::WithParamInterface<BounceCase> {};

// The ball hits the ground at about 6.3 units per second. What the begin reports is the
// velocity after Box2D resolved the impact: upwards for a bouncy ball, about zero otherwise,
// never the downward speed it came in with.
TEST_P(CollisionTest, BeginReportsTagsNormalPointAndTheVelocityAfterTheImpact) {
  const BounceCase& c = GetParam();
  eng::GameObject* chicken = nullptr;
  eng::GameObject* ground = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 2.5f});
    collider(*chicken).setSharedMaterial(
        std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{0.4f, c.bounciness}));
    // Centred at -0.5 and 1 high, so its top lies at y = 0, where the contact point is expected.
    ground = &box({0.f, -0.5f}, {20.f, 1.f}, "Suelo");
  });
  engine.stepFrames(60);

  // The first begin is taken because a bouncing ball may land more than once in 60 frames.
  const auto* hit = log(*chicken).first("collisionBegin");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->otherTag, "Suelo");
  EXPECT_EQ(hit->collision.otherObject, ground);
  EXPECT_EQ(hit->collision.collider, &collider(*chicken));
  // The ground has a collider but no rigidbody of its own.
  EXPECT_EQ(hit->collision.otherRigidbody, nullptr);
  EXPECT_GE(hit->collision.velocity.y, c.minUp);
  EXPECT_LE(hit->collision.velocity.y, c.maxUp);
  EXPECT_NEAR(hit->collision.normal.x, 0.f, 1e-4f);
  EXPECT_NEAR(hit->collision.normal.y, 1.f, 1e-4f) << "from the ground towards the ball";
  EXPECT_NEAR(hit->collision.point.y, 0.f, 0.05f);

  // The ground's view of the same impact: same step, the ball as the other side, and the normal
  // turned round.
  const auto* seen = log(*ground).first("collisionBegin");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->otherTag, "Chicken");
  EXPECT_EQ(seen->step, hit->step);
  EXPECT_EQ(seen->collision.otherRigidbody, &rb(*chicken));
  EXPECT_NEAR(seen->collision.normal.y, -1.f, 1e-4f);
  EXPECT_EQ(seen->collision.velocity, (Vec2{})) << "a static collider does not move";
  // For the ground the ball's velocity counts with its sign turned: a ball leaving at 5 gives -5.
  EXPECT_NEAR(seen->collision.relativeVelocity.y, -hit->collision.velocity.y, 1e-5f);
}

// A bounciness of 0.8 turns 6.3 into about 5, within 4 to 6. With 0 hardly any speed is left, and
// the range around zero allows for small errors.
INSTANTIATE_TEST_SUITE_P(Materials, CollisionTest,
                         ::testing::Values(BounceCase{"bouncy", 0.8f, 4.f, 6.f}, BounceCase{"dull", 0.f, -0.5f, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsScene, CollisionEndsWhenTheBodyLeaves) {
  eng::GameObject* chicken = nullptr;
  engine.build([&] {
    // Starts just above the ground, so that it lands within the first five frames.
    chicken = &ball({0.f, 0.55f});
    box({0.f, -0.5f}, {20.f, 1.f}, "Suelo");
  });
  engine.stepFrames(5);
  rb(*chicken).setVelocity({0.f, 8.f});
  engine.stepFrames(5);
  EXPECT_EQ(log(*chicken).events(), (Lines{"collisionBegin Suelo", "collisionEnd Suelo"}));
  // The query must agree with the callbacks: once the end is reported, the pair no longer counts
  // as touching.
  EXPECT_FALSE(collider(*chicken).isTouching(*engine.findWithTag("Suelo")->getComponent<eng::Collider2D>()));
}

// A ball at the bottom of a V touches both of its segments: two Box2D contacts, one pair.
TEST_F(PhysicsScene, OneBeginAndOneEndPerPairOfCollidersWhateverTheirFixtures) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* ground = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 3.f});
    ground = &object("ground", {}, "Suelo");
    ground->addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-2.f, 1.f}, {0.f, 0.f}, {2.f, 1.f}});
    ground->addComponent<ContactLog>();
  });
  engine.stepFrames(100);
  int touching = 0;
  // Asks Box2D itself whether there are two contacts; with just one, the checks below would say
  // nothing about merging them. Its list also holds contacts whose bounds overlap without
  // touching, hence IsTouching.
  for (const b2Contact* k = world.box2d().GetContactList(); k != nullptr; k = k->GetNext()) {
    touching += k->IsTouching() ? 1 : 0;
  }
  ASSERT_EQ(touching, 2) << "the ball should rest on both segments";
  // No end may show up while the ball settles, even if one of the two contacts comes or goes.
  EXPECT_EQ(log(*chicken).events(), (Lines{"collisionBegin Suelo"}));
  rb(*chicken).setVelocity({0.f, 10.f});
  engine.stepFrames(5);
  EXPECT_EQ(log(*chicken).events(), (Lines{"collisionBegin Suelo", "collisionEnd Suelo"}));
  EXPECT_EQ(log(*ground).events(), (Lines{"collisionBegin Chicken", "collisionEnd Chicken"}));
}

// ---- a pair that stops because one side leaves the world ----

enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyImmediate, DisableInsideBegin };

struct LeaveCase {
  const char* name;
  // True puts the chicken inside a large trigger, false on solid ground.
  bool trigger;
  Leave how;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

class LeaveTest : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

// The chicken must hear one begin and one end however the other side goes, and no stay after that
// end.
TEST_P(LeaveTest, SurvivorHearsTheEndOnce) {
  const LeaveCase& c = GetParam();
  const std::string tag = c.trigger ? "Barro" : "Suelo";
  eng::GameObject* chicken = nullptr;
  eng::GameObject* other = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 0.55f});
    other = c.trigger ? &box({0.f, 0.f}, {4.f, 4.f}, tag, true) : &box({0.f, -0.5f}, {20.f, 1.f}, tag);
  });
  if (c.trigger) {
    // Without gravity the chicken stays inside the trigger, so the end can only come from the
    // other side leaving. On the ground, gravity is what keeps the two in touch.
    rb(*chicken).setGravityScale(0.f);
  }
  // For the cases that leave inside the begin it runs from the chicken's callback, for the rest
  // between two frames.
  auto leave = [&] {
    switch (c.how) {
    case Leave::DisableCollider:
    case Leave::DisableInsideBegin:
      collider(*other).setEnabled(false);
      break;
    case Leave::DeactivateObject:
      other->setActive(false);
      break;
    case Leave::DestroyObject:
      other->destroy();
      break;
    case Leave::DestroyImmediate:
      engine.destroyImmediate(*other);
      break;
    }
  };
  if (c.how == Leave::DisableInsideBegin) {
    // As the chicken does with a coin: the other's collider goes inside the begin callback.
    log(*chicken).react = [&](const ContactLog::Entry& e) {
      // Matches both triggerBegin and collisionBegin, so one reaction serves both kinds.
      if (e.what.ends_with("Begin")) {
        leave();
      }
    };
  }
  engine.stepFrames(5);
  const std::string kind = c.trigger ? "trigger" : "collision";
  ASSERT_EQ(log(*chicken).count(kind + "Begin"), 1);
  // When the leaving happens inside the begin, it is already done by now.
  if (c.how != Leave::DisableInsideBegin) {
    leave();
  }
  engine.stepFrames(20);
  EXPECT_EQ(log(*chicken).events(), (Lines{kind + "Begin " + tag, kind + "End " + tag}));
  const auto* end = log(*chicken).first(kind + "End");
  // The lines from events() hold no stays, so these are looked for in the full list of entries.
  for (const auto& e : log(*chicken).entries) {
    EXPECT_FALSE(e.what == "triggerStay" && e.step > end->step) << "a stay after the end";
  }
  // After a destruction the pointer to the other object must not be followed.
  if (c.how != Leave::DestroyObject && c.how != Leave::DestroyImmediate) { // gone from memory
    EXPECT_FALSE(collider(*chicken).isTouching(collider(*other)));
  }
  // The ground's top was at 0, so a centre below it means the chicken is falling through. The
  // trigger cases have no gravity and would not move.
  if (!c.trigger) {
    EXPECT_LT(chicken->transform().position().y, 0.f) << "nothing holds the chicken up any more";
  }
}

// The same five ways to leave, once for a trigger and once for the ground.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"trigger_collider_disabled", true, Leave::DisableCollider},
                                           LeaveCase{"trigger_object_deactivated", true, Leave::DeactivateObject},
                                           LeaveCase{"trigger_object_destroyed", true, Leave::DestroyObject},
                                           LeaveCase{"trigger_destroyed_at_once", true, Leave::DestroyImmediate},
                                           LeaveCase{"trigger_disabled_inside_begin", true, Leave::DisableInsideBegin},
                                           LeaveCase{"ground_collider_disabled", false, Leave::DisableCollider},
                                           LeaveCase{"ground_object_deactivated", false, Leave::DeactivateObject},
                                           LeaveCase{"ground_object_destroyed", false, Leave::DestroyObject},
                                           LeaveCase{"ground_destroyed_at_once", false, Leave::DestroyImmediate},
                                           LeaveCase{"ground_disabled_inside_begin", false, Leave::DisableInsideBegin}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsScene, ColliderDisabledInsideBeginStillGivesItsObjectTheBegin) {
  // The coin hears the chicken even though the chicken has already switched the coin off.
  eng::GameObject* chicken = nullptr;
  eng::GameObject* coin = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 0.f});
    // They overlap from the start and nothing pulls them apart, so the end can come only from the
    // coin being switched off.
    rb(*chicken).setGravityScale(0.f);
    coin = &box({0.f, 0.f}, {1.f, 1.f}, "Moneda", true);
  });
  // Given to both sides, so the test does not depend on who is told first: the other must still
  // get its begin although the coin's collider is already off.
  auto pick = [&](const ContactLog::Entry& e) {
    if (e.what == "triggerBegin") {
      collider(*coin).setEnabled(false);
    }
  };
  log(*chicken).react = pick;
  log(*coin).react = pick;
  engine.stepFrames(3);
  EXPECT_EQ(log(*chicken).events(), (Lines{"triggerBegin Moneda", "triggerEnd Moneda"}));
  EXPECT_EQ(log(*coin).events(), (Lines{"triggerBegin Chicken", "triggerEnd Chicken"}));
}

TEST_F(PhysicsScene, CallbacksMayDestroyAndDeactivateBothSides) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* bomb = nullptr;
  ContactLog* late = nullptr; // a second behaviour of the chicken, after the one that reacts
  engine.build([&] {
    chicken = &ball({0.f, 1.f});
    late = &chicken->addComponent<ContactLog>();
    bomb = &box({0.f, 0.f}, {1.f, 1.f}, "Bomba");
    box({0.f, -0.5f}, {20.f, 1.f}, "Suelo");
  });
  // Whichever side hears the bomb first blows both up: nobody else may hear of it then. The
  // chicken's memory goes at the end of the frame, so the counts live out here.
  int begins = 0;
  int lateEntries = 0;
  auto blast = [&](const ContactLog::Entry& e) {
    if (e.what == "collisionBegin") {
      ++begins;
      // Runs inside the chicken's or the bomb's own callback, so the engine must cope with either
      // side of the pair leaving while it is still telling them.
      engine.destroyImmediate(*chicken);
      bomb->setActive(false);
    }
  };
  log(*chicken).react = blast;
  log(*bomb).react = blast;
  late->react = [&](const ContactLog::Entry&) { ++lateEntries; };
  engine.stepFrames(30);
  EXPECT_EQ(begins, 1);
  // The second log sits on the chicken, which is destroyed by the time its turn would come, so it
  // must stay silent.
  EXPECT_EQ(lateEntries, 0);
  // Two outcomes are allowed. If the bomb was told first, its log holds that one begin; if the
  // chicken was, the log is empty. No end may follow in either case.
  EXPECT_EQ(log(*bomb).events(),
            (std::vector<std::string>(begins == 1 && log(*bomb).entries.size() == 1 ? Lines{"collisionBegin Chicken"}
                                                                                    : Lines{})));
  EXPECT_EQ(world.bodyCount(), 1) << "only the ground is left";
  // Shown again, the bomb must get a body back, making two with the ground; the chicken is gone
  // and adds none.
  bomb->setActive(true);
  engine.stepFrames(5);
  EXPECT_EQ(world.bodyCount(), 2);
}

} // namespace
