/*
 * Checks the arithmetic that fits a 1280 x 720 reference screen into an output of another size,
 * and the way back. One table pins the scale and viewport for a range of outputs and runs points
 * in both directions. A second table sends a window pixel through the letterbox and then a camera
 * to a world point, and sends that world point back through the same two steps in reverse. An
 * output of no size and a point on a bar have tests of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"

namespace {

using eng::Letterbox;
using eng::Rect;
using eng::Vec2;

// The scale is the smaller of the two ratios: 800 x 600 gives min(800 / 1280, 600 / 720) = 0.625,
// so the picture is 800 x 450 and half of the remaining 150 rows, 75, lies above it.
struct Case {
  const char* name;
  Vec2 output;
  float scale;
  Rect viewport;
};

class LetterboxFit : public ::testing::TestWithParam<Case> {};

TEST_P(LetterboxFit, ShowsTheReferenceScreenAsLargeAsItFitsCentred) {
  const Case& c = GetParam();
  const Letterbox lb = Letterbox::fit(c.output);
  EXPECT_FLOAT_EQ(lb.scale, c.scale);
  EXPECT_EQ(lb.viewport, c.viewport);
  // The reference screen's corners land on the viewport's, and back.
  EXPECT_EQ(lb.toOutput(Vec2{0, 0}), lb.viewport.position());
  const Vec2 corner = lb.toOutput(Vec2{1280, 720});
  EXPECT_NEAR(corner.x, lb.viewport.right(), 1e-3f);
  EXPECT_NEAR(corner.y, lb.viewport.bottom(), 1e-3f);
  const Vec2 back = lb.toReference(lb.toOutput(Vec2{321, 654}));
  EXPECT_NEAR(back.x, 321, 1e-3f);
  EXPECT_NEAR(back.y, 654, 1e-3f);
}

// Half of an odd remainder rounds down: 1283 - 1280 leaves 3, so the offset is 1, and 1280 - 405
// leaves 875, so it is 437. GoogleTest builds the test names from the case names, which must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WindowSizes, LetterboxFit,
                         ::testing::Values(Case{"Reference", {1280, 720}, 1.f, {0, 0, 1280, 720}},
                                           Case{"FullHd", {1920, 1080}, 1.5f, {0, 0, 1920, 1080}},
                                           Case{"HighDensity4k", {3840, 2160}, 3.f, {0, 0, 3840, 2160}},
                                           Case{"FourByThreeBarsAboveAndBelow", {800, 600}, 0.625f, {0, 75, 800, 450}},
                                           Case{"UltrawideBarsOnTheSides", {2560, 1080}, 1.5f, {320, 0, 1920, 1080}},
                                           Case{"PortraitPhone", {720, 1280}, 0.5625f, {0, 437, 720, 405}},
                                           Case{"OddSizeRoundsTheOffsetDown", {1283, 720}, 1.f, {1, 0, 1280, 720}}),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(LetterboxTest, NoOutputDrawsNothingAndMapsToTheOrigin) {
  const Letterbox lb = Letterbox::fit({0, 0});
  EXPECT_EQ(lb.scale, 0.f);
  EXPECT_TRUE(lb.viewport.empty());
  // The scale is 0 here, so the way back cannot simply divide by it.
  EXPECT_EQ(lb.toReference({100, 100}), (Vec2{}));
}

TEST(LetterboxTest, ClickOnABarLiesOutsideTheReferenceScreen) {
  const Letterbox lb = Letterbox::fit({2560, 1080});
  // The left bar is 320 wide and the scale 1.5, so x becomes (100 - 320) / 1.5, about -147; it is
  // not clamped to the edge.
  const Vec2 p = lb.toReference({100, 500});
  EXPECT_LT(p.x, 0.f);
}

// A click in the window, through the letterbox and the camera, lands where the world was drawn.
struct WorldCase {
  Vec2 output;
  Vec2 windowPixel;
  Vec2 world;
};

class WindowToWorld : public ::testing::TestWithParam<WorldCase> {};

TEST_P(WindowToWorld, GoesThroughLetterboxAndCamera) {
  eng::Engine engine;
  eng::Camera* cam = nullptr;
  engine.build([&] {
    auto& o = engine.createObject("Camera");
    o.transform().setPosition({10, 2});
    cam = &o.addComponent<eng::Camera>();
    cam->orthographicSize = 5; // 10 units high, 72 reference pixels per unit
  });
  const Letterbox lb = Letterbox::fit(GetParam().output);
  const Vec2 w = cam->screenToWorld(lb.toReference(GetParam().windowPixel));
  EXPECT_NEAR(w.x, GetParam().world.x, 1e-3f);
  EXPECT_NEAR(w.y, GetParam().world.y, 1e-3f);
  const Vec2 px = lb.toOutput(cam->worldToScreen(GetParam().world));
  EXPECT_NEAR(px.x, GetParam().windowPixel.x, 1e-2f);
  EXPECT_NEAR(px.y, GetParam().windowPixel.y, 1e-2f);
}

// In the third case 108 pixels are 72 x 1.5, one world unit. Window y grows downwards and world y
// upwards, so going 108 right and 108 down from the centre leads from (10, 2) to (11, 1).
INSTANTIATE_TEST_SUITE_P(WindowSizes, WindowToWorld,
                         ::testing::Values(WorldCase{{1280, 720}, {640, 360}, {10, 2}},
                                           WorldCase{{1280, 720}, {0, 0}, {10 - 640.f / 72.f, 7}},
                                           WorldCase{{1920, 1080}, {960 + 108, 540 + 108}, {11, 1}},
                                           WorldCase{{800, 600}, {400, 75}, {10, 7}},
                                           WorldCase{{2560, 1080}, {320, 1080}, {10 - 640.f / 72.f, -3}},
                                           WorldCase{{720, 1280}, {360, 437 + 405}, {10, -3}}));

} // namespace
