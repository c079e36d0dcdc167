/*
 * Checks how a Camera maps between screen pixels and world units, which camera the RenderSystem
 * treats as the main one, and how a camera follows a target. The expected numbers rest on a 1280
 * by 720 screen with its origin at the top left. Follow tests set the target and its position
 * first, then step the engine, since the camera moves during frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

using eng::Vec2;

class CameraTest : public ::testing::Test {
protected:
  CameraTest() {
    engine.build([&] {
      target = &engine.createObject("Chicken");
      auto& o = engine.createObject("Main Camera");
      cam = &o.addComponent<eng::Camera>();
    });
  }
  eng::Engine engine;
  eng::Camera* cam = nullptr;
  eng::GameObject* target = nullptr;
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  for (float size : {2.f, 5.f, 12.5f}) {
    cam->orthographicSize = size;
    // With size 5 the view is 10 units high, so a unit takes 720 / 10 = 72 pixels and the width is
    // about 17.8 units.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 720.f / (2.f * size));
    EXPECT_FLOAT_EQ(cam->viewSize().y, 2.f * size);
    EXPECT_FLOAT_EQ(cam->viewSize().x, 2.f * size * 16.f / 9.f);
    const Vec2 top = cam->screenToWorld({640, 0});
    EXPECT_FLOAT_EQ(top.y, size); // y grows up in the world, down on the screen
  }
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  cam->transform().setPosition({-3, 4});
  cam->orthographicSize = 7;
  // The corners and an uneven point are used; at size 7 the pixel (1280, 720) lies at about (9.44,
  // -3) in the world.
  for (Vec2 p : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{12.5f, 700}}) {
    const Vec2 back = cam->worldToScreen(cam->screenToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  EXPECT_EQ(cam->worldToScreen({-3, 4}), (Vec2{640, 360}));
}

TEST_F(CameraTest, FirstCameraEnabledIsTheMainOne) {
  auto& render = engine.service<eng::RenderSystem>();
  EXPECT_EQ(render.mainCamera(), cam);
  eng::Camera* second = nullptr;
  engine.build([&] { second = &engine.createObject("Other").addComponent<eng::Camera>(); });
  EXPECT_EQ(render.mainCamera(), cam);
  // Deactivating the main camera must pass the role on at once, without a frame in between.
  cam->gameObject().setActive(false);
  EXPECT_EQ(render.mainCamera(), second);
  EXPECT_EQ(render.screenToWorld({640, 360}), second->transform().position());
}

TEST_F(CameraTest, FollowSnapsWithoutSmoothing) {
  cam->followTarget = target;
  cam->followOffset = {2, 1};
  target->transform().setPosition({30, -4});
  engine.stepFrames(1);
  EXPECT_EQ(cam->transform().position(), (Vec2{32, -3}));
}

TEST_F(CameraTest, SmoothFollowIsTheSameAtAnyFrameRate) {
  cam->followTarget = target;
  cam->followSmoothing = 3.f;
  target->transform().setPosition({10, 0});
  engine.stepSeconds(0.5f);
  const float at60 = cam->transform().position().x;
  EXPECT_GT(at60, 5.f);
  EXPECT_LT(at60, 10.f);

  eng::Engine slow;
  eng::Camera* c2 = nullptr;
  eng::GameObject* t2 = nullptr;
  slow.time().targetFrameRate = 20;
  slow.build([&] {
    t2 = &slow.createObject("Chicken");
    c2 = &slow.createObject("Camera").addComponent<eng::Camera>();
  });
  c2->followTarget = t2;
  c2->followSmoothing = 3.f;
  t2->transform().setPosition({10, 0});
  slow.stepSeconds(0.5f);
  // Half a second is 10 frames here against 30 at 60 per second. Closing 3 * dt of the gap per
  // frame would end near 8.03 here and 7.85 there, too far apart for this tolerance.
  EXPECT_NEAR(c2->transform().position().x, at60, 0.05f);
}

TEST_F(CameraTest, PauseStopsTheFollow) {
  cam->followTarget = target;
  cam->followSmoothing = 3.f;
  target->transform().setPosition({10, 0});
  engine.time().timeScale = 0.f;
  // Frames still run while the time scale is zero, so the camera must stay put by itself.
  engine.stepFrames(10);
  EXPECT_EQ(cam->transform().position(), (Vec2{0, 0}));
}

TEST_F(CameraTest, DestroyedTargetIsLetGo) {
  cam->followTarget = target;
  target->transform().setPosition({5, 5});
  engine.stepFrames(1);
  target->destroy();
  // The camera still names the target when it is destroyed; it must drop it and rest at the last
  // place.
  engine.stepFrames(2);
  EXPECT_EQ(cam->transform().position(), (Vec2{5, 5}));
}

} // namespace
