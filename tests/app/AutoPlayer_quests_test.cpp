// The bot at the missions: it collects what is done through the panels' buttons, skips a
// mission it has not moved for ten games by watching the skip advert to its end, and each
// game's JSON line says which missions were active, done, collected and skipped.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/RecordFile.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

class BotMissions : public BotRun {
protected:
  [[nodiscard]] std::vector<nlohmann::json> jsonLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
  }
  game::DatosAGuardarQuest savedQuests() {
    game::RecordFile<game::DatosAGuardarQuest> file(dir.file("quest.dat"), [](const std::string&) {});
    auto loaded = file.load();
    EXPECT_EQ(loaded.status, game::RecordFile<game::DatosAGuardarQuest>::Status::Loaded);
    return loaded.record;
  }
};

TEST_F(BotMissions, AFirstGameDoesTheFirstMissionAndTheBotCollectsItOnTheResults) {
  start(autoplay(1));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 1u) << out.str();
  const nlohmann::json& g = games[0];
  EXPECT_EQ(g["missionsCompleted"], nlohmann::json::array({3}));
  EXPECT_EQ(g["missionsCollected"], nlohmann::json::array({3}));
  EXPECT_EQ(g["missionsSkipped"], nlohmann::json::array());
  EXPECT_EQ(g["missionsActive"], nlohmann::json::array({1, 2, 4}));
  EXPECT_GE(g["eggsBalance"].get<int>(), 100);
  EXPECT_GE(g["coinsBalance"].get<int>(), 250);
  const game::DatosAGuardarQuest saved = savedQuests();
  EXPECT_EQ(saved.currentQuestPoint3, 4);
  EXPECT_FALSE(saved.quest3Completed);
}

// Missions far beyond what the first flights meet: after ten games without moving one, the
// bot watches the skip advert and collects what it lit.
TEST_F(BotMissions, AMissionNotMovedForTenGamesIsSkippedByWatchingItsAdvert) {
  game::DatosAGuardarQuest start0;
  start0.currentQuestPoint1 = 136; // weapon X, at the world's end
  start0.currentQuestPoint2 = 137;
  start0.currentQuestPoint3 = 138;
  game::RecordFile<game::DatosAGuardarQuest> file(dir.file("quest.dat"), [](const std::string&) {});
  ASSERT_TRUE(file.save(start0));

  start(autoplay(11));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 11u);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(games[i]["missionsSkipped"], nlohmann::json::array()) << "game " << i + 1;
  }
  const nlohmann::json& last = games[10];
  ASSERT_EQ(last["missionsSkipped"], nlohmann::json::array({136}));
  EXPECT_EQ(last["missionsCollected"], nlohmann::json::array({136}));
  EXPECT_EQ(last["missionsActive"], nlohmann::json::array({139, 137, 138}));
  bool watched = false;
  for (const auto& a : last["adverts"]) {
    watched = watched || (a["placement"] == "missionSkip" && a["result"] == "finished");
  }
  EXPECT_TRUE(watched) << last["adverts"];
  EXPECT_EQ(savedQuests().currentQuestPoint1, 139);
}

} // namespace
} // namespace app_test
