#include <memory>
#include <ostream>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::PhysicsMaterial2D;
using eng::Vec2;
using physics_test::PhysicsScene;

// A crate sliding on the ground on a frictionless material; then the friction changes, as the
// chicken's friction upgrade does to the material it wears. The contact with the ground is
// already there: it must take the new friction too.
struct RetuneCase {
  const char* name;
  bool swapMaterial; // give the body another material instead of changing the one it has
};
void PrintTo(const RetuneCase& c, std::ostream* os) {
  *os << c.name;
}

class RetuneTest : public PhysicsScene, public ::testing::WithParamInterface<RetuneCase> {};

TEST_P(RetuneTest, NewFrictionReachesTheBodysFixturesAndItsContacts) {
  auto slippery = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.f, 0.f});
  auto rough = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{1.f, 0.f});
  eng::GameObject* crate = nullptr;
  engine.build([&] {
    eng::GameObject& ground = box({0.f, -0.5f}, {100.f, 1.f}, "Suelo");
    collider(ground).setSharedMaterial(rough);
    crate = &object("crate", {0.f, 0.5f}, "Chicken");
    crate->addComponent<eng::Rigidbody2D>().setSharedMaterial(slippery);
    crate->addComponent<eng::BoxCollider2D>(Vec2{1.f, 1.f});
  });
  rb(*crate).setVelocity({4.f, 0.f});
  engine.stepFrames(10);
  ASSERT_NEAR(rb(*crate).velocity().x, 4.f, 1e-3f) << "no friction yet";

  if (GetParam().swapMaterial) {
    rb(*crate).setSharedMaterial(rough);
  } else {
    slippery->friction = 1.f;
  }
  engine.stepFrames(10);
  EXPECT_FLOAT_EQ(collider(*crate).fixtures().at(0)->GetFriction(), 1.f);
  // Friction 1 on friction 1 slows the crate by g per second: about 2 units in 0.2 s.
  EXPECT_NEAR(rb(*crate).velocity().x, 4.f - 9.81f * 0.2f, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Ways, RetuneTest,
                         ::testing::Values(RetuneCase{"change_the_material", false}, RetuneCase{"swap_material", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsScene, ColliderMaterialWinsOverTheBodysAndDefaultIsUsedWithout) {
  auto bouncy = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.1f, 0.9f});
  auto plain = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.7f, 0.f});
  eng::GameObject* chicken = nullptr;
  eng::Collider2D* helmet = nullptr;
  engine.build([&] {
    chicken = &ball({0.f, 0.f});
    rb(*chicken).setSharedMaterial(plain);
    eng::GameObject& h = object("helmet", {0.f, 1.f}, "Untagged", chicken);
    helmet = &h.addComponent<eng::CircleCollider2D>();
    helmet->setSharedMaterial(bouncy);
  });
  const b2Fixture* own = collider(*chicken).fixtures().at(0);
  EXPECT_FLOAT_EQ(own->GetFriction(), 0.7f);
  EXPECT_FLOAT_EQ(helmet->fixtures().at(0)->GetRestitution(), 0.9f);
  rb(*chicken).setSharedMaterial(nullptr);
  EXPECT_FLOAT_EQ(own->GetFriction(), PhysicsMaterial2D{}.friction);
  EXPECT_FLOAT_EQ(helmet->fixtures().at(0)->GetFriction(), 0.1f);
}

} // namespace
