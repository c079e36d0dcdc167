// The bot at the world's end, from prepared saves: it rides weapon X, fires at the reactor and,
// when the reactor falls, takes the chest and its prizes.
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/SaveSet.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

class BotAtTheEnd : public BotRun {
protected:
  // A run whose first flight gets there (not every flight does: the world has its ponds).
  static constexpr std::uint64_t kReachingSeed = 1;

  // Every track at level 9 and the best cannon: a flight that gets to the world's end.
  void prepare(const std::vector<std::string>& fields) {
    std::vector<std::string> all{"firstTimeShow=false", "firstTimePresent=true", "cannonActual=5", "gotCannon6=true"};
    for (const char* track :
         {"chickenMaxSpeedLevel", "wingPowerLevel", "energyRecoverLevel", "energyDrainLevel", "energyItemLevel",
          "magnetPowerLevel", "magnetTimeLevel", "rocketPowerLevel", "rocketTimeLevel", "frictionLevel"}) {
      all.push_back(std::string(track) + "=9");
    }
    all.insert(all.end(), fields.begin(), fields.end());
    std::ostringstream o;
    std::ostringstream e;
    ASSERT_EQ(game::saveSet(dir.path(), all, o, e), 0) << e.str();
  }
  [[nodiscard]] std::vector<nlohmann::json> games() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
  }
};

TEST_F(BotAtTheEnd, WearsTheReactorDownByTheEggsItFires) {
  prepare({"huevosActual=3000"});
  start(autoplay(1, kReachingSeed));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> g = games();
  ASSERT_EQ(g.size(), 1u) << out.str();
  EXPECT_TRUE(g[0]["ended"]);
  ASSERT_TRUE(g[0]["finalArea"]) << "the flight did not reach the final area";
  EXPECT_GT(g[0]["targetsBurnt"], 0) << "weapon X burnt nothing";
  EXPECT_EQ(g[0]["eggsSpent"], 3000);
  EXPECT_EQ(g[0]["reactorBefore"], 50000.0);
  EXPECT_EQ(g[0]["reactorAfter"], 47000.0);
  EXPECT_EQ(g[0]["finalPrizes"], 0);
}

TEST_F(BotAtTheEnd, DestroysAWeakReactorTakesThePrizesAndTheNextGameHasAFullOne) {
  prepare({"huevosActual=500", "reactorLifeStatus=100", "coinsActual=0"});
  start(autoplay(2, kReachingSeed));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> g = games();
  ASSERT_EQ(g.size(), 2u) << out.str();
  ASSERT_TRUE(g[0]["finalArea"]);
  EXPECT_EQ(g[0]["eggsSpent"], 100);
  EXPECT_EQ(g[0]["finalPrizes"], 8);
  EXPECT_EQ(g[0]["reactorAfter"], 50000.0) << "the new game restores the reactor";
  // Besides the flight's coins and a level-up chest's few hundred, the prizes' 20000, once.
  const int besides = g[0]["coinsBalance"].get<int>() - g[0]["coins"].get<int>();
  EXPECT_GE(besides, 20000);
  EXPECT_LT(besides, 21000);
  EXPECT_EQ(g[1]["reactorBefore"], 50000.0);
}

} // namespace
} // namespace app_test
