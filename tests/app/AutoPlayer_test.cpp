// The autoplay bot in the real game: how it aims, fires and flies, and that it plays through
// the input alone.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTally.h"
#include "app/Replay.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/persistence/DataFolderLock.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/RecordFile.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

class AutoPlayerTest : public BotRun {
protected:
  // A save in which the player owns and has mounted cannon `index` (0 to 5).
  void mountCannon(int index) {
    game::DatosAGuardarJuego save;
    save.cannonActual = index;
    save.gotCannon2 = save.gotCannon3 = save.gotCannon4 = save.gotCannon5 = save.gotCannon6 = true;
    game::RecordFile<game::DatosAGuardarJuego> file(dir.file("datos.dat"), [](const std::string&) {});
    ASSERT_TRUE(file.save(save));
  }
  int posted(const char* name) { return engine().service<app::GameTally>().count(name); }

  // The JSON objects of the run's output, one per line.
  [[nodiscard]] std::vector<nlohmann::json> jsonLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::json::parse(line, nullptr, false));
      EXPECT_TRUE(lines.back().is_object()) << "not one JSON object: " << line;
    }
    return lines;
  }
};

struct AimCase {
  int cannon;
  float lowest; // degrees the barrel may stop at
  float highest;
};

TEST_F(AutoPlayerTest, ThePowerTapIsPerfectTheAngleTheCannonsBestAndTheChickenFliesRight) {
  // The first cannon swings up to 23 degrees, the last to 40: the bot goes to the top of the
  // first one's swing and near 40 with the last, and hits full power with both.
  for (const AimCase& c : {AimCase{0, 22.f, 24.f}, AimCase{5, 38.f, 41.f}}) {
    SCOPED_TRACE("cannon " + std::to_string(c.cannon));
    mountCannon(c.cannon);
    start(autoplay(1));
    game::GameCtrl* shot = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
          game::GameCtrl* now = ctrl();
          shot = now != nullptr && now->jugando ? now : nullptr;
          return shot != nullptr;
        },
        900));
    game::GameCtrl& g = *shot;
    EXPECT_EQ(g.cannonActual, c.cannon);
    EXPECT_EQ(g.powerToAdd, g.powerBar->maxValue());
    EXPECT_EQ(posted("perfectShot"), 1);
    EXPECT_EQ(posted("disparoPerfecto"), 1);
    const eng::Vec2 launch = g.chickenRigid->velocity();
    EXPECT_GT(launch.x, 0.f);
    EXPECT_GT(launch.y, 0.f);

    frames(10); // the barrel's last tick after the tap has come by now
    const float angle = g.currentCannon->transform().localRotation();
    EXPECT_GE(angle, c.lowest);
    EXPECT_LE(angle, c.highest);

    // It flaps while it rises: the energy goes down, and the chicken goes far to the right.
    const float energyAtShot = g.myChickenController->energyBar->value();
    frames(180);
    EXPECT_LT(g.myChickenController->energyBar->value(), energyAtShot - 2.f);
    EXPECT_GT(g.chicken->transform().position().x - g.inicioMedicion, 20.f);
  }
}

TEST_F(AutoPlayerTest, EveryGameEndsWithASavedResultAndTheTotalsGrowOverRunsOnOneSaveFolder) {
  // A player 50 m short of level 2: the first flight raises the level and opens the chests.
  game::DatosAGuardarJuego save;
  save.firstTimeShow = false;
  save.distanceAmountActual = 950;
  save.distanciaAcumulada = 5000;
  game::RecordFile<game::DatosAGuardarJuego> file(dir.file("datos.dat"), [](const std::string&) {});
  ASSERT_TRUE(file.save(save));

  start(autoplay(2));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 2u) << out.str();
  std::int64_t total = 5000;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const nlohmann::json& g = games[i];
    SCOPED_TRACE("game " + std::to_string(i + 1));
    for (const char* key : {"flight", "distance", "distanceWhole", "coins", "coinsBalance", "eggsBalance", "level",
                            "levelProgress", "perfectShot", "gameSeconds", "events"}) {
      EXPECT_TRUE(g.contains(key)) << key;
    }
    EXPECT_EQ(g["flight"], i + 1);
    EXPECT_EQ(g["ended"], true);
    EXPECT_EQ(g["saved"], true);
    EXPECT_EQ(g["perfectShot"], true);
    EXPECT_TRUE(g["distance"].is_number_float());
    EXPECT_GT(g["distance"].get<double>(), 20.0);
    EXPECT_NEAR(g["distanceWhole"].get<double>(), g["distance"].get<double>(), 0.5);
    EXPECT_EQ(g["events"]["inicioPartida"], 1);
    EXPECT_EQ(g["events"]["partidaTerminada"], 1);
    total += g["distanceWhole"].get<std::int64_t>();
    EXPECT_EQ(g["distanceTotal"], total);
  }
  // The chests paid 500 coins and 20 eggs at level 2, the first mission's reward 250 coins and
  // 100 eggs, and the surplus carried over.
  EXPECT_EQ(games[0]["leveledUp"], true);
  EXPECT_EQ(games[0]["level"], 2);
  EXPECT_EQ(games[0]["missionsCollected"], nlohmann::json::array({3}));
  EXPECT_EQ(games[0]["eggsBalance"], 20 + 100);
  EXPECT_GE(games[0]["coinsBalance"].get<int>(), 500 + 250);
  EXPECT_EQ(games[0]["levelProgress"].get<std::int64_t>(), 950 + games[0]["distanceWhole"].get<std::int64_t>() - 1000);
  EXPECT_EQ(games[1]["level"], 2);
  EXPECT_GT(games[1]["levelProgress"], games[0]["levelProgress"]);

  // The next run goes on from the saved state, and prints a table.
  app::Options again = autoplay(1, 4);
  again.json = false;
  start(again);
  ASSERT_EQ(finish(), 0) << err.str();
  const game::RecordFile<game::DatosAGuardarJuego>::Outcome after = file.load();
  ASSERT_EQ(after.status, game::RecordFile<game::DatosAGuardarJuego>::Status::Loaded);
  EXPECT_GT(after.record.distanciaAcumulada, total);
  EXPECT_EQ(after.record.playerLevel, 2);
  EXPECT_GT(after.record.distanceAmountActual, games[1]["levelProgress"].get<std::int32_t>());
  EXPECT_NE(out.str().find("game  distance"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("1 game: "), std::string::npos) << out.str();
}

// A run whose results never reached the save must not pass for a good one: the exit code
// says so and the error says why.
TEST_F(AutoPlayerTest, ARunThatCouldNotSaveExitsWithAFailureAndSaysWhy) {
  const struct {
    const char* what;
    bool otherCopyHoldsTheFolder;
    const char* why;
  } cases[] = {
      {"another copy holds the folder", true, "another copy of the game is using the data folder"},
      {"the save cannot be written", false, "could not save"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dir.file("datos.dat.tmp"));
    std::unique_ptr<game::DataFolderLock> otherCopy;
    if (c.otherCopyHoldsTheFolder) {
      otherCopy = std::make_unique<game::DataFolderLock>(dir.path());
      ASSERT_TRUE(otherCopy->held());
    } else {
      std::filesystem::create_directory(dir.file("datos.dat.tmp")); // no new save can be made
    }
    start(autoplay(1));
    EXPECT_EQ(finish(), 1);
    EXPECT_NE(err.str().find("vortelan: the games' progress was not saved: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
    const std::vector<nlohmann::json> games = jsonLines();
    ASSERT_EQ(games.size(), 1u) << out.str();
    EXPECT_EQ(games[0]["saved"], false);
  }
}

TEST_F(AutoPlayerTest, ItPlaysOnlyThroughTheInputItsRecordingReplaysToTheSamePath) {
  // Were the bot to set the game's state itself, a replay of its taps alone would go elsewhere.
  app::Options record = autoplay(1, 11);
  record.recordFile = dir.file("bot.replay");
  start(record);
  ASSERT_EQ(finish(), 0) << err.str();
  const std::uint64_t frames = engine().time().frameCount;
  const app::ReplayRead recorded = app::readReplay(record.recordFile);
  ASSERT_TRUE(recorded.replay) << recorded.error;
  ASSERT_TRUE(recorded.replay->outcome);
  EXPECT_EQ(recorded.replay->seed, 11u);
  EXPECT_EQ(recorded.replay->frames, frames);
  EXPECT_GE(recorded.replay->events.size(), 10u); // intro, play, angle, power, flaps: down and up each
  EXPECT_EQ(recorded.replay->outcome->distances.size(), 1u);

  app::Options replay;
  replay.mode = app::Options::Mode::Headless;
  replay.replayFile = record.recordFile;
  start(replay);
  EXPECT_EQ(finish(), 0) << err.str();
  EXPECT_NE(out.str().find("The replay matches the recording."), std::string::npos) << out.str();
}

TEST_F(AutoPlayerTest, AReplayWhoseTapsDifferIsReportedAsAFailure) {
  app::Options record = autoplay(1, 11);
  record.recordFile = dir.file("bot.replay");
  record.frames = 600;
  start(record);
  finish();
  app::ReplayRead read = app::readReplay(record.recordFile);
  ASSERT_TRUE(read.replay) << read.error;
  // The power tap one frame late: no perfect shot, another flight. It is the second tap on the
  // world (the first fixes the angle).
  app::Replay changed = *read.replay;
  std::vector<std::size_t> onTheWorld;
  for (std::size_t i = 0; i < changed.events.size(); ++i) {
    if (changed.events[i].input.position == eng::Vec2{640.f, 300.f}) {
      onTheWorld.push_back(i);
    }
  }
  ASSERT_GE(onTheWorld.size(), 4u);
  changed.events[onTheWorld[2]].frame += 1; // down
  changed.events[onTheWorld[3]].frame += 1; // and up
  std::string error;
  ASSERT_TRUE(app::writeReplay(changed, dir.file("changed.replay"), error)) << error;

  app::Options replay;
  replay.mode = app::Options::Mode::Headless;
  replay.replayFile = dir.file("changed.replay");
  start(replay);
  EXPECT_EQ(finish(), 1);
  EXPECT_NE(err.str().find("does not match"), std::string::npos) << err.str();
}

TEST_F(AutoPlayerTest, AReplayNeverWritesOverAFolderOfSaves) {
  app::Options record = autoplay(1);
  record.recordFile = dir.file("bot.replay");
  record.frames = 60;
  start(record);
  finish();

  app::Options replay;
  replay.mode = app::Options::Mode::Headless;
  replay.replayFile = record.recordFile;
  replay.dataDir = dir.path(); // holds the player's datos.dat
  out.str({});
  err.str({});
  app::PlaySession refused(replay, out, err);
  EXPECT_FALSE(refused.ready());
  EXPECT_NE(err.str().find("new or empty folder"), std::string::npos) << err.str();
}

// The world is laid for a new player's first games: twenty games from a new save, with no
// upgrade bought, fly a couple of hundred metres each and meet most kinds of thing in the
// world, not the same few every time.
TEST_F(AutoPlayerTest, ANewPlayersFirstGamesAreShortButMeetMuchOfTheWorld) {
  // What the chicken's contacts post: the notifications the missions count.
  const std::set<std::string> kContacts{
      "choqueEnAgua",        "choqueEnBarro",         "choqueEnSeta",      "coheteUsado",
      "imanUsado",           "barrilUsado",           "choqueEnCerdo",     "choqueEnVaca",
      "choqueEnOveja",       "choqueEnCaja",          "choqueEnBomba",     "choqueEnGlobo",
      "choqueHuevoSorpresa", "huevoSorpresaRecogido", "furgonetaUsada",    "avionetaUsada",
      "choqueEnPajaro",      "choqueEnBloqueDeHielo", "choqueEnAlce",      "choqueEnTormenta",
      "choqueEnCamello",     "snowmanDestruido",      "vasijaDestruida",   "choqueEnBloqueDePiedra",
      "choqueEnZombie",      "choqueEnTumba",         "choqueEnFantasma",  "choqueEnCaldero",
      "choqueEnLeon",        "choqueEnElefante",      "choqueEnEsqueleto", "choqueEnTrampolin",
      "choqueEnCajaPixel",   "choqueEnMonstruo",      "pocionDestruida",   "choqueEnBarrilEnergy",
      "choqueEnSkullKnight", "choqueEnPelotaDePlaya", "comiendoLeche",     "comiendoHelado",
      "comiendoKebab",       "comiendoHeladoMonster", "comiendoAlgodon",   "comiendoSandia",
      "comiendoMuslo",       "comiendoBrazo",         "comiendoBurguer"};
  start(autoplay(20, 1));
  ASSERT_EQ(finish(), 0) << err.str();
  const std::vector<nlohmann::json> games = jsonLines();
  ASSERT_EQ(games.size(), 20u) << out.str();
  std::set<std::string> met;
  std::vector<double> distances;
  for (const nlohmann::json& g : games) {
    EXPECT_EQ(g["ended"], true);
    distances.push_back(g["distance"].get<double>());
    for (const auto& [name, count] : g["events"].items()) {
      if (kContacts.contains(name) && count.get<int>() > 0) {
        met.insert(name);
      }
    }
  }
  std::sort(distances.begin(), distances.end());
  const double median = distances[distances.size() / 2];
  EXPECT_GE(median, 150.0) << "short, but not over at the first field";
  EXPECT_LE(median, 600.0);
  EXPECT_GE(met.size(), 30u) << "kinds of contact met over the twenty games";
}

} // namespace
} // namespace app_test
