#include <ostream>

#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::Vec2;
using physics_test::PhysicsScene;

struct SideCase {
  const char* name;
  float startY;
  float gravityScale; // pulls the ball towards the edge
};
void PrintTo(const SideCase& c, std::ostream* os) {
  *os << c.name;
}

class EdgeSideTest : public PhysicsScene, public ::testing::WithParamInterface<SideCase> {};

// An animal's back is an edge: the chicken must bounce off it whichever side it comes from.
TEST_P(EdgeSideTest, StopsABodyComingFromEitherSide) {
  const SideCase& c = GetParam();
  eng::GameObject* chicken = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, c.startY});
    rb(*chicken).setGravityScale(c.gravityScale);
    eng::GameObject& cow = object("cow", {}, "Vaca");
    cow.addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-3.f, 0.f}, {0.f, 0.f}, {3.f, 0.f}});
  });
  engine.stepFrames(100);
  const float y = chicken->transform().position().y;
  EXPECT_NEAR(std::abs(y), 0.5f, 0.03f) << "resting against the edge";
  EXPECT_GT(y * c.startY, 0.f) << "still on the side it came from";
  EXPECT_EQ(log(*chicken).count("collisionBegin"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeSideTest,
                         ::testing::Values(SideCase{"from_above", 2.f, 1.f}, SideCase{"from_below", -2.f, -1.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsScene, EdgeSegmentsFollowOffsetAndScale) {
  eng::EdgeCollider2D* edge = nullptr;
  engine.build([&] {
    eng::GameObject& o = object("seta", {1.f, 1.f}, "Seta");
    o.transform().setLocalScale({2.f, 2.f});
    edge = &o.addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{0.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}});
    edge->setOffset({0.f, 0.5f});
  });
  // The repeated point makes a zero-length segment, which is left out.
  ASSERT_EQ(edge->fixtures().size(), 2u);
  const auto* first = dynamic_cast<const b2EdgeShape*>(edge->fixtures()[0]->GetShape());
  ASSERT_NE(first, nullptr);
  const b2Body* body = edge->fixtures()[0]->GetBody();
  EXPECT_EQ(body->GetWorldPoint(first->m_vertex1), b2Vec2(1.f, 2.f));
  EXPECT_EQ(body->GetWorldPoint(first->m_vertex2), b2Vec2(3.f, 2.f));
  EXPECT_FALSE(first->m_oneSided);
}

// One-sided, a line lying left to right stops what comes down onto it: from below, and past
// either end under its height, a body goes through untouched; one whose middle is over the line
// is held up, whatever way it moves, and never pushed back. The mirrored line (a
// negative x scale) keeps its solid side up.
struct OneSidedCase {
  const char* name;
  Vec2 from;
  Vec2 velocity;
  float scaleX;
  int frames;
  bool met;
};
void PrintTo(const OneSidedCase& c, std::ostream* os) {
  *os << c.name;
}

class OneSidedEdgeTest : public PhysicsScene, public ::testing::WithParamInterface<OneSidedCase> {};

TEST_P(OneSidedEdgeTest, StopsOnlyWhatComesFromAbove) {
  const OneSidedCase& c = GetParam();
  eng::GameObject* chicken = nullptr;
  eng::EdgeCollider2D* edge = nullptr;
  engine.build([&] {
    chicken = &ball(c.from);
    rb(*chicken).setGravityScale(0.f);
    rb(*chicken).setVelocity(c.velocity);
    eng::GameObject& cow = object("cow", {}, "Vaca");
    cow.transform().setLocalScale({c.scaleX, 1.f});
    edge = &cow.addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-1.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}});
    edge->setOneSided(true);
  });
  engine.stepFrames(c.frames);
  ASSERT_EQ(edge->fixtures().size(), 2u);
  const Vec2 v = rb(*chicken).velocity();
  EXPECT_EQ(log(*chicken).count("collisionBegin"), c.met ? 1 : 0);
  if (!c.met) {
    EXPECT_EQ(v, c.velocity) << "untouched";
    return;
  }
  EXPECT_GE(v.y, -0.05f) << "held up or pushed up";
  EXPECT_GE(v.x, 0.f) << "never pushed back over the end"; // the cases met move right or not at all
}

INSTANTIATE_TEST_SUITE_P(
    Sides, OneSidedEdgeTest,
    ::testing::Values(OneSidedCase{"onto_it", {0.f, 2.f}, {0.f, -3.f}, 1.f, 60, true},
                      OneSidedCase{"onto_it_mirrored", {0.f, 2.f}, {0.f, -3.f}, -1.f, 60, true},
                      OneSidedCase{"onto_the_left_end", {-1.3f, 2.f}, {0.5f, -3.f}, 1.f, 60, true},
                      // 0.6 s up from 2 m below: the ball's top is 0.3 m past the line, its middle not yet.
                      OneSidedCase{"up_through_it", {0.f, -2.f}, {0.f, 3.f}, 1.f, 30, false},
                      OneSidedCase{"up_through_it_mirrored", {0.f, -2.f}, {0.f, 3.f}, -1.f, 30, false},
                      OneSidedCase{"under_the_left_end", {-4.f, -0.1f}, {6.f, 0.f}, 1.f, 60, false},
                      OneSidedCase{"under_the_right_end", {4.f, -0.1f}, {-6.f, 0.f}, 1.f, 60, false},
                      OneSidedCase{"over_the_left_end", {-4.f, 0.1f}, {6.f, 0.f}, 1.f, 60, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsScene, OneSidedEdgeBuildsBox2DsSmoothSegments) {
  eng::EdgeCollider2D* edge = nullptr;
  engine.build([&] {
    edge = &object("cow", {}, "Vaca").addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-1.f, 0.f}, {1.f, 0.f}});
    edge->setOneSided(true);
  });
  ASSERT_EQ(edge->fixtures().size(), 1u);
  const auto* shape = dynamic_cast<const b2EdgeShape*>(edge->fixtures()[0]->GetShape());
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->m_oneSided);
  edge->setOneSided(false);
  ASSERT_EQ(edge->fixtures().size(), 1u);
  const auto* rebuilt = dynamic_cast<const b2EdgeShape*>(edge->fixtures()[0]->GetShape());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FALSE(rebuilt->m_oneSided) << "rebuilt two-sided";
}

} // namespace
