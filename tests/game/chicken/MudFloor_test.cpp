// The world's mud puddle under the chicken as the scene makes it (a ball that grips the ground
// hard): the mud's push carries a chicken at rest out of it, so a flight can always end.
#include "ChickenScene.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::chicken_test {
namespace {

using eng::Vec2;

class MudFloor : public ChickenScene {
protected:
  MudFloor() {
    engine.service<eng::PhysicsWorld>().setGravity({0.f, -9.81f});
    engine.build([&] {
      body->getComponent<eng::CircleCollider2D>()->setRadius(0.47f);
      rigid->setFixedRotation(true); // as the scene makes it: it slides, it never rolls
      normal->friction = 2.2f;       // the first friction level: the chicken stops where it lands
      normal->bounciness = 0.2f;
      rigid->setSharedMaterial(normal);
      world::Placement ground;
      ground.prefab = "ground";
      ground.points = {{-20.f, 0.f}, {20.f, 0.f}};
      world::place(engine, nullptr, ground);
    });
    engine.stepFrames(1);
  }

  void puddle(float x) {
    engine.build([&] {
      world::Placement mud;
      mud.prefab = "mud";
      mud.position = {x, 0.f};
      world::place(engine, nullptr, mud);
    });
    engine.stepFrames(1);
  }

  // Drops the chicken at x, standing still just over the ground, and lets it settle.
  float restFrom(float x, int steps) {
    body->transform().setPosition({x, 0.6f});
    rigid->setVelocity({0.f, 0.f});
    chicken->volando = true;
    physicsStep(steps);
    return body->transform().position().x;
  }
};

TEST_F(MudFloor, OnBareGroundTheChickenStaysWhereItIsPut) {
  EXPECT_NEAR(restFrom(0.f, 100), 0.f, 0.01f);
  EXPECT_TRUE(chicken->enSuelo);
}

// A puddle with no floor of its own, only the trigger: the push alone cannot move a chicken
// the ground holds, and the flight would wait for ever for it to leave the mud.
TEST_F(MudFloor, WithoutItsFloorThePushAloneLeavesTheChickenInTheMud) {
  puddle(0.f);
  eng::GameObject* floor = engine.find("SueloBarro");
  ASSERT_NE(floor, nullptr) << "the puddle's floor";
  engine.destroyImmediate(*floor);
  EXPECT_LT(restFrom(0.f, 100), 1.f);
  EXPECT_TRUE(chicken->enBarro);
}

TEST_F(MudFloor, InMudThePushCarriesItOutOntoTheGroundBeyond) {
  puddle(0.f);
  const float x = restFrom(0.f, 100);
  EXPECT_GT(x, 1.15f) << "out of the puddle's right edge";
  EXPECT_LT(x, 6.f) << "and stopped soon after by the ground's grip";
  EXPECT_LT(rigid->velocity().length(), 0.05f);
  EXPECT_FALSE(chicken->enBarro) << "out of the mud, the flight's stop can be confirmed";
  EXPECT_TRUE(chicken->enSuelo) << "the mud's floor is ground too";
}

} // namespace
} // namespace game::chicken_test
