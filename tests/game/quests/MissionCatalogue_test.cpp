// The mission catalogue the game reads from assets/quests/missions.json: every mission's text in
// both languages, the kinds, and a broken entry named before the game starts.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/Runners.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/persistence/TempDir.h"
#include "game/quests/MissionCatalogue.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Kept as a std::string so that the literal can be appended with +. The raw reads, the catalogue
// reads and the start-up check all use this one path, so they compare the same file.
const std::string kShipped = std::string(VORTELAN_ASSETS_DIR) + "/quests/missions.json";

// Parses the file anew on each call, so a test can change its own copy without affecting another.
// The parser throws on malformed or empty input, so a missing file ends the test with an
// exception.
nlohmann::json shippedJson() {
  std::ifstream in(kShipped);
  return nlohmann::json::parse(in);
}

// Uses EXPECT, not ASSERT, because ASSERT returns without a value and will not compile in a
// function that returns one. A failed read is reported with its error text, and the caller gets an
// empty catalogue.
MissionCatalogue shipped() {
  MissionCatalogueResult read = readMissionCatalogue(kShipped);
  EXPECT_TRUE(read.catalogue) << read.error;
  return read.catalogue.value_or(MissionCatalogue{});
}

// Every one of the 157 missions, straight from the file the game reads: the words, then (for a
// count kept from game to game) the count, "/" and the target; quest 3 and the missions of one
// game show their words alone, and the English 118 puts a space before its slash.
TEST(MissionCatalogueTest, EveryMissionsTextInBothLanguagesIsItsWordsThenItsCount) {
  const MissionCatalogue c = shipped();
  const nlohmann::json raw = shippedJson();
  // Both sizes are asserted before the loop because it indexes the const JSON list with the
  // catalogue's own index, and that access has no bounds check.
  ASSERT_EQ(c.missions.size(), 157u);
  ASSERT_EQ(raw["missions"].size(), 157u);
  for (std::size_t i = 0; i < c.missions.size(); ++i) {
    const Mission& m = c.missions[i];
    const nlohmann::json& e = raw["missions"][i];
    SCOPED_TRACE("mission " + std::to_string(m.number));
    // Numbers follow position without gaps: index 0 holds mission 1 and index 156 holds mission
    // 157.
    EXPECT_EQ(m.number, static_cast<std::int32_t>(i + 1));
    // Compares addresses, so find must return the element inside c.missions and not an equal copy.
    // This is why m is taken by reference.
    EXPECT_EQ(c.find(m.number), &m);
    const std::string es = e["es"];
    const std::string en = e["en"];
    const std::int32_t target = e["target"];
    const bool bare = e["kind"] == "per-game" || m.number == 3;
    // The count is not capped at the target: mission 1 has target 5, so a count of 7 must read
    // "7/5". A count of 0 must be written as "0", not left out.
    for (const int count : {0, 7}) {
      const std::string n = std::to_string(count);
      const std::string t = std::to_string(target);
      EXPECT_EQ(m.text(false, count), bare ? es : es + n + "/" + t);
      EXPECT_EQ(m.text(true, count), bare ? en : en + n + (m.number == 118 ? " /" : "/") + t);
    }
  }
  // The numbers just outside 1 to 157 must give nullptr, not a neighbouring mission.
  EXPECT_EQ(c.find(0), nullptr);
  EXPECT_EQ(c.find(158), nullptr);
}

TEST(MissionCatalogueTest, TheKindsAreWhereTheCatalogueHasThem) {
  const MissionCatalogue c = shipped();
  std::set<std::int32_t> cumulative;
  // Missions of one game are split by counter: "metrosPartida" goes here and any other counter
  // goes to coins, so an unexpected counter breaks the comparison with {86, 122}.
  std::set<std::int32_t> metres;
  std::set<std::int32_t> coins;
  int events = 0;
  for (const Mission& m : c.missions) {
    if (m.kind == MissionKind::Cumulative) {
      cumulative.insert(m.number);
    } else if (m.kind == MissionKind::PerGame) {
      (m.counter == "metrosPartida" ? metres : coins).insert(m.number);
    } else {
      // Whatever is neither cumulative nor per-game lands here, mission 3 included, although its
      // text shows no count.
      ++events;
    }
  }
  // The groups add up to the whole catalogue: 141 events, 4 cumulative, 10 by metres and 2 by
  // coins make 157.
  EXPECT_EQ(events, 141);
  EXPECT_EQ(cumulative, (std::set<std::int32_t>{27, 58, 103, 148}));
  EXPECT_EQ(metres, (std::set<std::int32_t>{11, 20, 36, 47, 66, 85, 105, 115, 126, 131}));
  EXPECT_EQ(coins, (std::set<std::int32_t>{86, 122}));
  EXPECT_EQ(c.find(3)->counter, "partidasJugadas");
  EXPECT_EQ(c.find(3)->target, 1);
}

// A handful written out in full, as a player reads them.
TEST(MissionCatalogueTest, SomeTextsAsAPlayerReadsThem) {
  const MissionCatalogue c = shipped();
  struct Case {
    std::int32_t number;
    bool english;
    // A double, because distances have fractions. The text shows the nearest whole number: 2500.4
    // reads 2500, and 9999.6 reads 10000 although the target is not quite reached.
    double value;
    const char* text;
  };
  const Case cases[] = {
      {1, false, 0, "Date un chapuzón \n 5 veces \n0/5"},
      {1, true, 2, "Take a dip \n 5 times \n2/5"},
      {3, false, 0, "Aprende a volar \n"},
      {3, true, 1, "Learn how to fly \n"},
      {11, true, 300, "Fly 500m \n in one game \n"},
      {11, false, 0, "Vuela 500m en \n una partida \n"},
      {27, true, 2500.4, "Fly a total \n of 10000 meters \n2500/10000"},
      {27, false, 9999.6, "Vuela un total \n de 10000 metros \n10000/10000"},
      {118, true, 7, "Glide through the \n mud 50 times \n7 /50"},
      {118, false, 7, "Desliza por el \n barro 50 veces \n7/50"},
      {86, true, 0, "Collect 1000 \n coins in \n one fly"},
      {157, true, 100, "Drive 100 \n ice cream vans \n100/100"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("mission " + std::to_string(k.number) + (k.english ? " en" : " es"));
    EXPECT_EQ(c.find(k.number)->text(k.english, k.value), k.text);
  }
  EXPECT_EQ(c.noMore(true), "No more missions \n for now");
  EXPECT_EQ(c.noMore(false), "No hay más \n misiones \n por ahora");
}

// What a broken entry reads as: the entry and what is wrong with it.
TEST(MissionCatalogueTest, ABrokenEntryIsNamed) {
  struct Case {
    const char* name;
    // Changes one thing in an otherwise shipped catalogue, so the error can come only from that
    // change.
    std::function<void(nlohmann::json&)> breakIt;
    // Only a part of the error is given, and it is searched for. The index counts from 0 and the
    // mission from 1, so missions[11] is mission 12, even when its "number" field has been changed
    // to 13.
    const char* message;
  };
  const Case cases[] = {
      {"a number out of order", [](nlohmann::json& j) { j["missions"][11]["number"] = 13; },
       "missions[11] (mission 12): \"number\" must be 12"},
      {"an unknown counter", [](nlohmann::json& j) { j["missions"][11]["counter"] = "vecesImann"; },
       R"(missions[11] (mission 12): "counter" "vecesImann" is not a counter)"},
      {"a counter of another kind", [](nlohmann::json& j) { j["missions"][26]["counter"] = "choquesAgua"; },
       R"(missions[26] (mission 27): "counter" "choquesAgua")"},
      {"an unknown kind", [](nlohmann::json& j) { j["missions"][0]["kind"] = "daily"; },
       "missions[0] (mission 1): \"kind\" must be"},
      {"a target of 0", [](nlohmann::json& j) { j["missions"][4]["target"] = 0; },
       "missions[4] (mission 5): \"target\" must be a whole number from 1 up"},
      {"a target past the int32 range", [](nlohmann::json& j) { j["missions"][4]["target"] = 4294967296LL; },
       "missions[4] (mission 5): \"target\""},
      {"an empty English text", [](nlohmann::json& j) { j["missions"][156]["en"] = ""; },
       "missions[156] (mission 157): \"en\" must be a text"},
      {"a separator that is no text", [](nlohmann::json& j) { j["missions"][117]["separatorEn"] = 1; },
       "missions[117] (mission 118): \"separatorEn\""},
      {"no missions", [](nlohmann::json& j) { j["missions"] = nlohmann::json::array(); }, "missions: must be a list"},
      {"no end text", [](nlohmann::json& j) { j.erase("noMoreMissions"); }, "noMoreMissions: must be an object"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh copy for each case; otherwise the breaks would pile up and an earlier one could be
    // reported instead.
    nlohmann::json j = shippedJson();
    k.breakIt(j);
    // Written back to text because the parser takes text, so each case goes through the JSON
    // parsing as well as the checks on entries.
    const MissionCatalogueResult r = parseMissionCatalogue(j.dump());
    EXPECT_FALSE(r.catalogue);
    EXPECT_NE(r.error.find(k.message), std::string::npos) << r.error;
  }
  // A list cut off in the middle fails before there are entries to name, so the whole error is
  // this fixed text.
  EXPECT_EQ(parseMissionCatalogue("{\"missions\": [").error, "not valid JSON");
}

// The game refuses to start on a broken catalogue, with a message naming the file and the
// entry, as it does on a broken world file; the shipped one passes.
TEST(MissionCatalogueTest, TheGameDoesNotStartOnABrokenCatalogue) {
  // An empty string means that the catalogue passed; otherwise the string holds the error.
  EXPECT_EQ(checkMissionCatalogue(kShipped), "");
  const TempDir dir;
  const std::string assets = std::string(VORTELAN_ASSETS_DIR);
  fs::create_directories(dir.file("assets/quests"));
  // The other assets are links to the shipped ones, which leaves the catalogue as the one broken
  // part. The directories have to exist before links can be made in them.
  for (const char* part : {"sprites", "sounds", "world", "settings.json"}) {
    fs::create_symlink(assets + "/" + part, dir.file("assets/") + part);
  }
  nlohmann::json j = shippedJson();
  j["missions"][41]["target"] = -3;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the engine is started on it.
  std::ofstream(dir.file("assets/quests/missions.json")) << j.dump();

  eng::log::setQuiet(true);
  // The last argument replaces a value already set. The variable belongs to the whole process, so
  // it is unset below before the checks, keeping this directory out of later tests.
  setenv("VORTELAN_ASSETS", dir.file("assets").c_str(), 1);
  eng::Engine engine(1);
  app::Options options;
  options.mode = app::Options::Mode::Headless;
  options.dataDir = dir.file("data");
  ::testing::internal::CaptureStderr();
  const bool started = app::prepareEngine(engine, options);
  // Ends the capture and must run whether or not the start was refused, so the result is kept in
  // started and checked afterwards.
  const std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("VORTELAN_ASSETS");
  EXPECT_FALSE(started);
  EXPECT_NE(said.find("vortelan: the mission catalogue is broken: " + dir.file("assets/quests/missions.json") +
                      ": missions[41] (mission 42): \"target\""),
            std::string::npos)
      << said;
}

} // namespace
} // namespace game
