// The game's text font: the settings' font when it can be read, DejaVu Sans otherwise, and no
// start at all without a font.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameFont.h"
#include "app/Options.h"
#include "app/Runners.h"
#include "app/WidgetsScene.h"
#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"
#include "game/persistence/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A default-built FontFiles holds the DejaVu paths, so the tests compare against the engine's own
// default and repeat no path of their own.
const eng::sdl::FontFiles kDejaVu;

TEST(GameFontTest, ASettingsFontThatCannotBeReadFallsBackToDejaVuWithAWarning) {
  TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the font is chosen.
  std::ofstream(dir.file("text.ttf")) << "not a font at all";
  std::ofstream{dir.file("empty.ttf")}.close(); // an empty file
  // This path exists and ends in .ttf, so a check for existence alone would take the folder for a
  // font.
  fs::create_directories(dir.file("folder.ttf"));
  struct Case {
    std::string fontPath;
    const char* what;
  };
  const Case cases[] = {
      {"/no/such/folder/Font.ttf", "a missing file"},
      {dir.file("text.ttf"), "a text file"},
      {dir.file("empty.ttf"), "an empty file"},
      {dir.file("folder.ttf"), "a folder"},
  };
  for (const Case& c : cases) {
    const app::GameFont font = app::chooseGameFont(c.fontPath);
    ASSERT_TRUE(font.files) << c.what << ": " << font.error;
    EXPECT_EQ(font.files->regular, kDejaVu.regular) << c.what;
    EXPECT_EQ(font.files->bold, kDejaVu.bold) << c.what;
    // The setting's own path must stand right before the words, so a warning about some other file
    // does not pass.
    EXPECT_NE(font.warning.find(c.fontPath + ", cannot be read"), std::string::npos) << c.what << ": " << font.warning;
  }
}

TEST(GameFontTest, AReadableSettingsFontIsUsedWithItsBoldFaceBesideIt) {
  // Cuts the four characters of ".ttf" and adds the new ending: a path ending in DejaVuSans.ttf
  // becomes one ending in DejaVuSansMono.ttf. It has to differ from the default, or a fallback
  // would look like success.
  const std::string regular = kDejaVu.regular.substr(0, kDejaVu.regular.size() - 4) + "Mono.ttf";
  ASSERT_TRUE(fs::exists(regular)) << "fonts-dejavu-core brings " << regular;
  const app::GameFont font = app::chooseGameFont(regular);
  ASSERT_TRUE(font.files) << font.error;
  EXPECT_EQ(font.files->regular, regular);
  // The bold path is never passed in; chooseGameFont has to derive it from the regular one.
  EXPECT_EQ(font.files->bold, kDejaVu.regular.substr(0, kDejaVu.regular.size() - 4) + "Mono-Bold.ttf");
  EXPECT_TRUE(font.warning.empty()) << font.warning;

  // An empty path means that no font was set: the default comes back as in the fallback, but
  // without a warning.
  const app::GameFont none = app::chooseGameFont("");
  ASSERT_TRUE(none.files);
  EXPECT_EQ(none.files->regular, kDejaVu.regular);
  EXPECT_TRUE(none.warning.empty());
}

TEST(GameFontTest, WithNoFontAtAllThereIsNoneAndTheReasonNamesWhatWasTried) {
  const eng::sdl::FontFiles gone{"/no/such/DejaVuSans.ttf", "/no/such/DejaVuSans-Bold.ttf"};
  // The second argument replaces the usual fallbacks, so the case holds even where DejaVu is
  // installed.
  const app::GameFont font = app::chooseGameFont("/no/such/Mine.ttf", {gone});
  EXPECT_FALSE(font.files);
  EXPECT_NE(font.error.find("no font could be read"), std::string::npos) << font.error;
  EXPECT_NE(font.error.find("/no/such/Mine.ttf"), std::string::npos) << font.error;
  EXPECT_NE(font.error.find("/no/such/DejaVuSans.ttf"), std::string::npos) << font.error;
  EXPECT_FALSE(app::chooseGameFont("", {}).files);
}

// Through the real picture: a settings file naming a font that is not there draws the same
// text as one naming none (it used to draw no text at all).
TEST(GameFontTest, APictureWithABrokenFontSettingShowsTheSameTextAsWithNone) {
  TempDir dir;
  const std::string assets = std::string(VORTELAN_ASSETS_DIR);
  fs::create_directories(dir.file("assets"));
  // The asset folders are linked, not copied, so settings.json is the one thing that differs from
  // the shipped assets.
  for (const char* part : {"sprites", "sounds", "world", "quests"}) {
    fs::create_directory_symlink(assets + "/" + part, dir.file("assets/") + part);
  }
  std::ifstream in(assets + "/settings.json");
  nlohmann::json settings = nlohmann::json::parse(in);
  settings["fontPath"] = "/no/such/folder/Font.ttf";
  std::ofstream(dir.file("assets/settings.json")) << settings.dump();

  const auto picture = [&](const std::string& file) {
    app::Options o;
    o.mode = app::Options::Mode::Screenshot;
    o.scene = app::kWidgetsScene;
    o.screenshotFile = dir.file(file);
    o.width = 320;
    o.height = 180;
    o.frames = 5;
    // Each picture gets its own data folder, so saves left by the first cannot change what the
    // second draws.
    o.dataDir = dir.file("data-" + file);
    EXPECT_EQ(app::runScreenshot(o), 0);
    return eng::sdl::loadImage(o.screenshotFile);
  };
  eng::log::setQuiet(true);
  // Clearing first means that the warning looked for at the end was logged by this test.
  eng::log::clear();
  const auto shipped = picture("shipped.png");
  setenv("VORTELAN_ASSETS", dir.file("assets").c_str(), 1);
  const auto broken = picture("broken.png");
  unsetenv("VORTELAN_ASSETS");
  eng::log::setQuiet(false);
  ASSERT_TRUE(shipped && broken);
  EXPECT_EQ(shipped->pixels, broken->pixels);
  EXPECT_TRUE(eng::log::contains("/no/such/folder/Font.ttf, cannot be read"));
}

} // namespace
