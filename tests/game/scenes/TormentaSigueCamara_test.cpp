// The storm strip stays over the camera wherever it flies, without being moved on every step.
#include <cmath>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/scenes/TormentaSigueCamara.h"

namespace game::scenes_test {
namespace {

// Steps a small engine scene, a camera and a 120 m wide strip at height 40, and compares three
// positions: the camera's, the strip's transform and the strip's fixture in the physics world. The
// tests set the camera's position by hand and then step the engine, so the step is what has to
// bring the strip along. The objects belong to the engine, and the plain pointers to them are good
// only while it lives.
class StormScene : public ::testing::Test {
protected:
  static constexpr float kWidth = 120.f;

  StormScene() {
    engine.build([&] {
      camera = &engine.createObject("Main Camera");
      camera->addComponent<eng::Camera>();
      storm = &engine.createObject("Tormenta");
      storm->transform().setPosition({0.f, 40.f});
      box = &storm->addComponent<eng::BoxCollider2D>(eng::Vec2{kWidth, 2.f});
      storm->addComponent<TormentaSigueCamara>();
    });
    engine.stepFrames(1);
  }

  // The strip as the physics world holds it.
  [[nodiscard]] float stripX() const { return box->fixtures().at(0)->GetAABB(0).GetCenter().x; }

  eng::Engine engine;
  eng::GameObject* camera = nullptr;
  eng::GameObject* storm = nullptr;
  eng::BoxCollider2D* box = nullptr;
};

struct FlightCase {
  const char* name;
  float metresPerStep; // the camera's speed, either way
};

class StormFollow : public StormScene, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(StormFollow, TheStripCoversTheViewAtEveryStepAndMovesOnlyNowAndThen) {
  const float speed = GetParam().metresPerStep;
  constexpr int kSteps = 500;
  int moves = 0;
  float last = storm->transform().position().x;
  for (int i = 0; i < kSteps; ++i) {
    const eng::Vec2 at = camera->transform().position();
    // The camera climbs 50 m over the 500 steps, yet the strip has to keep its own height.
    camera->transform().setPosition({at.x + speed, at.y + 0.1f});
    engine.step(engine.time().fixedDeltaTime);
    const float x = storm->transform().position().x;
    // An exact compare is enough: a step that leaves the strip alone leaves the very same float.
    moves += x != last ? 1 : 0;
    last = x;
    // A quarter of the strip at most from the camera: the 30 m of a zoomed-out view are inside.
    ASSERT_LE(std::abs(x - camera->transform().position().x), kWidth / 4.f + std::abs(speed)) << "step " << i;
    ASSERT_NEAR(stripX(), x, 1e-3f) << "step " << i;
    ASSERT_FLOAT_EQ(storm->transform().position().y, 40.f);
  }
  // On average one move has to make up between a quarter and half of the width. At 1.5 m a step
  // the camera goes 750 m, so 12 to 26 moves pass; at 0.05 m it goes 25 m, so 0 or 1.
  const float travelled = std::abs(speed) * kSteps;
  EXPECT_LE(moves, static_cast<int>(travelled / (kWidth / 4.f)) + 1);
  EXPECT_GE(moves, static_cast<int>(travelled / (kWidth / 2.f)));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StormFollow,
                         ::testing::Values(FlightCase{"Slow", 0.05f}, FlightCase{"Fast", 1.5f},
                                           FlightCase{"Back", -0.7f}),
                         [](const ::testing::TestParamInfo<FlightCase>& p) { return p.param.name; });

TEST_F(StormScene, AJumpOfTheCameraBringsTheStripAlongOnTheNextStep) {
  // Far more than a quarter of the strip in one go: the strip must land on the camera's x, not
  // creep after it.
  camera->transform().setPosition({5000.f, 0.f});
  engine.step(engine.time().fixedDeltaTime);
  EXPECT_FLOAT_EQ(storm->transform().position().x, 5000.f);
  engine.step(engine.time().fixedDeltaTime);
  EXPECT_NEAR(stripX(), 5000.f, 1e-2f);
}

} // namespace
} // namespace game::scenes_test
