// Background layers: how much of the camera's movement they follow, and the jump by one width
// that keeps a repeated sprite covering the view.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/CtrlParallax.h"

namespace game::testing {
namespace {

class ParallaxScene : public ::testing::Test {
protected:
  // A layer 16 wide (8 wide at a scale of 2) at (3, 2), the camera at (cx, cy).
  CtrlParallax& make(float effect, eng::Vec2 camAt = {0.f, 0.f}) {
    CtrlParallax* p = nullptr;
    engine.build([&] {
      cam = &engine.createObject("Camara");
      cam->transform().setPosition(camAt);
      eng::GameObject& layer = engine.createObject("Colinas");
      layer.transform().setPosition({3.f, 2.f});
      layer.transform().setLocalScale({2.f, 1.f});
      layer.addComponent<eng::SpriteRenderer>("world/farm/hills_near", eng::Vec2{8.f, 4.f});
      p = &layer.addComponent<CtrlParallax>();
      p->cam = cam;
      p->parallaxEffect = effect;
    });
    engine.stepFrames(1);
    return *p;
  }
  eng::Vec2 moveCamera(eng::Vec2 to, const CtrlParallax& p) {
    cam->transform().setPosition(to);
    engine.stepFrames(1);
    return p.transform().position();
  }

  eng::Engine engine;
  eng::GameObject* cam = nullptr;
};

TEST_F(ParallaxScene, TakesItsReferenceAndTheSpriteWidthUnderItsScaleAtStart) {
  const CtrlParallax& p = make(0.5f);
  EXPECT_FLOAT_EQ(p.startPos, 3.f);
  EXPECT_FLOAT_EQ(p.startPosY, 2.f);
  EXPECT_FLOAT_EQ(p.lenght, 16.f);
}

struct FollowCase {
  float effect;
  eng::Vec2 camera;
  eng::Vec2 layer; // where the layer is then
};

class ParallaxFollow : public ParallaxScene, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ParallaxFollow, FollowsItsShareOfTheCameraAcrossAndAHundredthOfItsRiseDownwards) {
  const FollowCase& c = GetParam();
  const CtrlParallax& p = make(c.effect);
  const eng::Vec2 at = moveCamera(c.camera, p);
  EXPECT_NEAR(at.x, c.layer.x, 1e-4f);
  EXPECT_NEAR(at.y, c.layer.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ParallaxFollow,
    ::testing::Values(FollowCase{1.f, {10.f, 0.f}, {13.f, 2.f}},    // moves with the camera
                      FollowCase{1.f, {-40.f, 0.f}, {-37.f, 2.f}},  // also backwards, never jumping
                      FollowCase{0.f, {10.f, 0.f}, {3.f, 2.f}},     // stays in the world
                      FollowCase{0.f, {10.f, 50.f}, {3.f, 1.5f}},   // sinks by a hundredth of the rise
                      FollowCase{0.5f, {10.f, -20.f}, {8.f, 2.2f}}, // half, and rises as the camera dips
                      FollowCase{1.f, {0.f, 300.f}, {3.f, -1.f}}));

TEST_F(ParallaxScene, JumpsOneWidthAheadOnceTheCameraIsMoreThanAWidthPast) {
  // With an effect of 0.5 the camera leaves the layer behind at half its speed: t = cx / 2.
  CtrlParallax& p = make(0.5f);
  moveCamera({37.8f, 0.f}, p); // t = 18.9, not above 3 + 16
  EXPECT_FLOAT_EQ(p.startPos, 3.f);
  moveCamera({38.2f, 0.f}, p); // t = 19.1
  EXPECT_FLOAT_EQ(p.startPos, 19.f);
  // The jump is taken after the move: the next frame shows the layer one width ahead.
  const eng::Vec2 at = moveCamera({38.2f, 0.f}, p);
  EXPECT_NEAR(at.x, 19.f + 19.1f, 1e-4f);
}

TEST_F(ParallaxScene, JumpsBackOneWidthAtATimeWhenTheCameraGoesBack) {
  CtrlParallax& p = make(0.f);
  moveCamera({-26.f, 0.f}, p); // t = -26 < 3 - 16
  EXPECT_FLOAT_EQ(p.startPos, -13.f);
  moveCamera({-26.f, 0.f}, p); // still < -13 - 16? no: -26 > -29
  EXPECT_FLOAT_EQ(p.startPos, -13.f);
  moveCamera({-30.f, 0.f}, p);
  EXPECT_FLOAT_EQ(p.startPos, -29.f);
}

TEST_F(ParallaxScene, AFarFlightKeepsTheLayerWithinOneWidthOfTheCamera) {
  // The camera runs 2 km in steps shorter than a width: the layer keeps up, one jump at a time.
  CtrlParallax& p = make(0.35f);
  for (float cx = 0.f; cx <= 2000.f; cx += 7.f) {
    const eng::Vec2 at = moveCamera({cx, 0.f}, p);
    const float t = cx * (1.f - p.parallaxEffect);
    ASSERT_LE(std::abs(t - p.startPos), p.lenght) << cx;
    ASSERT_LE(std::abs(at.x - cx), 2.f * p.lenght) << cx;
  }
}

} // namespace
} // namespace game::testing
