// The real "GameScene" drawn by SDL's software renderer frame after frame, as a window draws
// it: once a screen has settled, its sprites are copied at the size they were rasterised at,
// not resampled, and next to nothing is rasterised again.
#include <memory>

#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneDrawing : public GameSceneRun {
protected:
  struct Seen {
    int copied = 0; // copied pixel for pixel, or filled as one colour
    int scaled = 0;
    int rasterised = 0;
  };
  // Steps and draws `frames` frames; what the last `counted` of them drew.
  Seen drawFrames(int frames, int counted) {
    if (target_ == nullptr) {
      target_ = eng::sdl::Offscreen::open(1280, 720);
      draw_ = std::make_unique<eng::sdl::SdlDraw>(target_->renderer(), engine().platform().assetsDir());
    }
    auto& render = engine().service<eng::RenderSystem>();
    render.setBackend(draw_.get());
    Seen seen;
    for (int i = 0; i < frames; ++i) {
      const int before = draw_->sprites().rasterisations();
      engine().stepFrames(1);
      render.render();
      if (i >= frames - counted) {
        const auto& c = draw_->spriteCounts();
        seen.copied += c.copied + c.filled;
        seen.scaled += c.scaled;
        seen.rasterised += draw_->sprites().rasterisations() - before;
      }
    }
    render.setBackend(nullptr);
    return seen;
  }
  void TearDown() override {
    draw_.reset();
    target_.reset();
  }

  std::unique_ptr<eng::sdl::Offscreen> target_;
  std::unique_ptr<eng::sdl::SdlDraw> draw_;
};

TEST_F(GameSceneDrawing, SettledScreensCopyTheirSpritesAndRasteriseNothingMore) {
  start();
  // Each screen may have a sprite whose size is animated: one sprite in twenty may be on the
  // move, drawn resampled.
  const Seen menu = drawFrames(10, 5);
  EXPECT_GT(menu.copied, 50);
  EXPECT_LE(menu.scaled * 20, menu.copied);
  EXPECT_LE(menu.rasterised, 2);

  // The aim: the barrel swings and a hand pulses.
  toTheCannon();
  const Seen aim = drawFrames(60, 30);
  EXPECT_GT(aim.copied, 100);
  EXPECT_LE(aim.scaled * 20, aim.copied);
  EXPECT_LE(aim.rasterised, 2);

  // The flight, once the camera has opened up: the angle and the power tapped.
  tapAt(kOpenSky);
  engine().stepSeconds(0.2f);
  tapAt(kOpenSky);
  ASSERT_TRUE(stepUntil([&] { return ctrl().jugando; }, 60));
  const Seen flight = drawFrames(120, 30);
  EXPECT_GT(flight.copied, 100);
  EXPECT_LE(flight.scaled * 20, flight.copied);
  EXPECT_LE(flight.rasterised, 2);
}

} // namespace
} // namespace game::scenes_test
