// The window's size: fullscreen and back, and a change of size in the middle of a frame's events.
// Under the dummy video driver the tests run with (a direct run sets it here too).
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/sdl/SdlWindow.h"

namespace {

using eng::Letterbox;
using eng::Vec2;

class SdlWindowSizeTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0); // kept when already chosen
    eng::log::setQuiet(true);
    window = eng::sdl::SdlWindow::open("Vortelan", 640, 360);
    ASSERT_NE(window, nullptr);
    pump();
  }

  // The events of a frame, read as the game's loop reads them.
  void pump() { static_cast<void>(window->pumpEvents(input, Letterbox::fit(window->outputSize()))); }

  std::unique_ptr<eng::sdl::SdlWindow> window;
  eng::Input input;
};

// Fullscreen and back: the window has its own size again, so the picture is drawn for it at
// its own scale, not cropped at the desktop's.
TEST_F(SdlWindowSizeTest, FullscreenAndBackDrawsAtTheWindowsOwnScaleAgain) {
  ASSERT_EQ(window->outputSize(), Vec2(640.f, 360.f));
  window->toggleFullscreen();
  pump();
  EXPECT_TRUE(window->fullscreen());
  const Vec2 desktop = window->outputSize();
  EXPECT_GT(desktop.x, 640.f) << "fullscreen takes the desktop";

  window->toggleFullscreen();
  pump();
  EXPECT_FALSE(window->fullscreen());
  EXPECT_EQ(window->outputSize(), Vec2(640.f, 360.f));
  EXPECT_FLOAT_EQ(Letterbox::fit(window->outputSize()).scale, 0.5f);

  // And again: the second time comes back the same.
  window->toggleFullscreen();
  pump();
  window->toggleFullscreen();
  pump();
  EXPECT_EQ(window->outputSize(), Vec2(640.f, 360.f));
}

// A click that follows a change of size in the same frame lands where the new picture shows
// it, not where the last one did.
TEST_F(SdlWindowSizeTest, AClickAfterASizeChangeUsesTheNewScale) {
  const Letterbox before = Letterbox::fit(window->outputSize()); // 640 x 360: half scale
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);                // read only what the new size brings
  SDL_SetWindowSize(window->window(), 1280, 720);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = SDL_PRESSED;
  click.button.which = 0;
  click.button.x = 640;
  click.button.y = 360;
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  static_cast<void>(window->pumpEvents(input, before));
  ASSERT_TRUE(input.pointerPressedThisFrame());
  EXPECT_EQ(input.pointerPosition(), Vec2(640.f, 360.f)) << "the middle of the reference screen";
}

// A window dragged smaller than its minimum stops there, and the picture is drawn at the
// minimum's scale; larger sizes are the player's.
TEST_F(SdlWindowSizeTest, TheWindowIsNeverSmallerThanItsMinimum) {
  window->setMinimumSize(800, 450);
  pump();
  EXPECT_EQ(window->outputSize(), Vec2(800.f, 450.f)) << "a window already smaller grows to it";
  SDL_SetWindowSize(window->window(), 320, 180);
  pump();
  EXPECT_EQ(window->outputSize(), Vec2(800.f, 450.f));
  EXPECT_FLOAT_EQ(Letterbox::fit(window->outputSize()).scale, 0.625f);
  SDL_SetWindowSize(window->window(), 1000, 900);
  pump();
  EXPECT_EQ(window->outputSize(), Vec2(1000.f, 900.f));
}

} // namespace
