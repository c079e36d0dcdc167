/*
 * Runs saveShow on a fresh folder and checks its exit code, the JSON it prints and its error text.
 * A missing save is normal and shows as null with code 0, while a save that cannot be read or
 * shown gives code 2 with the reason in the error text. Several tests also look at the folder
 * afterwards, because showing must neither create, move nor change a file.
 */
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "FifoProbe.h"
#include "TempDir.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/persistence/SaveShow.h"

namespace game {
namespace {

struct Shown {
  int code;
  std::string out;
  std::string err;
};

Shown show(const std::string& dir) {
  std::ostringstream out;
  std::ostringstream err;
  int code = saveShow(dir, out, err);
  return {code, out.str(), err.str()};
}

TEST(SaveShow, MissingFilesShowAsNull) {
  TempDir dir;
  Shown s = show(dir.path());
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(nlohmann::json::parse(s.out), nlohmann::json::parse(R"({"datos": null, "quest": null})"));
  EXPECT_TRUE(dir.names().empty());
}

TEST(SaveShow, MembersAreShownByNameInFileOrder) {
  TempDir dir;
  DatosAGuardarJuego d;
  d.coinsActual = 1500;
  d.mejorVuelo = 12.3f;
  d.gotCasco3 = true;
  DatosAGuardarQuest q;
  q.currentQuestPoint2 = 57;
  q.metrosQuest = 0.1f;
  TempDir::put(dir.file("datos.dat"), SaveRecordCodec<DatosAGuardarJuego>::encode(d));
  TempDir::put(dir.file("quest.dat"), SaveRecordCodec<DatosAGuardarQuest>::encode(q));

  Shown s = show(dir.path());
  ASSERT_EQ(s.code, 0) << s.err;
  // ordered_json keeps the keys as they were printed; plain json sorts them by name, which would
  // make the check of the first key meaningless.
  auto json = nlohmann::ordered_json::parse(s.out);
  EXPECT_EQ(json["datos"].size(), 45u);
  EXPECT_EQ(json["quest"].size(), 60u);
  EXPECT_EQ(json["datos"].begin().key(), "firstTimeShow");
  EXPECT_EQ(json["datos"]["coinsActual"], 1500);
  EXPECT_EQ(json["datos"]["gotCasco3"], true);
  // Not set above, so this is a new game's value; the JSON comparison goes by number, whether it
  // was printed as 50000 or 50000.0.
  EXPECT_EQ(json["datos"]["reactorLifeStatus"], 50000);
  EXPECT_EQ(json["quest"]["currentQuestPoint2"], 57);
  // Floats print as the value the player saw, not its widened binary value.
  EXPECT_NE(s.out.find("\"mejorVuelo\": 12.3,"), std::string::npos);
  // The line ends without a comma because metrosQuest is the last member. Widened to a double,
  // 0.1f would print as 0.10000000149011612.
  EXPECT_NE(s.out.find("\"metrosQuest\": 0.1\n"), std::string::npos);
}

TEST(SaveShow, UndecodableFileExitsTwoNamingItAndLeavesItAlone) {
  TempDir dir;
  const std::vector<std::uint8_t> junk = {0, 1, 2, 3};
  TempDir::put(dir.file("quest.dat"), junk);
  Shown s = show(dir.path());
  EXPECT_EQ(s.code, 2);
  // Although the absent datos.dat could be shown as null, nothing is printed once the other save
  // fails, so a reader of the output never gets half a result.
  EXPECT_TRUE(s.out.empty());
  EXPECT_NE(s.err.find(dir.file("quest.dat")), std::string::npos) << s.err;
  // Unlike RecordFile's load, which renames a damaged file, showing leaves it under its own name.
  EXPECT_EQ(dir.names(), std::vector<std::string>{"quest.dat"});
  EXPECT_EQ(TempDir::bytesOf(dir.file("quest.dat")), junk);
}

TEST(SaveShow, DataFolderThatIsAFileIsSaidToBeOne) {
  TempDir dir;
  TempDir::put(dir.file("folder"), {7});
  Shown s = show(dir.file("folder"));
  EXPECT_EQ(s.code, 2);
  EXPECT_NE(s.err.find("the data folder " + dir.file("folder") + " is a file, not a folder"), std::string::npos)
      << s.err;
}

// A named pipe in place of a save is not waited on.
TEST(SaveShow, NamedPipeInPlaceOfASaveIsRefusedWithoutWaitingOnIt) {
  TempDir dir;
  ASSERT_TRUE(makeFifo(dir.file("datos.dat")));
  Shown s;
  // The call runs inside the probe, which tells whether the pipe was opened meanwhile; s is filled
  // by reference for the checks below.
  EXPECT_FALSE(opensThePipe(dir.file("datos.dat"), [&] { s = show(dir.path()); }));
  EXPECT_EQ(s.code, 2);
  EXPECT_NE(s.err.find("it is not a regular file"), std::string::npos) << s.err;
}

// A float that is not a number must not print as null, which reads as "no file".
TEST(SaveShow, NonFiniteFloatIsRefusedNamingTheMember) {
  TempDir dir;
  DatosAGuardarQuest q;
  q.metrosQuest = std::numeric_limits<float>::quiet_NaN();
  TempDir::put(dir.file("quest.dat"), SaveRecordCodec<DatosAGuardarQuest>::encode(q));
  Shown s = show(dir.path());
  EXPECT_EQ(s.code, 2);
  EXPECT_TRUE(s.out.empty());
  EXPECT_NE(s.err.find("member 'metrosQuest' is not a number"), std::string::npos) << s.err;
}

} // namespace
} // namespace game
