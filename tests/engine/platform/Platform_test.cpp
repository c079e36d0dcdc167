/*
 * Checks the parts of the engine that meet the operating system: the language taken from the
 * locale, the opening of web pages, the data directory and the log kept in memory. Page opening is
 * tested with a replaced opener and also with real child processes, for which a stub script is put
 * first on PATH.
 */
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/persistence/TempDir.h"

namespace {

TEST(PlatformTest, LanguageComesFromTheLocale) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // Region, encoding and modifier are cut off, so "fr_FR@euro" gives "fr"; "C", "POSIX" and an
  // empty locale fall back to "en", also when an encoding follows, as in "C.UTF-8".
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
  // Emptied so that the last check can tell that the opener was not called for the refused
  // addresses.
  opened.clear();
  eng::log::setQuiet(true);
  EXPECT_FALSE(p.openUrl("file:///etc/passwd"));
  EXPECT_FALSE(p.openUrl("--help"));
  EXPECT_TRUE(opened.empty());
}

// The browser's opener, once it has ended, is reaped when the next page is opened: the game
// leaves no zombie behind for each link it opens.
TEST(PlatformTest, AnOpenerThatEndedIsReapedWhenTheNextPageOpens) {
  const TempDir bin;
  {
    // The inner scope closes the file before it is run; the text must be written out, and Linux
    // refuses to execute a file still open for writing.
    std::ofstream script(bin.file("xdg-open"));
    script << "#!/bin/sh\nexit 0\n";
  }
  std::filesystem::permissions(bin.file("xdg-open"), std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);

  eng::Platform p;
  ASSERT_TRUE(p.openUrl("https://example.org/one"));
  // Waits for it to end, leaving it unreaped.
  siginfo_t first{};
  ASSERT_EQ(waitid(P_ALL, 0, &first, WEXITED | WNOWAIT), 0);
  ASSERT_TRUE(p.openUrl("https://example.org/two"));
  siginfo_t still{};
  errno = 0;
  // WNOHANG keeps this from blocking. A leftover zombie would make the call return 0; -1 with
  // ECHILD means that the process is no longer a child to wait for.
  EXPECT_EQ(waitid(P_PID, static_cast<id_t>(first.si_pid), &still, WEXITED | WNOHANG | WNOWAIT), -1)
      << "the first opener is left a zombie";
  EXPECT_EQ(errno, ECHILD);

  // The second one, which this test reaps itself.
  siginfo_t second{};
  waitid(P_ALL, 0, &second, WEXITED);
  setenv("PATH", savedPath.c_str(), 1);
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
  // The log is shared by the whole process, so lines from earlier tests would upset the count of
  // two.
  eng::log::clear();
  eng::log::info("Login ok");
  eng::log::warning("Save failed");
  ASSERT_EQ(eng::log::lines().size(), 2u);
  EXPECT_EQ(eng::log::lines()[1].level, eng::log::Level::Warning);
  EXPECT_TRUE(eng::log::contains("Save"));
  EXPECT_FALSE(eng::log::contains("nothing"));
}

} // namespace
