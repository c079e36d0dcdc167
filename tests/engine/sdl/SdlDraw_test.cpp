/*
 * Draws with the real SDL backend into a small offscreen picture and checks both the pixels and
 * the work saved by its caches. Counters for rasterised sprites, rendered texts and assembled
 * panels are compared over repeated frames. Pixels are checked by asking for a capture before a
 * frame begins, finishing the frame, and loading the saved file back.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"
#include "engine/sdl/SpriteCache.h"
#include "game/persistence/TempDir.h"

namespace {

using eng::sdl::SpriteCache;

// Draws into a small offscreen picture with the game's own sprites.
class SdlDrawTest : public ::testing::Test {
protected:
  void SetUp() override {
    target = eng::sdl::Offscreen::open(320, 180);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
    // target.
    ASSERT_NE(target, nullptr);
    draw = std::make_unique<eng::sdl::SdlDraw>(target->renderer(), VORTELAN_ASSETS_DIR);
  }
  void drawButton(float size) {
    eng::SpriteDraw d;
    d.sprite = "ui/button";
    d.dest = {10, 10, size, size};
    d.rasterSize = d.dest.size();
    draw->drawSprite(d);
  }
  TempDir folder; // the captures, this test's own
  // Declared before the drawing object and so destroyed after it, because that object works with
  // this target's renderer.
  std::unique_ptr<eng::sdl::Offscreen> target;
  std::unique_ptr<eng::sdl::SdlDraw> draw;
};

TEST_F(SdlDrawTest, VectorSpriteIsRasterisedOncePerSize) {
  for (int frame = 0; frame < 10; ++frame) {
    draw->beginFrame({0, 0, 0, 255});
    drawButton(64);
    draw->endFrame();
  }
  EXPECT_EQ(draw->sprites().rasterisations(), 1);
  // Slightly smaller sizes reuse it; twice the size needs a new picture.
  drawButton(60);
  EXPECT_EQ(draw->sprites().rasterisations(), 1);
  drawButton(128);
  EXPECT_EQ(draw->sprites().rasterisations(), 2);
}

TEST_F(SdlDrawTest, NewOutputSizeRasterisesAgain) {
  drawButton(64);
  draw->sprites().clear();
  EXPECT_EQ(draw->sprites().textureCount(), 0u);
  drawButton(64);
  // Clearing drops the textures but not the counter, so the second rasterisation brings it to 2.
  EXPECT_EQ(draw->sprites().rasterisations(), 2);
}

TEST_F(SdlDrawTest, MissingSpriteWarnsOnceAndDrawsNothing) {
  eng::log::clear();
  eng::log::setQuiet(true);
  eng::SpriteDraw d;
  d.sprite = "no/such/sprite";
  d.dest = {0, 0, 10, 10};
  d.rasterSize = {10, 10};
  draw->drawSprite(d);
  draw->drawSprite(d);
  // Asking for the size also meets the missing file: two draws and one query must share a single
  // warning.
  EXPECT_EQ(draw->spriteSize("no/such/sprite"), (eng::Vec2{}));
  int warnings = 0;
  for (const auto& l : eng::log::lines()) {
    warnings += l.text.find("no/such/sprite") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1);
  // The checks above are all non-fatal, so this line is reached and later tests log as usual.
  eng::log::setQuiet(false);
}

TEST_F(SdlDrawTest, SpriteSizeIsTheFilesOwn) {
  EXPECT_EQ(draw->spriteSize("ui/button"), (eng::Vec2{96, 96}));
}

TEST_F(SdlDrawTest, BucketsCoverTheDrawnSizeAndStayFew) {
  int last = 0;
  int distinct = 0;
  for (float px = 1.f; px <= 2048.f; px += 1.f) {
    // A bucket is the size a sprite is rasterised at. It may not be smaller than the drawn size,
    // which would blur it, nor more than a fifth larger: 100 pixels must give 100 to 120. For tiny
    // sizes the upper limit is 8.
    const int b = SpriteCache::bucket(px);
    EXPECT_GE(static_cast<float>(b), px);
    EXPECT_LE(static_cast<float>(b), std::max(8.f, px * 1.2f));
    distinct += b != last ? 1 : 0;
    last = b;
  }
  // Steps of a fifth from 8 to 2048 need about 31 sizes, so 40 leaves some room while still ruling
  // out a picture per pixel size.
  EXPECT_LE(distinct, 40);
}

TEST_F(SdlDrawTest, SameTextIsRenderedOnceAndSpanishLettersAreMeasured) {
  for (int frame = 0; frame < 5; ++frame) {
    draw->drawText("¡Año! ¿Qué?", 24, false, {0, 0}, eng::Color::white());
    draw->endFrame();
  }
  EXPECT_EQ(draw->texts().renders(), 1);
  // Fatal, because the measurements below mean nothing without a font.
  ASSERT_TRUE(draw->texts().hasFont()) << "DejaVu Sans from fonts-dejavu-core is needed";
  const auto plain = draw->measureText("nn", 24, false);
  const auto tilde = draw->measureText("ññ", 24, false);
  EXPECT_GT(plain.width, 0.f);
  // ñ has DejaVu's own glyph, as wide as n (a missing glyph would be a box of another width).
  EXPECT_FLOAT_EQ(tilde.width, plain.width);
  EXPECT_GT(draw->measureText("x", 48, false).lineHeight, draw->measureText("x", 24, false).lineHeight);
}

} // namespace

namespace {

TEST_F(SdlDrawTest, CaptureSavesTheFinishedPictureOnce) {
  const std::string file = folder.file("capture.png");
  draw->captureNextFrame(file);
  draw->beginFrame({200, 40, 40, 255});
  // Covers the left 160 of 320 columns, so x = 10 shows this colour and x = 300 the clear colour.
  draw->fillRect({0, 0, 160, 180}, {40, 200, 40, 255});
  draw->endFrame();
  const auto img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  ASSERT_EQ(img->width, 320);
  EXPECT_EQ(img->at(10, 10)[1], 200);  // the green half
  EXPECT_EQ(img->at(300, 10)[0], 200); // the red clear colour
  // With the file gone, another frame would bring it back if the capture request outlived its own
  // frame.
  std::remove(file.c_str());
  draw->beginFrame({0, 0, 0, 255});
  draw->endFrame();
  EXPECT_FALSE(eng::sdl::loadImage(file).has_value());
}

} // namespace

namespace {

// One frame with a tinted panel over a coloured background, saved as a picture.
eng::sdl::RgbaImage drawPanelFrame(eng::sdl::SdlDraw& draw, const std::string& file) {
  eng::SlicedDraw s;
  s.sprite = "ui/panel";
  s.dest = {20, 15, 250, 140};
  s.rasterSize = {96, 96};
  s.corner = {28, 28};
  // The corners take 28 of the sprite's 96 pixels and are drawn 28 wide, so they are neither
  // stretched nor shrunk.
  s.cornerFraction = {28.f / 96.f, 28.f / 96.f};
  s.color = {255, 214, 92, 230};
  draw.captureNextFrame(file);
  draw.beginFrame({33, 158, 188, 255});
  draw.drawSliced(s);
  draw.endFrame();
  auto img = eng::sdl::loadImage(file);
  // A file that cannot be read gives an empty image, which the caller's check for empty pixels
  // catches before it looks any up.
  return img ? *img : eng::sdl::RgbaImage{};
}

TEST_F(SdlDrawTest, PanelAssembledOnceLooksAsItsNinePiecesDid) {
  const std::string file = folder.file("panel.png");
  const auto pieces = drawPanelFrame(*draw, file);
  EXPECT_EQ(draw->assembledCount(), 0u); // first seen: drawn piece by piece
  // Overwrites the same file, which is fine because the first picture is already in memory.
  const auto assembled = drawPanelFrame(*draw, file);
  EXPECT_EQ(draw->assembledCount(), 1u);
  drawPanelFrame(*draw, file);
  EXPECT_EQ(draw->assembledCount(), 1u); // and kept
  ASSERT_EQ(pieces.pixels.size(), assembled.pixels.size());
  ASSERT_FALSE(pieces.pixels.empty());
  int worst = 0;
  // Compares every colour component and keeps the largest difference; a gap of 2 is accepted, so
  // the two ways need not round alike.
  for (std::size_t i = 0; i < pieces.pixels.size(); ++i) {
    worst = std::max(worst, std::abs(pieces.pixels[i] - assembled.pixels[i]));
  }
  EXPECT_LE(worst, 2);
  // The panel is there: its middle is the tinted cream, its corner outside the rounding is sky.
  EXPECT_NE(pieces.at(145, 85)[2], 188);
  // The panel starts at (20, 15), so this pixel is just inside its rectangle but outside the
  // rounded corner. Index 2 is blue, 188 in the background.
  EXPECT_EQ(pieces.at(21, 16)[2], 188);
}

} // namespace
