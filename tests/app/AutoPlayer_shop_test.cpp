// The bot between games, in the shop, and the casual player it is by default.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/RecordFile.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

class BotShopping : public BotRun {
protected:
  void saveWith(std::int32_t coins) {
    game::DatosAGuardarJuego save;
    save.firstTimeShow = false;
    save.firstTimePresent = true;
    save.coinsActual = coins;
    ASSERT_TRUE(file().save(save));
  }
  game::RecordFile<game::DatosAGuardarJuego> file() {
    return {dir.file("datos.dat"), [](const std::string&) {}};
  }
  [[nodiscard]] std::vector<nlohmann::json> jsonLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
  }
  app::Options shopping(int games, app::Options::Skill skill = app::Options::Skill::Perfect) const {
    app::Options o = autoplay(games);
    o.shop = true;
    o.skill = skill;
    return o;
  }
};

TEST_F(BotShopping, BetweenGamesItBuysTheCheapestLevelsThatCarryAFlightAndReportsThem) {
  saveWith(1000);
  start(shopping(2));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 2u) << out.str();
  EXPECT_TRUE(games[0]["bought"].empty());
  EXPECT_EQ(games[0]["levels"]["chickenSpeed"], 1);
  EXPECT_EQ(games[0]["cannon"], 1);
  EXPECT_EQ(games[0]["helmet"], 0);
  // A hundred a level: every flight track at level 2 before the second game, as far as the
  // coins went, speed first.
  const nlohmann::json& bought = games[1]["bought"];
  ASSERT_FALSE(bought.empty());
  EXPECT_EQ(bought[0], "chickenSpeed 2");
  const int spent = 100 * static_cast<int>(bought.size());
  EXPECT_LE(spent, games[0]["coinsBalance"].get<int>());
  EXPECT_EQ(games[1]["coinsBalance"].get<int>(),
            games[0]["coinsBalance"].get<int>() - spent + games[1]["coins"].get<int>());
  EXPECT_EQ(games[1]["levels"]["chickenSpeed"], 2);
  EXPECT_EQ(games[1]["levels"]["wingPower"], 2);
  EXPECT_EQ(games[1]["levels"]["vanSpeed"], 1); // vehicles are left alone
  // And the save file holds them.
  const auto saved = file().load();
  EXPECT_EQ(saved.record.chickenMaxSpeedLevel, 2);
  EXPECT_EQ(saved.record.wingPowerLevel, 2);
}

TEST_F(BotShopping, TheNextCannonIsBoughtAndMountedWhenItIsTheCheapestThing) {
  game::DatosAGuardarJuego save;
  save.firstTimeShow = false;
  save.firstTimePresent = true;
  save.coinsActual = 2600;
  // Every flight track too dear for 2600 (3000 or 5500 from level 7): the cannon of 2500 is the
  // buy.
  save.chickenMaxSpeedLevel = save.wingPowerLevel = save.energyDrainLevel = save.energyRecoverLevel = 7;
  save.frictionLevel = save.energyItemLevel = save.rocketPowerLevel = save.rocketTimeLevel = 7;
  save.magnetTimeLevel = save.magnetPowerLevel = 7;
  ASSERT_TRUE(file().save(save));
  start(shopping(2));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 2u) << out.str();
  EXPECT_EQ(games[1]["bought"], nlohmann::json::array({"cannon 2"}));
  EXPECT_EQ(games[1]["cannon"], 2);
  EXPECT_EQ(file().load().record.cannonActual, 1);
}

TEST_F(BotShopping, WithEveryTrackAtTheTopAFlightEndsAtTheWorldsEndAtTheLatest) {
  game::DatosAGuardarJuego save;
  save.firstTimeShow = false;
  save.firstTimePresent = true;
  for (std::int32_t* level :
       {&save.chickenMaxSpeedLevel, &save.wingPowerLevel, &save.energyDrainLevel, &save.energyRecoverLevel,
        &save.frictionLevel, &save.energyItemLevel, &save.rocketPowerLevel, &save.rocketTimeLevel,
        &save.magnetTimeLevel, &save.magnetPowerLevel, &save.iceCreamSpeedLevel, &save.iceCreamGasLevel,
        &save.planeSpeedLevel, &save.planeGasLevel}) {
    *level = 9;
  }
  save.gotCannon6 = true;
  save.cannonActual = 5;
  ASSERT_TRUE(file().save(save));
  app::Options o = shopping(2);
  o.shop = false;
  start(o);
  ASSERT_EQ(finish(), 0) << err.str();
  for (const nlohmann::json& g : jsonLines()) {
    SCOPED_TRACE(g.dump());
    EXPECT_EQ(g["ended"], true);
    EXPECT_EQ(g["saved"], true);
    // No farther than the world goes: there the flight ends, in the air.
    EXPECT_LT(g["distance"].get<double>(), 12400.0);
  }
}

TEST_F(BotShopping, NoShopKeepsTheCoins) {
  saveWith(1000);
  app::Options o = shopping(2);
  o.shop = false;
  start(o);
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_TRUE(games[1]["bought"].empty());
  EXPECT_EQ(games[1]["levels"]["chickenSpeed"], 1);
  EXPECT_GE(games[1]["coinsBalance"].get<int>(), 1000);
}

TEST_F(BotShopping, TheCasualPlayerTapsLateMissesMostPerfectShotsAndFlapsAtAPersonsPace) {
  saveWith(0);
  app::Options o = shopping(8, app::Options::Skill::Casual);
  o.shop = false;
  start(o);
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 8u);
  int perfect = 0;
  std::vector<double> angles;
  for (const nlohmann::json& g : games) {
    perfect += g["perfectShot"].get<bool>() ? 1 : 0;
    angles.push_back(g["angle"].get<double>());
    const double seconds = g["flightSeconds"].get<double>();
    if (seconds > 2.0) {
      EXPECT_LE(g["flaps"].get<double>() / seconds, 3.1) << g.dump();
    }
  }
  EXPECT_LE(perfect, 3);
  // Late taps land on different angles game after game.
  std::sort(angles.begin(), angles.end());
  EXPECT_GT(angles.back() - angles.front(), 5.0);

  // The same seed is the same player: the reaction times come from the run's seed.
  const std::string first = out.str();
  std::filesystem::remove_all(dir.path() + "/");
  std::filesystem::create_directories(dir.path());
  saveWith(0);
  start(o);
  ASSERT_EQ(finish(), 0) << err.str();
  EXPECT_EQ(out.str(), first);
}

TEST_F(BotShopping, TheCasualPlayerKnowsTheSweepsPaceAndTapsAroundTheirTops) {
  // A person watching the bar run up and down taps for its top, a reaction time ahead, and
  // lands near it: early or late by the hand's spread, not wherever a late reaction falls.
  saveWith(0);
  app::Options o = shopping(12, app::Options::Skill::Casual);
  o.shop = false;
  start(o);
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 12u);
  std::vector<double> powers;
  std::vector<double> angles;
  for (const nlohmann::json& g : games) {
    powers.push_back(g["power"].get<double>());
    angles.push_back(g["angle"].get<double>());
  }
  std::sort(powers.begin(), powers.end());
  std::sort(angles.begin(), angles.end());
  // The farm cannon's bar runs from 7 to 70 in 3.5 a frame; the hand strays some 60 ms, about
  // four frames.
  EXPECT_GE(powers[powers.size() / 2], 56.0) << out.str();
  EXPECT_GE(powers[powers.size() / 4], 45.0) << out.str();
  EXPECT_LT(powers.front(), 70.0) << out.str(); // and not every shot on the top
  // Aimed near the top of the farm cannon's swing (23 degrees), a few degrees under it in most
  // games, as a player's aim varies.
  EXPECT_GE(angles[angles.size() / 2], 12.0) << out.str();
}

TEST_F(BotShopping, FromANewSaveAHundredCasualFlightsBuyLevelsAndFlyFarther) {
  // `vortelan --headless --autoplay 100 --json` from an empty data folder: a new player's first
  // flights, the purchases they pay for, and the flights those make longer.
  start(shopping(100, app::Options::Skill::Casual));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 100u);
  std::vector<double> distances;
  int firstPurchase = 0;
  for (const nlohmann::json& g : games) {
    distances.push_back(g["distance"].get<double>());
    if (firstPurchase == 0 && !g["bought"].empty()) {
      firstPurchase = g["flight"].get<int>();
    }
  }
  const auto median = [&](std::size_t from, std::size_t count) {
    std::vector<double> part(distances.begin() + static_cast<std::ptrdiff_t>(from),
                             distances.begin() + static_cast<std::ptrdiff_t>(from + count));
    std::sort(part.begin(), part.end());
    return (part[(count - 1) / 2] + part[count / 2]) / 2.0;
  };
  const double firstTen = median(0, 10);
  EXPECT_GE(firstTen, 100.0) << out.str();
  EXPECT_LE(firstTen, 700.0) << out.str();
  EXPECT_GT(firstPurchase, 0);
  EXPECT_LE(firstPurchase, 10) << "the first coins buy something within the first flights";
  EXPECT_GT(median(80, 20), 1.5 * median(0, 20)) << out.str();
  // The levels bought are the save's.
  const auto saved = file().load().record;
  EXPECT_GE(saved.chickenMaxSpeedLevel, 4);
  EXPECT_GE(saved.wingPowerLevel, 4);
  EXPECT_EQ(saved.chickenMaxSpeedLevel, games.back()["levels"]["chickenSpeed"].get<int>());
}

TEST_F(BotShopping, AGameThatStandsStillWhileACasualTapIsOnItsWayIsReportedNotWaitedOnForEver) {
  // The game frozen in flight (time scale 0, as a guide freezes it) at several moments, some of
  // them while a late flap is on its way: the bot still gives up on the game after its limit.
  for (const int late : {0, 3, 6, 9, 12, 15}) {
    SCOPED_TRACE(late);
    std::filesystem::remove_all(dir.path() + "/");
    std::filesystem::create_directories(dir.path());
    saveWith(0);
    app::Options o = shopping(1, app::Options::Skill::Casual);
    o.shop = false;
    start(o);
    ASSERT_TRUE(stepUntil(
        [&] {
          const game::GameCtrl* c = ctrl();
          return c != nullptr && c->jugando && c->buttonAlas != nullptr && c->buttonAlas->activeSelf();
        },
        60 * 60));
    frames(late);
    engine().time().timeScale = 0.f;
    EXPECT_TRUE(
        stepUntil([&] { return session().done(); }, static_cast<int>(60 * (app::AutoPlayer::kMaxGameSeconds + 100))));
    EXPECT_EQ(session().finish(), 1);
    EXPECT_NE(err.str().find("did not end"), std::string::npos) << err.str();
  }
}

TEST_F(BotShopping, ACasualShoppingRunReplaysFromItsTapsAlone) {
  // The casual hand and the shop's taps are input like any other: a recording of them replays
  // the same games, and the bot's own generator takes nothing from the game's.
  saveWith(1000);
  app::Options record = shopping(2, app::Options::Skill::Casual);
  record.recordFile = dir.file("casual.replay");
  start(record);
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_FALSE(games[1]["bought"].empty());

  app::Options replay;
  replay.mode = app::Options::Mode::Headless;
  replay.replayFile = record.recordFile;
  start(replay);
  EXPECT_EQ(finish(), 0) << err.str();
  EXPECT_NE(out.str().find("The replay matches the recording."), std::string::npos) << out.str();
}

} // namespace
} // namespace app_test
