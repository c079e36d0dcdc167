// Text in a colour it keeps gets a picture in that colour, drawn untinted and looking as the
// tinted white one did; a colour on the move is tinted and rendered no more often.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"
#include "game/persistence/TempDir.h"

namespace {

using eng::Color;

class TextColourTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    target = eng::sdl::Offscreen::open(320, 120);
    ASSERT_NE(target, nullptr);
    draw = std::make_unique<eng::sdl::SdlDraw>(target->renderer(), VORTELAN_ASSETS_DIR);
    ASSERT_TRUE(draw->texts().hasFont()) << "DejaVu Sans from fonts-dejavu-core is needed";
  }
  void TearDown() override { eng::log::setQuiet(false); }
  // One frame with the text in `colour`, saved when `file` is given.
  void frame(Color colour, const std::string& file = {}) {
    if (!file.empty()) {
      draw->captureNextFrame(file);
    }
    draw->beginFrame({33, 158, 188, 255});
    draw->drawText("Best flight 94 m", 32, true, {10, 30}, colour);
    draw->endFrame();
  }

  TempDir folder;
  std::unique_ptr<eng::sdl::Offscreen> target;
  std::unique_ptr<eng::sdl::SdlDraw> draw;
};

TEST_F(TextColourTest, AKeptColourGetsItsOwnPictureThatLooksAsTheTintedOne) {
  constexpr Color kCoral{238, 99, 82, 230};
  const std::string tinted = folder.file("tinted.png");
  frame(kCoral, tinted);
  EXPECT_EQ(draw->texts().renders(), 1);
  for (int i = 1; i < eng::sdl::TextCache::kSteadyFrames; ++i) {
    frame(kCoral);
  }
  EXPECT_EQ(draw->texts().renders(), 2) << "the white picture, and the coral one";
  const std::string coloured = folder.file("coloured.png");
  frame(kCoral, coloured);
  EXPECT_EQ(draw->texts().renders(), 2);
  const auto a = eng::sdl::loadImage(tinted);
  const auto b = eng::sdl::loadImage(coloured);
  ASSERT_TRUE(a && b);
  int worst = 0;
  long inked = 0;
  for (std::size_t i = 0; i < a->pixels.size(); ++i) {
    worst = std::max(worst, std::abs(a->pixels[i] - b->pixels[i]));
    inked += (i % 4 == 0 && a->pixels[i] > 150) ? 1 : 0; // coral over the sky's 33 of red
  }
  EXPECT_LE(worst, 3);
  EXPECT_GT(inked, 500) << "the text is there";
}

TEST_F(TextColourTest, AColourOnTheMoveIsTintedAndRenderedNoMore) {
  for (int i = 0; i < 30; ++i) {
    frame({static_cast<unsigned char>(100 + i), 80, 80, 255});
  }
  EXPECT_EQ(draw->texts().renders(), 1);
  for (int i = 0; i < 30; ++i) {
    frame(Color::white());
  }
  EXPECT_EQ(draw->texts().renders(), 1) << "white is the picture's own colour";
}

} // namespace
