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

} // namespace
