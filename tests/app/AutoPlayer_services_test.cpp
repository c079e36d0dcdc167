// What twenty games of the bot leave in the data folder for the services: the analytics file
// and the leaderboard file, and what each game's line says about the score it reported.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/AnalyticsFile.h"
#include "game/services/LocalLeaderboard.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

class BotServicesRun : public BotRun {
protected:
  [[nodiscard]] static std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(BotServicesRun, TwentyGamesLeaveOneAnalyticsLinePerEventAndEveryReportedTotalOnTheBoard) {
  // As `vortelan --headless --autoplay 20` plays: a new player's aim, shopping between games.
  app::Options o = autoplay(20, 1);
  o.skill = app::Options::Skill::Casual;
  o.shop = true;
  start(o);
  ASSERT_EQ(finish(), 0) << err.str();

  std::vector<nlohmann::json> games;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    games.push_back(nlohmann::json::parse(line));
  }
  ASSERT_EQ(games.size(), 20u);

  const auto events = linesOf(dir.file(game::AnalyticsFile::kFileName));
  int shots = 0;
  int levelUps = 0;
  for (const std::string& line : events) {
    const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(e.is_object()) << line;
    ASSERT_TRUE(e.contains("event") && e.contains("parameters") && e.contains("time")) << line;
    shots += e["event"] == "Cannons disparados" ? 1 : 0;
    if (e["event"] == "Sube de Nivel") {
      ++levelUps;
      EXPECT_TRUE(e["parameters"]["Nivel Alcanzado: "].is_number_integer()) << line;
    }
  }
  EXPECT_EQ(shots, 20) << "one per flight";
  int leveled = 0;
  std::vector<std::int64_t> reported;
  int looked = 0;
  for (const nlohmann::json& g : games) {
    leveled += g["leveledUp"].get<bool>() ? 1 : 0;
    // Signed in long before the first flight ends: every results screen reports its total.
    EXPECT_TRUE(g["scoreReported"].get<bool>()) << g.dump();
    EXPECT_EQ(g["scoreSent"], g["distanceTotal"]);
    reported.push_back(g["scoreSent"].get<std::int64_t>());
    looked += g["rankingShown"].get<bool>() ? 1 : 0;
  }
  EXPECT_EQ(levelUps, leveled);
  EXPECT_GT(looked, 0) << "the bot looks at the ranking now and then";
  EXPECT_LT(looked, 20);

  std::ifstream boardFile(dir.file(game::LocalGamesServices::kFileName));
  const nlohmann::json board = nlohmann::json::parse(boardFile)["leaderboards"]["leaderboard_best_flyers"];
  std::vector<std::int64_t> kept;
  for (const nlohmann::json& entry : board) {
    kept.push_back(entry["score"].get<std::int64_t>());
    EXPECT_TRUE(entry["date"].is_string());
  }
  std::sort(reported.begin(), reported.end(), std::greater<>());
  EXPECT_EQ(kept, reported);
}

} // namespace
} // namespace app_test
