#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "app/WidgetsScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"
#include "engine/ui/Widget.h"
#include "game/persistence/TempDir.h"

namespace {

using eng::sdl::RgbaImage;

// Every file of these tests goes to a folder of this test program's own, removed when it ends,
// so that runs side by side (ctest -j, a second checkout) never write the same file.
std::string tempFile(const std::string& name) {
  static const TempDir folder;
  return folder.file(name);
}

app::Options screenshotOptions(const std::string& file, int w, int h) {
  app::Options o;
  o.mode = app::Options::Mode::Screenshot;
  o.scene = app::kWidgetsScene;
  o.screenshotFile = file;
  o.width = w;
  o.height = h;
  o.frames = 60;
  o.dataDir = tempFile("data");
  return o;
}

// Pixels of a rectangle within `tolerance` of a colour, as a share of the rectangle.
double shareNear(const RgbaImage& img, eng::Rect r, eng::Color c, int tolerance) {
  int hits = 0;
  int all = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.bottom()); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.right()); ++x) {
      const auto* p = img.at(x, y);
      ++all;
      if (std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance) {
        ++hits;
      }
    }
  }
  return all > 0 ? static_cast<double>(hits) / all : 0.0;
}

// Where a widget of the test scene lies on the reference screen.
eng::Rect widgetRect(const app::Options& o, const char* name) {
  eng::log::setQuiet(true);
  eng::Engine engine(o.seed);
  EXPECT_TRUE(app::prepareEngine(engine, o));
  eng::log::setQuiet(false);
  const eng::GameObject* obj = engine.find(name);
  if (obj == nullptr) {
    ADD_FAILURE() << "no " << name << " in the widgets scene";
    return {};
  }
  return eng::Widget::referenceRectOf(*obj);
}

TEST(ScreenshotTest, WidgetsSceneIsARealPicture) {
  const std::string file = tempFile("widgets.png");
  std::filesystem::remove(file);
  const app::Options o = screenshotOptions(file, 1280, 720);
  ASSERT_EQ(app::runScreenshot(o), 0);
  const auto img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 1280);
  EXPECT_EQ(img->height, 720);

  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < img->pixels.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(img->pixels[i]) << 16 | img->pixels[i + 1] << 8 | img->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 2000u) << "a flat or empty picture";

  // The Spanish text, cream on the dark strip, starts at the top left of its box.
  const eng::Rect box = widgetRect(o, "TextoEs");
  const eng::Rect firstLine{box.x, box.y, 500, 30};
  const double text = shareNear(*img, firstLine, {255, 244, 214, 255}, 40);
  EXPECT_GT(text, 0.04) << "too few text pixels in the first line";
  EXPECT_LT(text, 0.6) << "the line is a block of colour, not letters";
  // The box's right part, under the first line and beside the English text, has no cream text.
  EXPECT_LT(shareNear(*img, {box.x + 900, box.y, 100, 20}, {255, 244, 214, 255}, 40), 0.01);
}

TEST(ScreenshotTest, SquareOutputIsLetterboxed) {
  const std::string file = tempFile("widgets-square.png");
  ASSERT_EQ(app::runScreenshot(screenshotOptions(file, 1000, 1000)), 0);
  const auto img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  ASSERT_EQ(img->width, 1000);
  ASSERT_EQ(img->height, 1000);
  // 1280 x 720 scaled to 1000 x 562.5: bars of 218 pixels above and below.
  EXPECT_GT(shareNear(*img, {0, 0, 1000, 200}, {24, 20, 28, 255}, 2), 0.99);
  EXPECT_GT(shareNear(*img, {0, 800, 1000, 200}, {24, 20, 28, 255}, 2), 0.99);
  EXPECT_LT(shareNear(*img, {0, 300, 1000, 400}, {24, 20, 28, 255}, 2), 0.2);
}

TEST(ScreenshotTest, UnknownSceneWritesNoPicture) {
  const std::string file = tempFile("nothing.png");
  std::filesystem::remove(file);
  app::Options o = screenshotOptions(file, 320, 180);
  o.scene = "no such scene";
  eng::log::setQuiet(true);
  EXPECT_EQ(app::runScreenshot(o), 2);
  eng::log::setQuiet(false);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(WindowRunTest, WindowRunsTheTestSceneForSomeFrames) {
  // No display here: SDL's dummy video driver gives a window that is never shown.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  app::Options o = screenshotOptions("", 640, 360);
  o.mode = app::Options::Mode::Window;
  o.frames = 3;
  eng::log::clear();
  eng::log::setQuiet(true);
  EXPECT_EQ(app::runWindow(o), 0);
  eng::log::setQuiet(false);
  EXPECT_TRUE(eng::log::contains("3 frames in")) << "the frame-time report is missing";
}

// With no display SDL would open an invisible window on a driver that draws into memory, and
// the game would run unseen until killed. It stops at once instead, saying why; a picture
// needs no display and is still drawn.
TEST(WindowRunTest, WithNoDisplayTheGameSaysSoAndStops) {
  const auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return std::make_pair(std::string(name), v != nullptr ? std::optional<std::string>(v) : std::nullopt);
  };
  const std::pair<std::string, std::optional<std::string>> saved[] = {keep("DISPLAY"), keep("WAYLAND_DISPLAY"),
                                                                      keep("SDL_VIDEODRIVER")};
  for (const auto& [name, value] : saved) {
    unsetenv(name.c_str());
  }
  app::Options o = screenshotOptions("", 640, 360);
  o.mode = app::Options::Mode::Window;
  o.frames = 3;
  eng::log::setQuiet(true);
  ::testing::internal::CaptureStderr();
  const int windowed = app::runWindow(o);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string file = tempFile("no-display.png");
  const int picture = app::runScreenshot(screenshotOptions(file, 320, 180));
  eng::log::setQuiet(false);
  for (const auto& [name, value] : saved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    }
  }
  EXPECT_EQ(windowed, 1);
  EXPECT_NE(said.find("no window could be opened"), std::string::npos) << said;
  EXPECT_EQ(picture, 0);
  EXPECT_TRUE(eng::sdl::loadImage(file).has_value());
}

// A picture plays the game for a while (here a whole flight to its end and results): with no
// folder given it plays on saves of its own, and the player's folder stays as it was.
TEST(ScreenshotTest, APictureOfTheGameLeavesThePlayersSavesAlone) {
  const std::string home = tempFile("home");
  std::filesystem::create_directories(home);
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before != nullptr ? before : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  const std::string file = tempFile("flight_end.png");
  app::Options o = screenshotOptions(file, 320, 180);
  o.scene = "showcase-flight";
  o.dataDir.clear();
  o.frames = 1500;
  eng::log::setQuiet(true);
  const int result = app::runScreenshot(o);
  if (before != nullptr) {
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(std::filesystem::is_empty(home)) << "nothing written where the player's saves live";
}

// A picture of each stretch of the world, flown into by the showcase: each one shows under its
// own sky, so the stretch it is in has taken over. The pictures stay in the tests' folder.
struct StretchShot {
  const char* name;
  float at;
  eng::Color sky;
};

void PrintTo(const StretchShot& shot, std::ostream* os) {
  *os << shot.name << " at " << shot.at << " m";
}

class StretchPicture : public ::testing::TestWithParam<StretchShot> {};

TEST_P(StretchPicture, ShowsTheStretchUnderItsOwnSky) {
  const StretchShot& c = GetParam();
  const std::string file = tempFile(std::string("stretch_") + c.name + ".png");
  std::filesystem::remove(file);
  app::Options o = screenshotOptions(file, 640, 360);
  o.scene = "showcase-flight";
  o.at = c.at;
  o.frames = 240; // the flight is carried there at its launch; the sky turns in 1.5 s
  eng::log::setQuiet(true);
  ASSERT_EQ(app::runScreenshot(o), 0);
  const auto img = eng::sdl::loadImage(file);
  ASSERT_TRUE(img.has_value());
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < img->pixels.size(); i += 4) {
    colours.insert(static_cast<std::uint32_t>(img->pixels[i]) << 16 | img->pixels[i + 1] << 8 | img->pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 800u) << "a flat or empty picture";
  // The band under the distance and the speed, over the hills: mostly sky.
  EXPECT_GT(shareNear(*img, {0.f, 60.f, 640.f, 40.f}, c.sky, 6), 0.5) << c.name << "'s sky";
  std::printf("[ picture  ] %s\n", file.c_str());
}

INSTANTIATE_TEST_SUITE_P(World, StretchPicture,
                         ::testing::Values(StretchShot{"farm", 560.f, {142, 202, 230, 255}},
                                           StretchShot{"beach", 1150.f, {150, 214, 240, 255}},
                                           StretchShot{"snow", 1950.f, {176, 214, 236, 255}},
                                           StretchShot{"desert", 2850.f, {160, 214, 240, 255}},
                                           StretchShot{"haunted", 3850.f, {60, 56, 100, 255}},
                                           StretchShot{"savanna", 5050.f, {250, 214, 160, 255}},
                                           StretchShot{"pixel", 6350.f, {120, 190, 250, 255}},
                                           StretchShot{"monster", 7850.f, {255, 214, 236, 255}},
                                           StretchShot{"lab", 9650.f, {180, 190, 203, 255}}),
                         [](const ::testing::TestParamInfo<StretchShot>& shot) {
                           return std::string(shot.param.name);
                         });

} // namespace
