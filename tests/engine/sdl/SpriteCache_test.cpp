// Sprites rasterised at the size they are drawn: once per size that holds, few times for a size
// that keeps changing, again for a new output size, within a bound of bytes, and looking as a
// resampled picture of the same size did.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"
#include "engine/sdl/SpriteCache.h"
#include "game/persistence/TempDir.h"

namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;
using eng::sdl::SpriteCache;

class SpriteCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    target = eng::sdl::Offscreen::open(320, 180);
    ASSERT_NE(target, nullptr);
    draw = std::make_unique<eng::sdl::SdlDraw>(target->renderer(), VORTELAN_ASSETS_DIR);
  }
  void TearDown() override { eng::log::setQuiet(false); }

  void sprite(const char* name, Rect dest, Color color = Color::white()) {
    eng::SpriteDraw d;
    d.sprite = name;
    d.dest = dest;
    d.rasterSize = dest.size();
    d.color = color;
    draw->drawSprite(d);
  }
  // One frame on a sky blue background holding whatever `body` draws.
  template <class F> void frame(F body) {
    draw->beginFrame({33, 158, 188, 255});
    body();
    draw->endFrame();
  }
  SpriteCache& cache() { return draw->sprites(); }

  TempDir folder;
  std::unique_ptr<eng::sdl::Offscreen> target;
  std::unique_ptr<eng::sdl::SdlDraw> draw;
};

TEST_F(SpriteCacheTest, ASpriteDrawnAtOneSizeIsRasterisedOnceAtThatSizeAndCopied) {
  for (int i = 0; i < 10; ++i) {
    frame([&] {
      sprite("ui/button", {10.3f, 10.f, 70.4f, 70.4f});
      sprite("ui/button", {100.f, 10.f, 70.4f, 70.4f});
    });
    EXPECT_EQ(draw->spriteCounts().copied, 2) << "frame " << i;
    EXPECT_EQ(draw->spriteCounts().scaled, 0) << "frame " << i;
  }
  EXPECT_EQ(cache().rasterisations(), 1);
  const SpriteCache::Texture* t = cache().get("ui/button", {70.4f, 70.4f});
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 70);
  EXPECT_EQ(t->height, 70);
  EXPECT_TRUE(SpriteCache::fits(*t, {70.4f, 70.4f}));
}

TEST_F(SpriteCacheTest, AStretchedSpriteIsRasterisedAtItsOwnProportions) {
  // The bar's frame, 96 x 36 of its own, drawn four times as wide as it is high.
  frame([&] { sprite("ui/bar_frame", {0, 0, 200, 50}); });
  const SpriteCache::Texture* t = cache().get("ui/bar_frame", {200, 50});
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 200);
  EXPECT_EQ(t->height, 50);
  EXPECT_EQ(draw->spriteCounts().copied, 1);
}

TEST_F(SpriteCacheTest, ASizeThatKeepsChangingIsRasterisedAFewTimesThenExactlyOnceItHolds) {
  float size = 40.f;
  for (int i = 0; i < 60; ++i, size += 1.3f) {
    frame([&] { sprite("ui/button", {0, 0, size, size}); });
  }
  // First seen, at 40; then rounded-up sizes, four per doubling (seven from 40 to 118), not
  // one a frame.
  EXPECT_LE(cache().rasterisations(), 8);
  const int moving = cache().rasterisations();
  for (int i = 0; i < SpriteCache::kSteadyFrames + 2; ++i) {
    frame([&] { sprite("ui/button", {0, 0, size, size}); });
  }
  EXPECT_EQ(cache().rasterisations(), moving + 1) << "the size that holds gets its own picture, once";
  EXPECT_EQ(draw->spriteCounts().copied, 1);
  EXPECT_EQ(draw->spriteCounts().scaled, 0);
}

TEST_F(SpriteCacheTest, ANewOutputSizeRasterisesAgain) {
  frame([&] { sprite("ui/button", {10, 10, 64, 64}); });
  frame([&] { sprite("ui/button", {10, 10, 64, 64}); });
  EXPECT_EQ(cache().rasterisations(), 1);
  // Drawing into a picture of another size, as a resized window does.
  SDL_Renderer* r = target->renderer();
  SDL_Texture* bigger = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 360);
  ASSERT_NE(bigger, nullptr);
  ASSERT_EQ(SDL_SetRenderTarget(r, bigger), 0);
  frame([&] { sprite("ui/button", {10, 10, 64, 64}); });
  EXPECT_EQ(cache().rasterisations(), 2);
  EXPECT_EQ(cache().byteBudget(), eng::sdl::SdlDraw::spriteBudget({640, 360}));
  frame([&] { sprite("ui/button", {10, 10, 64, 64}); });
  EXPECT_EQ(cache().rasterisations(), 2);
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(bigger);
}

TEST_F(SpriteCacheTest, TheCacheStaysWithinItsBoundAndKeepsWhatIsDrawn) {
  constexpr std::size_t kBudget = std::size_t{64} * 1024; // four 64 x 64 pictures
  frame([] {});                                           // the output's size is known: its own bound is set
  EXPECT_EQ(cache().byteBudget(), eng::sdl::SdlDraw::spriteBudget({320, 180}));
  cache().setByteBudget(kBudget);
  for (int i = 0; i < 40; ++i) {
    const float size = 40.f + static_cast<float>(i % 20);
    for (int f = 0; f < SpriteCache::kSteadyFrames; ++f) {
      frame([&] {
        sprite("ui/button", {0, 0, 64, 64}); // drawn every frame: never the one to go
        sprite("ui/button", {100, 0, size, size});
      });
      EXPECT_LE(cache().bytes(), kBudget);
      EXPECT_EQ(draw->spriteCounts().scaled + draw->spriteCounts().copied, 2);
    }
  }
  const int before = cache().rasterisations();
  frame([&] { sprite("ui/button", {0, 0, 64, 64}); });
  EXPECT_EQ(cache().rasterisations(), before);
  EXPECT_EQ(draw->spriteCounts().copied, 1);
  // A smaller bound drops at once what no longer fits.
  cache().setByteBudget(20000);
  EXPECT_LE(cache().bytes(), 20000u);
}

// The mean difference of two pictures, per channel, over a rectangle.
double meanDifference(const eng::sdl::RgbaImage& a, const eng::sdl::RgbaImage& b, int x0, int y0, int w, int h) {
  double sum = 0.0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      for (int c = 0; c < 3; ++c) {
        sum += std::abs(static_cast<int>(a.at(x, y)[c]) - static_cast<int>(b.at(x, y)[c]));
      }
    }
  }
  return sum / (3.0 * w * h);
}

TEST_F(SpriteCacheTest, ASpriteCopiedAtItsSizeLooksAsTheResampledOneDid) {
  struct Case {
    const char* sprite;
    Rect dest;
  };
  for (const Case& c : {Case{"ui/button", {20, 20, 100, 100}}, Case{"chicken/body", {30, 40, 150, 128}},
                        Case{"ui/bar_frame", {10, 60, 290, 60}}}) {
    const std::string exactFile = folder.file("exact.png");
    draw->captureNextFrame(exactFile);
    frame([&] { sprite(c.sprite, c.dest); });
    ASSERT_EQ(draw->spriteCounts().copied, 1) << c.sprite;
    // The same size drawn once by a cache that already holds another size: resampled from
    // a rounded-up picture, as every sprite was drawn before.
    auto other = std::make_unique<eng::sdl::SdlDraw>(target->renderer(), VORTELAN_ASSETS_DIR);
    std::swap(draw, other);
    const std::string scaledFile = folder.file("scaled.png");
    frame([&] { sprite(c.sprite, {0, 0, 13, 13}); });
    draw->captureNextFrame(scaledFile);
    frame([&] { sprite(c.sprite, c.dest); });
    ASSERT_EQ(draw->spriteCounts().scaled, 1) << c.sprite;
    std::swap(draw, other);
    const auto exact = eng::sdl::loadImage(exactFile);
    const auto scaled = eng::sdl::loadImage(scaledFile);
    ASSERT_TRUE(exact && scaled);
    const auto x = static_cast<int>(c.dest.x);
    const auto y = static_cast<int>(c.dest.y);
    EXPECT_LT(meanDifference(*exact, *scaled, x, y, static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)), 4.0)
        << c.sprite;
    // And the sprite is there: much of its rectangle is no longer the bare sky.
    eng::sdl::RgbaImage sky = *exact;
    for (std::size_t i = 0; i < sky.pixels.size(); i += 4) {
      sky.pixels[i] = 33;
      sky.pixels[i + 1] = 158;
      sky.pixels[i + 2] = 188;
    }
    EXPECT_GT(meanDifference(*exact, sky, x, y, static_cast<int>(c.dest.w), static_cast<int>(c.dest.h)), 20.0)
        << c.sprite;
  }
}

TEST_F(SpriteCacheTest, AOneColourSpriteIsFilledWithItsTintAndBlends) {
  const std::string file = folder.file("flat.png");
  draw->captureNextFrame(file);
  frame([&] {
    sprite("ui/white", {10, 10, 100, 40}, {200, 100, 50, 255});
    sprite("ui/white", {10, 100, 100, 40}, {0, 0, 0, 128}); // half black over the sky
  });
  EXPECT_EQ(draw->spriteCounts().filled, 2);
  const auto img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->at(50, 30)[0], 200);
  EXPECT_EQ(img->at(50, 30)[1], 100);
  EXPECT_EQ(img->at(50, 30)[2], 50);
  EXPECT_NEAR(img->at(50, 120)[2], 94, 2); // half the sky's blue
  EXPECT_EQ(img->at(200, 30)[2], 188) << "nothing outside";
}

TEST_F(SpriteCacheTest, AWholeOutputFillIsTheClearColourOnlyWhenOpaque) {
  const std::string file = folder.file("fill.png");
  draw->captureNextFrame(file);
  draw->beginFrame({200, 0, 0, 255});
  draw->fillRect({0, 0, 320, 180}, {0, 0, 0, 128});
  draw->endFrame();
  auto img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  EXPECT_NEAR(img->at(100, 100)[0], 100, 2) << "a see-through fill blends over the clear colour";
  draw->captureNextFrame(file);
  draw->beginFrame({200, 0, 0, 255});
  draw->fillRect({-5, -5, 330, 190}, {0, 90, 0, 255});
  draw->fillRect({0, 0, 10, 10}, {0, 0, 90, 255});
  draw->endFrame();
  img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->at(100, 100)[0], 0);
  EXPECT_EQ(img->at(100, 100)[1], 90);
  EXPECT_EQ(img->at(5, 5)[2], 90);
}

} // namespace
