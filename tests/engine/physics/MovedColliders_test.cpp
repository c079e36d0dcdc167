// The physics world looks only under the transforms written since the last step. Whatever way
// game code moves an object, every collider under it must still reach its new place, and a
// collider that nothing moved must be left alone.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

// A static box two levels under a root: root -> arm -> box.
struct Chain {
  eng::GameObject* root = nullptr;
  eng::GameObject* arm = nullptr;
  eng::GameObject* box = nullptr;
  eng::GameObject* elsewhere = nullptr; // a root far away, with nothing under it
};

struct MoveCase {
  std::string name;
  std::function<void(Chain&)> move;
  eng::Vec2 boxCentre; // where the box's fixture must be after the next step
  float boxHalfWidth;
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class MovedColliderTest : public PhysicsScene, public ::testing::WithParamInterface<MoveCase> {
protected:
  Chain build() {
    Chain c;
    engine.build([&] {
      c.root = &object("root", {0.f, 0.f});
      c.arm = &object("arm", {0.f, 0.f}, "Untagged", c.root);
      c.arm->transform().setLocalPosition({1.f, 0.f});
      c.box = &object("box", {0.f, 0.f}, "Untagged", c.arm);
      c.box->transform().setLocalPosition({1.f, 0.f});
      c.box->addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 1.f});
      c.elsewhere = &object("elsewhere", {100.f, 50.f});
    });
    engine.stepFrames(2);
    return c;
  }
  static b2AABB boxOf(eng::GameObject& box) {
    const eng::Collider2D& c = collider(box);
    EXPECT_EQ(c.fixtures().size(), 1u);
    return c.fixtures().at(0)->GetAABB(0);
  }
};

TEST_P(MovedColliderTest, TheBoxUnderTheMovedObjectIsWhereItsTransformSays) {
  Chain chain = build();
  const b2AABB before = boxOf(*chain.box);
  ASSERT_NEAR(before.GetCenter().x, 2.f, 1e-4f);
  GetParam().move(chain);
  engine.stepFrames(1);
  const b2AABB after = boxOf(*chain.box);
  EXPECT_NEAR(after.GetCenter().x, GetParam().boxCentre.x, 1e-3f);
  EXPECT_NEAR(after.GetCenter().y, GetParam().boxCentre.y, 1e-3f);
  // The fixture's AABB carries Box2D's polygon skin on each side.
  EXPECT_NEAR(after.GetExtents().x, GetParam().boxHalfWidth + b2_polygonRadius, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MovedColliderTest,
    ::testing::Values(
        MoveCase{"RootSetPosition",
                 [](Chain& c) {
                   c.root->transform().setPosition({10.f, 5.f});
                 },
                 {12.f, 5.f},
                 0.5f},
        MoveCase{"ArmSetLocalPosition",
                 [](Chain& c) {
                   c.arm->transform().setLocalPosition({0.f, 3.f});
                 },
                 {1.f, 3.f},
                 0.5f},
        MoveCase{"RootRotated", [](Chain& c) { c.root->transform().rotateZ(90.f); }, {0.f, 2.f}, 0.5f},
        MoveCase{"RootTranslated",
                 [](Chain& c) {
                   c.root->transform().translate({0.f, -4.f});
                 },
                 {2.f, -4.f},
                 0.5f},
        MoveCase{"ArmScaled",
                 [](Chain& c) {
                   c.arm->transform().setLocalScale({2.f, 2.f});
                 },
                 {3.f, 0.f},
                 1.f},
        MoveCase{"ArmSetWorldRotation", [](Chain& c) { c.arm->transform().setRotation(180.f); }, {0.f, 0.f}, 0.5f},
        // A new parent moves the box though no transform of the chain is written.
        MoveCase{
            "ArmGivenANewParentAsItIs", [](Chain& c) { c.arm->setParent(c.elsewhere, false); }, {102.f, 50.f}, 0.5f},
        MoveCase{
            "BoxGivenANewParentKeepingItsPlace", [](Chain& c) { c.box->setParent(c.elsewhere); }, {2.f, 0.f}, 0.5f},
        MoveCase{"NothingMoved", [](Chain&) {}, {2.f, 0.f}, 0.5f}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return p.param.name; });

// The same transform written many times, or both a parent and its child written, before a
// step: the box still ends up where the last write puts it.
TEST_F(MovedColliderTest, ManyWritesBeforeAStepLeaveTheBoxAtTheLastOne) {
  Chain chain = build();
  for (int i = 0; i < 5; ++i) {
    chain.root->transform().setPosition({static_cast<float>(i), 0.f});
    chain.box->transform().setLocalPosition({0.f, static_cast<float>(i)});
  }
  engine.stepFrames(1);
  EXPECT_NEAR(boxOf(*chain.box).GetCenter().x, 5.f, 1e-4f);
  EXPECT_NEAR(boxOf(*chain.box).GetCenter().y, 4.f, 1e-4f);
}

// An object written and then destroyed before the next step leaves nothing dangling behind.
TEST_F(MovedColliderTest, AnObjectMovedThenDestroyedBeforeTheStepIsForgotten) {
  Chain chain = build();
  chain.arm->transform().setLocalPosition({5.f, 5.f});
  chain.root->destroy();
  chain.elsewhere->transform().setPosition({0.f, 0.f});
  engine.stepFrames(1); // the root goes at the end of this frame, after its step
  chain.elsewhere->transform().setPosition({1.f, 1.f});
  engine.stepFrames(2);
  EXPECT_EQ(world.bodyCount(), 0);
  EXPECT_EQ(engine.find("box"), nullptr);
}

// A static collider moved onto a resting ball by game code meets it on the next step, as when
// every collider was looked at on every step.
TEST_F(PhysicsScene, AStaticTriggerMovedOntoABodyMeetsItOnTheNextStep) {
  eng::GameObject* chicken = nullptr;
  eng::GameObject* zone = nullptr;
  world.setGravity({0.f, 0.f});
  engine.build([&] {
    chicken = &ball({0.f, 0.f});
    eng::GameObject& holder = object("holder", {50.f, 0.f});
    zone = &box({50.f, 0.f}, {1.f, 1.f}, "Zona", true);
    zone->setParent(&holder);
  });
  engine.stepFrames(3);
  ASSERT_TRUE(log(*chicken).events().empty());
  zone->parent()->transform().setPosition({0.f, 0.f});
  engine.stepFrames(1);
  EXPECT_EQ(log(*chicken).events(), (Lines{"triggerBegin Zona"}));
  const ContactLog::Entry* met = log(*chicken).first("triggerBegin");
  ASSERT_NE(met, nullptr);
  EXPECT_EQ(met->step, 4);
}

// Moves are followed only into subtrees that hold colliders or bodies, so each object keeps
// count of those below it through every change of parent, of activity and of destruction.
TEST_F(MovedColliderTest, AColliderFollowsWhicheverParentItIsGivenThroughRemovalsAndReturns) {
  Chain chain = build();
  eng::GameObject& far = object("far", {-40.f, 0.f});
  chain.arm->setParent(chain.elsewhere, false); // the box now sits at (102, 50)
  engine.stepFrames(1);
  chain.root->transform().setPosition({7.f, 7.f});
  chain.elsewhere->transform().setPosition({0.f, 0.f});
  engine.stepFrames(1);
  EXPECT_NEAR(boxOf(*chain.box).GetCenter().x, 2.f, 1e-4f) << "it follows its new parent";
  EXPECT_EQ(chain.root->physicsBelow, 0);
  EXPECT_EQ(chain.elsewhere->physicsBelow, 1);
  // Out of the world and back: the count goes and comes with it.
  chain.box->setActive(false);
  EXPECT_EQ(chain.elsewhere->physicsBelow, 0);
  chain.box->setActive(true);
  chain.arm->setParent(&far, false);
  EXPECT_EQ(chain.elsewhere->physicsBelow, 0);
  EXPECT_EQ(far.physicsBelow, 1);
  far.transform().setPosition({-30.f, 0.f});
  engine.stepFrames(1);
  EXPECT_NEAR(boxOf(*chain.box).GetCenter().x, -28.f, 1e-4f);
  chain.box->destroy();
  engine.stepFrames(1);
  EXPECT_EQ(far.physicsBelow, 0);
  EXPECT_EQ(chain.arm->physicsBelow, 0);
}

} // namespace
} // namespace physics_test
