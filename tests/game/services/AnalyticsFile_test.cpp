// The analytics file: one JSON object a line for every event, rotated at its size limit, and
// whole lines only, even after a crash cut one short.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsFile.h"
#include "tests/game/persistence/TempDir.h"

namespace game {
namespace {

// Gives each test its own temporary folder, engine and Analytics. No sink is installed until a
// test calls use(), so a test can first put something at path(). dir is declared first and so
// destroyed last, after the engine and analytics that work on its files.
class AnalyticsFileTest : public ::testing::Test {
protected:
  AnalyticsFileTest() { eng::log::setQuiet(true); }

  // The clock is a fixed string, so the time can be compared exactly and lines for the same event
  // all have the same length, which the rotation test counts on.
  void use(std::int64_t maxBytes) {
    analytics.setSink(
        std::make_unique<AnalyticsFile>(path(), maxBytes, [] { return std::string("2026-12-25T04:00:00.000Z"); }));
  }
  [[nodiscard]] std::string path() const { return dir.file(AnalyticsFile::kFileName); }
  static std::vector<std::string> lines(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> out;
    // getline also returns a last piece that has no newline, so a leftover fragment would be
    // counted as a line. A file that can't be opened gives an empty list.
    for (std::string line; std::getline(in, line);) {
      out.push_back(line);
    }
    return out;
  }

  TempDir dir;
  eng::Engine engine{1};
  Analytics analytics{engine};
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineWithItsNameParametersAndTime) {
  use(1 << 20);
  analytics.customEvent("Cannons disparados");
  analytics.customEvent("Sube de Nivel", {{"Nivel Alcanzado: ", std::int64_t{3}}});
  analytics.customEvent("Salta la mision",
                        {{"Mision saltada: ", std::int64_t{27}}, {"x", 1.5}, {"s", std::string("á\"b")}});
  const auto all = lines(path());
  ASSERT_EQ(all.size(), 3u);
  const auto first = nlohmann::json::parse(all[0]);
  EXPECT_EQ(first["event"], "Cannons disparados");
  EXPECT_TRUE(first["parameters"].empty());
  EXPECT_EQ(first["time"], "2026-12-25T04:00:00.000Z");
  EXPECT_EQ(nlohmann::json::parse(all[1])["parameters"]["Nivel Alcanzado: "], 3);
  const auto third = nlohmann::json::parse(all[2]);
  EXPECT_EQ(third["parameters"]["Mision saltada: "], 27);
  EXPECT_EQ(third["parameters"]["x"], 1.5);
  EXPECT_EQ(third["parameters"]["s"], "á\"b");
  EXPECT_EQ(analytics.count("Cannons disparados"), 1) << "still kept in memory too";
}

TEST_F(AnalyticsFileTest, PastTheLimitTheFileMovesAsideAndANewOneStarts) {
  const std::string one = AnalyticsFile::lineOf({"Cannons disparados", {}}, "2026-12-25T04:00:00.000Z");
  // Room for exactly three lines. Of seven events, 1 to 3 fill the first file, 4 to 6 the second
  // and 7 starts the third; the second move replaces the older ".1", so one line and three lines
  // remain.
  use(static_cast<std::int64_t>(one.size()) * 3);
  for (int i = 0; i < 7; ++i) {
    analytics.customEvent("Cannons disparados");
  }
  EXPECT_EQ(lines(path()).size(), 1u);
  EXPECT_EQ(lines(path() + ".1").size(), 3u);
  EXPECT_EQ(dir.names().size(), 2u) << "one older file at most";
}

TEST_F(AnalyticsFileTest, ALineACrashCutShortIsDroppedBeforeTheNextEvent) {
  {
    // The inner block closes the stream, so the bytes are on disk before use() opens the same
    // path. The second record has neither its end nor a newline.
    std::ofstream out(path(), std::ios::binary);
    out << R"({"event":"Huevo Abierto","parameters":{},"time":"t"})" << '\n' << R"({"event":"Cannons dis)";
  }
  use(1 << 20);
  analytics.customEvent("Cannons disparados");
  const auto all = lines(path());
  ASSERT_EQ(all.size(), 2u);
  for (const std::string& l : all) {
    EXPECT_TRUE(nlohmann::json::accept(l)) << l;
  }
  EXPECT_EQ(nlohmann::json::parse(all[1])["event"], "Cannons disparados");
}

TEST_F(AnalyticsFileTest, AnUnwritableFileIsOneWarningAndTheGameGoesOn) {
  std::filesystem::create_directory(path()); // a folder where the file should be
  use(1 << 20);
  // Cleared after the sink is installed, so only what the two events log is counted.
  eng::log::clear();
  analytics.customEvent("Cannons disparados");
  analytics.customEvent("Cannons disparados");
  int warnings = 0;
  for (const auto& l : eng::log::lines()) {
    warnings += l.level == eng::log::Level::Warning ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(analytics.count("Cannons disparados"), 2);
}

TEST_F(AnalyticsFileTest, TheTimeIsUtcToTheMillisecond) {
  const std::string t = AnalyticsFile::utcNow();
  // 10 characters of date, 'T', 8 of time, '.', 3 digits and 'Z' make 24, which puts 'T' at index
  // 10 and '.' at 19.
  ASSERT_EQ(t.size(), 24u) << t;
  EXPECT_EQ(t[10], 'T');
  EXPECT_EQ(t[19], '.');
  EXPECT_EQ(t.back(), 'Z');
}

} // namespace
} // namespace game
