// The window opens only where someone can see it: SDL's drivers that draw into memory count as
// no display, unless they are asked for by name.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/sdl/SdlWindow.h"

namespace {

// Sets or clears environment variables for one test and puts them back afterwards.
class Environment : public ::testing::Test {
protected:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // No X11 or Wayland display, and SDL left to pick its video driver.
  void noDisplay() {
    set("DISPLAY", nullptr);
    set("WAYLAND_DISPLAY", nullptr);
    set("SDL_VIDEODRIVER", nullptr);
  }
  void SetUp() override {
    eng::log::clear();
    eng::log::setQuiet(true);
  }
  void TearDown() override {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
    eng::log::setQuiet(false);
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

using SdlWindowDisplayTest = Environment;

TEST_F(SdlWindowDisplayTest, WithNoDisplayTheFallbackThatShowsNothingIsRefused) {
  noDisplay();
  EXPECT_EQ(eng::sdl::SdlWindow::open("Vortelan", 320, 180), nullptr);
  EXPECT_TRUE(eng::log::contains("No display for a window")) << "the warning says why";
  EXPECT_FALSE(eng::log::contains("Window open"));
}

// (Only "dummy" here: "offscreen" brings up the system's EGL, whose own allocations the leak
// checker of the sanitizer build would report.)
TEST_F(SdlWindowDisplayTest, ADriverThatShowsNothingOpensWhenAskedForByName) {
  noDisplay();
  set("SDL_VIDEODRIVER", "dummy");
  const auto window = eng::sdl::SdlWindow::open("Vortelan", 320, 180);
  EXPECT_NE(window, nullptr);
  EXPECT_TRUE(eng::log::contains("Window open"));
}

} // namespace
