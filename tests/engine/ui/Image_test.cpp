/*
 * Checks how much of an image is shown at a given fill amount, first as plain geometry and then as
 * what reaches the drawing back end. The geometry is in fractions of a unit square with y pointing
 * down, and needs no engine. The drawing tests build a canvas with one image and render it into a
 * NullDraw, whose recorded calls they search for the sprite.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using eng::FillMethod;
using eng::Image;
using eng::Vec2;

// Each three points make a triangle, whose area is half the cross product of two sides. The
// absolute value makes the winding irrelevant, so fills turning either way can be measured alike.
float area(const std::vector<Vec2>& tris) {
  float a = 0.f;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vec2 u = tris[i + 1] - tris[i];
    const Vec2 v = tris[i + 2] - tris[i];
    a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
  }
  return a;
}

TEST(ImageTest, FillAmountIsClamped) {
  Image img;
  // NaN needs its own row: comparisons with it are false, so a plain clamp could let it through.
  // It must come out as 0.
  for (auto [set, expected] : {std::pair{0.25f, 0.25f}, {-1.f, 0.f}, {7.f, 1.f}, {std::nanf(""), 0.f}}) {
    img.setFillAmount(set);
    EXPECT_FLOAT_EQ(img.fillAmount(), expected) << set;
  }
}

TEST(ImageTest, LinearFillsKeepTheRightPart) {
  EXPECT_EQ(Image::linearFill(FillMethod::Horizontal, false, 0.3f), (eng::Rect{0, 0, 0.3f, 1}));
  // A fill from the far side starts at 1 - 0.25 = 0.75. With y pointing down, the same sum puts a
  // bottom-up fill at y 0.75.
  EXPECT_EQ(Image::linearFill(FillMethod::Horizontal, true, 0.25f), (eng::Rect{0.75f, 0, 0.25f, 1}));
  EXPECT_EQ(Image::linearFill(FillMethod::Vertical, false, 0.25f), (eng::Rect{0, 0.75f, 1, 0.25f})); // bottom up
  EXPECT_EQ(Image::linearFill(FillMethod::Vertical, true, 0.25f), (eng::Rect{0, 0, 1, 0.25f}));
  EXPECT_EQ(Image::linearFill(FillMethod::Horizontal, false, 2.f), (eng::Rect{0, 0, 1, 1}));
}

TEST(ImageTest, RadialFillSweepsItsShareOfAFullTurn) {
  // The hand turns amount x 360 degrees; at each eighth of a turn it has covered that share of the square.
  for (float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.875f, 1.f}) {
    for (bool ccw : {false, true}) {
      EXPECT_NEAR(area(Image::radialFill(ccw, amount)), amount, 1e-4f) << amount << " ccw " << ccw;
    }
  }
  for (float amount : {0.1f, 0.3f, 0.6f, 0.95f}) {
    const auto tris = Image::radialFill(false, amount);
    ASSERT_FALSE(tris.empty());
    // The last point of the last triangle is taken as the tip of the hand, measured from the
    // square's centre.
    const Vec2 hand = tris.back() - Vec2{0.5f, 0.5f};
    // With x first and y negated, the angle runs clockwise from straight up. atan2 gives negative
    // angles on the left half: an amount of 0.6 comes out as -144, and adding 360 makes it 216.
    float degrees = std::atan2(hand.x, -hand.y) * eng::kRadToDeg;
    if (degrees < 0.f) {
      degrees += 360.f;
    }
    EXPECT_NEAR(degrees, amount * 360.f, 1e-2f) << amount;
  }
}

TEST(ImageTest, RadialFillStartsAtTwelveAndTurnsClockwise) {
  // A quarter: the top-right quarter of the square, nothing on the left half.
  for (Vec2 p : Image::radialFill(false, 0.25f)) {
    EXPECT_GE(p.x, 0.5f - 1e-5f);
    EXPECT_LE(p.y, 0.5f + 1e-5f);
  }
  for (Vec2 p : Image::radialFill(true, 0.25f)) {
    EXPECT_LE(p.x, 0.5f + 1e-5f);
  }
}

class ImageDrawTest : public ::testing::Test {
protected:
  ImageDrawTest() {
    // The engine is given a pointer to draw, which is declared before the engine and so destroyed
    // after it.
    engine.service<eng::RenderSystem>().setBackend(&draw);
    engine.build([&] {
      eng::GameObject& canvas = engine.createObject("Canvas");
      canvas.addComponent<eng::Canvas>();
      image = &engine.createObject("Bar", &canvas)
                   .addComponent<Image>("ui/bar", eng::UiRect::at({0, 0}, {100, 100}, {200, 50}));
    });
  }
  // Renders afresh on each call, so changes to the image show at once. Null means that the sprite
  // wasn't drawn.
  const eng::NullDraw::Call* drawn() {
    engine.service<eng::RenderSystem>().render();
    return draw.findSprite("ui/bar");
  }
  eng::NullDraw draw{{1280.f, 720.f}};
  eng::Engine engine;
  Image* image = nullptr;
};

TEST_F(ImageDrawTest, HorizontalFillDrawsThatShareOfTheRectangle) {
  image->fillMethod = FillMethod::Horizontal;
  image->setFillAmount(0.5f);
  const auto* c = drawn();
  ASSERT_NE(c, nullptr);
  // Half of the 200 wide rectangle, kept from its left edge; at amount 0 there is no draw call at
  // all.
  EXPECT_EQ(c->dest, (eng::Rect{100, 100, 100, 50}));
  image->setFillAmount(0.f);
  EXPECT_EQ(drawn(), nullptr);
}

TEST_F(ImageDrawTest, RadialFillDrawsTriangles) {
  image->fillMethod = FillMethod::Radial;
  image->setFillAmount(0.5f);
  const auto* c = drawn();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, eng::NullDraw::Call::Kind::Triangles);
  // For triangles, dest is the box around the part shown: half a clockwise turn covers x from 200
  // to 300.
  EXPECT_EQ(c->dest, (eng::Rect{200, 100, 100, 50})); // the right half
}

TEST_F(ImageDrawTest, FillAmountIsIgnoredWithoutAFillMethod) {
  image->setFillAmount(0.2f);
  const auto* c = drawn();
  ASSERT_NE(c, nullptr);
  // The full 200 x 50 is drawn although the amount is 0.2.
  EXPECT_EQ(c->dest, (eng::Rect{100, 100, 200, 50}));
}

TEST_F(ImageDrawTest, ColourReachesTheBackEndAndAHiddenObjectIsNotDrawn) {
  image->color = {10, 20, 30, 40};
  const auto* c = drawn();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->color, (eng::Color{10, 20, 30, 40}));
  image->gameObject().setActive(false);
  EXPECT_EQ(drawn(), nullptr);
}

} // namespace
