// The game's window under SDL's dummy video driver: no display needed.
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

class SdlWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    eng::log::setQuiet(true);
    window = eng::sdl::SdlWindow::open("Vortelan", 640, 360);
    ASSERT_NE(window, nullptr);
    pump();
  }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  // The events of a frame, read as the game's loop reads them.
  void pump() { static_cast<void>(window->pumpEvents(input, Letterbox::fit(window->outputSize()))); }

  std::unique_ptr<eng::sdl::SdlWindow> window;
  eng::Input input;
};

// Fullscreen and back: the window has its own size again, so the picture is drawn for it at
// its own scale, not cropped at the desktop's.
TEST_F(SdlWindowTest, FullscreenAndBackDrawsAtTheWindowsOwnScaleAgain) {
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
TEST_F(SdlWindowTest, AClickAfterASizeChangeUsesTheNewScale) {
  const Letterbox before = Letterbox::fit(window->outputSize()); // 640 x 360: half scale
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

} // namespace
