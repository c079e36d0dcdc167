/*
 * Runs saveSet on a fresh folder and judges it by its exit code, its error text and what datos.dat
 * holds afterwards. Accepted assignments are checked by decoding the file, refused ones by
 * comparing its bytes with those from before the call. A refusal gives code 2 and leaves the file
 * as it was.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/persistence/SaveSet.h"

namespace game {
namespace {

struct Result {
  int code;
  std::string err;
};

// The normal output is dropped; callers get only the code and the error text.
Result set(const std::string& dir, const std::vector<std::string>& fields) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = saveSet(dir, fields, out, err);
  return {code, err.str()};
}

// A file that does not decode is recorded as a failure, and a default record is returned so that
// the caller's checks can go on without reading an empty optional.
DatosAGuardarJuego read(const TempDir& dir) {
  auto decoded = SaveRecordCodec<DatosAGuardarJuego>::decode(TempDir::bytesOf(dir.file("datos.dat")));
  EXPECT_TRUE(decoded.record) << decoded.error;
  return decoded.record ? *decoded.record : DatosAGuardarJuego{};
}

TEST(SaveSet, SetsFieldsOfEachTypeOnANewGamesFileAndThenOnTheFileThere) {
  TempDir dir;
  ASSERT_EQ(set(dir.path(), {"huevosActual=500", "reactorLifeStatus=100.5", "firstTimeArmaX=false"}).code, 0);
  DatosAGuardarJuego d = read(dir);
  EXPECT_EQ(d.huevosActual, 500);
  EXPECT_FLOAT_EQ(d.reactorLifeStatus, 100.5f);
  EXPECT_FALSE(d.firstTimeArmaX);
  EXPECT_EQ(d.playerLevel, 1) << "the rest is a new game's";

  ASSERT_EQ(set(dir.path(), {"coinsActual=7"}).code, 0);
  d = read(dir);
  EXPECT_EQ(d.coinsActual, 7);
  EXPECT_EQ(d.huevosActual, 500) << "what was set before stays";
}

struct Refused {
  std::string assignment;
  std::string said;
};

class SaveSetRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(SaveSetRefuses, ABadAssignmentAndChangesNothing) {
  TempDir dir;
  ASSERT_EQ(set(dir.path(), {"huevosActual=3"}).code, 0);
  const std::vector<std::uint8_t> before = TempDir::bytesOf(dir.file("datos.dat"));
  // The good assignment comes first, so the byte comparison below would show it if fields were
  // written one by one before the bad one was reached.
  const Result r = set(dir.path(), {"coinsActual=9", GetParam().assignment});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find(GetParam().said), std::string::npos) << r.err;
  EXPECT_EQ(TempDir::bytesOf(dir.file("datos.dat")), before);
}

// Each case pairs an assignment with a piece of the message it must give. 99999999999 is all
// digits but above 2147483647, the most a 32-bit member holds, so it gets the same message as a
// word.
INSTANTIATE_TEST_SUITE_P(Cases, SaveSetRefuses,
                         ::testing::Values(Refused{"noSuchField=1", "no field 'noSuchField'"},
                                           Refused{"huevosActual", "is not NAME=VALUE"},
                                           Refused{"huevosActual=lots", "needs a whole number"},
                                           Refused{"huevosActual=99999999999", "needs a whole number"},
                                           Refused{"muteSfx=maybe", "needs true or false"},
                                           Refused{"reactorLifeStatus=nan", "needs a number"}));

TEST(SaveSet, ADamagedFileIsLeftAsItIs) {
  TempDir dir;
  TempDir::put(dir.file("datos.dat"), {1, 2, 3});
  const Result r = set(dir.path(), {"huevosActual=1"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("cannot decode"), std::string::npos) << r.err;
  EXPECT_EQ(TempDir::bytesOf(dir.file("datos.dat")), (std::vector<std::uint8_t>{1, 2, 3}));
}

} // namespace
} // namespace game
