#include <filesystem>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/persistence/TempDir.h"

namespace {

TEST(PlatformTest, LanguageComesFromTheLocale) {
  struct Case {
    const char* locale;
    const char* code;
  };
  const Case cases[] = {{"es_ES.UTF-8", "es"}, {"es", "es"}, {"en_GB.UTF-8", "en"}, {"C", "en"},
                        {"POSIX", "en"},       {"", "en"},   {"fr_FR@euro", "fr"},  {"C.UTF-8", "en"}};
  for (const Case& c : cases) {
    EXPECT_EQ(eng::Platform::languageFromLocale(c.locale), c.code) << c.locale;
  }
}

TEST(PlatformTest, OpensOnlyWebAddressesAndPassesThemUntouched) {
  eng::Platform p;
  std::string opened;
  p.setUrlOpener([&](const std::string& url) {
    opened = url;
    return true;
  });
  EXPECT_TRUE(p.openUrl("https://example.org/app?id=1&x=$(rm -rf ~)"));
  EXPECT_EQ(opened, "https://example.org/app?id=1&x=$(rm -rf ~)");
  opened.clear();
  eng::log::setQuiet(true);
  EXPECT_FALSE(p.openUrl("file:///etc/passwd"));
  EXPECT_FALSE(p.openUrl("--help"));
  EXPECT_TRUE(opened.empty());
}

TEST(PlatformTest, DataDirOverrideDropsTrailingSeparatorsAndIsCreated) {
  const TempDir parent;
  const std::filesystem::path dir = std::filesystem::path(parent.path()) / "nested";
  eng::Platform p;
  p.setDataDir(dir.string() + "//");
  EXPECT_EQ(p.dataDir(), dir.string());
  EXPECT_TRUE(p.ensureDataDir());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}

TEST(LogTest, KeepsLinesForTestsToRead) {
  eng::log::setQuiet(true);
  eng::log::clear();
  eng::log::info("Login ok");
  eng::log::warning("Save failed");
  ASSERT_EQ(eng::log::lines().size(), 2u);
  EXPECT_EQ(eng::log::lines()[1].level, eng::log::Level::Warning);
  EXPECT_TRUE(eng::log::contains("Save"));
  EXPECT_FALSE(eng::log::contains("nothing"));
}

} // namespace
