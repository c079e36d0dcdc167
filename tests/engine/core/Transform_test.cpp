/*
 * Checks how local and world values convert through a parent, what re-parenting keeps, and how
 * angles are reported. The fixture makes a parent and a child; tests set local values and read
 * world ones, or the other way round. The angle table uses an object without a parent, so its
 * world rotation equals its local one.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr float kEps = 1e-4f;

void expectNear(eng::Vec2 a, eng::Vec2 b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
}

struct TransformTest : ::testing::Test {
  eng::Engine engine;
  // The engine is declared above because both objects are created from it and refer into it.
  eng::GameObject& parent = engine.createObject("parent");
  eng::GameObject& child = engine.createObject("child", &parent);
};

TEST_F(TransformTest, WorldValuesComeThroughTheParent) {
  parent.transform().setLocalPosition({10.f, 0.f});
  parent.transform().setLocalRotation(90.f);
  parent.transform().setLocalScale({2.f, 2.f});
  child.transform().setLocalPosition({1.f, 0.f});
  // (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10, 0) to (10, 2).
  expectNear(child.transform().position(), {10.f, 2.f});
  EXPECT_NEAR(child.transform().rotation(), 90.f, kEps);
  expectNear(child.transform().lossyScale(), {2.f, 2.f});
  child.transform().setPosition({10.f, 4.f});
  // The way back: (10, 4) less (10, 0) is (0, 4), turned back to (4, 0), halved to (2, 0).
  expectNear(child.transform().localPosition(), {2.f, 0.f});
}

TEST_F(TransformTest, ReparentingKeepsOrSetsTheWorldPose) {
  parent.transform().setLocalPosition({5.f, 5.f});
  eng::GameObject& other = engine.createObject("other");
  other.transform().setLocalPosition({1.f, 1.f});
  child.transform().setLocalPosition({1.f, 0.f});
  // With true the world position (6, 5) stays, so the local one becomes (5, 4) under a parent at
  // (1, 1).
  child.setParent(&other, true);
  expectNear(child.transform().position(), {6.f, 5.f});
  EXPECT_EQ(parent.childCount(), 0u);
  ASSERT_EQ(other.childCount(), 1u);
  child.setParent(&parent, false);
  expectNear(child.transform().position(), {10.f, 9.f}); // local (5, 4) kept, now under parent
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
  // The child already hangs below the parent, so accepting this would close a loop. Both links
  // must stay as they were.
  parent.setParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(child.parent(), &parent);
}

TEST(TransformAngles, RotationIsReportedInZeroTo360AndQuaternionZIsSinHalfAngle) {
  struct Case {
    float set;
    float shown;
    // Expected from the angle brought within half a turn of zero: -10 is shown as 350 but gives
    // the sine of -5 degrees, about -0.087, where half of 350 would give +0.087.
    float quatZ;
  };
  const Case cases[] = {
      {0.f, 0.f, 0.f},
      {23.07f, 23.07f, std::sin(23.07f * eng::kDegToRad / 2.f)},
      {-10.f, 350.f, std::sin(-5.f * eng::kDegToRad)},
      {370.f, 10.f, std::sin(5.f * eng::kDegToRad)},
      {180.f, 180.f, 1.f},
  };
  eng::Engine engine;
  eng::GameObject& o = engine.createObject("o");
  for (const Case& c : cases) {
    o.transform().setLocalRotation(c.set);
    EXPECT_NEAR(o.transform().rotation(), c.shown, kEps) << c.set;
    EXPECT_NEAR(o.transform().localRotationQuaternionZ(), c.quatZ, kEps) << c.set;
  }
  // 0.2 is about 23.07 degrees: the cannon's upper aim limit reads this way.
  o.transform().setLocalRotation(23.07f);
  EXPECT_NEAR(o.transform().localRotationQuaternionZ(), 0.2f, 1e-3f);
}

} // namespace
