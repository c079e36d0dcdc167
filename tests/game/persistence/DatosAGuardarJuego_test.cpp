/*
 * Checks how the game's save record is turned into bytes and back. One side is a layout table
 * written by hand and turned into a stream by the test helpers; the other is the codec, so a
 * mistake in the encoder cannot confirm itself. The decoding tests start from the same table or
 * from a fresh record, change the order, a type, a value or a name, and look at the decoded record
 * or at the exact error text.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DistinctRecord.h"
#include "HandStream.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {
namespace {

using Codec = SaveRecordCodec<DatosAGuardarJuego>;

using Member = HandMember;
constexpr std::uint8_t kBool = HandMember::kBool;
constexpr std::uint8_t kInt32 = HandMember::kInt32;
constexpr std::uint8_t kSingle = HandMember::kSingle;

// The record layout of "datos.dat", written out here by hand: name, primitive type and
// the value of a new game, in file order.
const std::vector<Member> kLayout = {
    {"firstTimeShow", kBool, 1},
    {"firstTimeVan", kBool, 1},
    {"firstTimePlane", kBool, 1},
    {"firstTimeArmaX", kBool, 1},
    {"firstTimeFinalAtack", kBool, 0},
    {"firstTimeDoubler", kBool, 0},
    {"firstTimePresent", kBool, 0},
    {"muteMusic", kBool, 0},
    {"muteSfx", kBool, 0},
    {"playerLevel", kInt32, 1},
    {"distanceAmountActual", kInt32, 0},
    {"chickenMaxSpeedLevel", kInt32, 1},
    {"cannonActual", kInt32, 0},
    {"cascoActual", kInt32, 0},
    {"mejorVuelo", kSingle, 0},
    {"coinsActual", kInt32, 0},
    {"huevosActual", kInt32, 0},
    {"distanciaAcumulada", kInt32, 0},
    {"wingPowerLevel", kInt32, 1},
    {"energyRecoverLevel", kInt32, 1},
    {"energyDrainLevel", kInt32, 1},
    {"energyItemLevel", kInt32, 1},
    {"magnetPowerLevel", kInt32, 1},
    {"magnetTimeLevel", kInt32, 1},
    {"rocketPowerLevel", kInt32, 1},
    {"rocketTimeLevel", kInt32, 1},
    {"iceCreamSpeedLevel", kInt32, 1},
    {"iceCreamGasLevel", kInt32, 1},
    {"planeSpeedLevel", kInt32, 1},
    {"planeGasLevel", kInt32, 1},
    {"gotCannon2", kBool, 0},
    {"gotCannon3", kBool, 0},
    {"gotCannon4", kBool, 0},
    {"gotCannon5", kBool, 0},
    {"gotCannon6", kBool, 0},
    {"gotCasco1", kBool, 0},
    {"gotCasco2", kBool, 0},
    {"gotCasco3", kBool, 0},
    {"gotCasco4", kBool, 0},
    {"gotCasco5", kBool, 0},
    {"gotCasco6", kBool, 0},
    {"gotCasco7", kBool, 0},
    {"doubleCoins", kBool, 0},
    {"frictionLevel", kInt32, 1},
    {"reactorLifeStatus", kSingle, 50000},
};

// The class name is fixed and the library is left to the caller, because the decoder is expected
// to check the first and ignore the second.
std::vector<std::uint8_t> juegoStream(const std::vector<Member>& members, std::string_view library,
                                      std::int32_t libraryId = 2) {
  return handStream("EstadoJuego+DatosAGuardar", members, library, libraryId);
}

TEST(DatosAGuardarJuego, FreshRecordHasTheFileLayoutByteForByte) {
  // The count also appears as a literal further down: 45 as the member count of the hand-built
  // string stream, and 44 as the index of the last member in the case that erases it. A member
  // added to the record means changing those too.
  ASSERT_EQ(kLayout.size(), 45u);
  std::vector<std::uint8_t> expected = juegoStream(kLayout, "Vortelan");
  // The layout's own landmarks, so a slip in the helper cannot hide one in the encoder.
  ASSERT_EQ(expected[0], 0);
  // The header is one byte and four 4-byte integers, 1 + 16 = 17 bytes, so the library record
  // starts at index 17. The stream closes with the single byte 11.
  ASSERT_EQ(expected[17], 12);
  ASSERT_EQ(expected.back(), 11);

  EXPECT_EQ(Codec::encode(DatosAGuardarJuego{}), expected);
}

TEST(DatosAGuardarJuego, FreshRecordHoldsTheNewGameValues) {
  DatosAGuardarJuego d;
  EXPECT_TRUE(d.firstTimeShow && d.firstTimeVan && d.firstTimePlane && d.firstTimeArmaX);
  EXPECT_FALSE(d.firstTimeFinalAtack || d.firstTimeDoubler || d.firstTimePresent || d.doubleCoins);
  EXPECT_EQ(d.playerLevel, 1);
  EXPECT_EQ(d.frictionLevel, 1);
  EXPECT_EQ(d.planeGasLevel, 1);
  EXPECT_EQ(d.coinsActual, 0);
  EXPECT_EQ(d.reactorLifeStatus, 50000.f);
}

TEST(DatosAGuardarJuego, RoundTripRestoresEveryMemberExactly) {
  auto d = distinctRecord<DatosAGuardarJuego>();
  // Fractions that a float can only hold rounded: a codec that went through text or an integer
  // could lose their last bits.
  d.mejorVuelo = 1234.5678f;
  d.reactorLifeStatus = 49999.87f;
  auto decoded = Codec::decode(Codec::encode(d));
  ASSERT_TRUE(decoded.record) << decoded.error;
  EXPECT_EQ(*decoded.record, d);
  // Comparing the bits is stricter than comparing the floats, since 0 and -0 are equal as floats
  // but differ in their bits.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(decoded.record->mejorVuelo), std::bit_cast<std::uint32_t>(d.mejorVuelo));
}

TEST(DatosAGuardarJuego, MembersAreTakenByNameInAnyOrderAndFromAnyLibrary) {
  std::vector<Member> shuffled = kLayout;
  // The values are set before the shuffle because 9 and 14 are positions in file order and mean
  // nothing afterwards.
  shuffled[9].value = 17;    // playerLevel
  shuffled[14].value = 3.25; // mejorVuelo
  // The fixed seed gives the same order on each run with a given standard library, so a failure
  // can be repeated.
  std::mt19937 rng(4);
  std::shuffle(shuffled.begin(), shuffled.end(), rng);

  auto decoded =
      Codec::decode(juegoStream(shuffled, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", 7));
  ASSERT_TRUE(decoded.record) << decoded.error;
  DatosAGuardarJuego expected;
  expected.playerLevel = 17;
  expected.mejorVuelo = 3.25f;
  EXPECT_EQ(*decoded.record, expected);
}

TEST(DatosAGuardarJuego, ExtraMembersAreIgnored) {
  NrbfObject object = Codec::toObject(DatosAGuardarJuego{});
  // Goes in before the fourth member, so that one and those after it move down by one place. A
  // decoder that went by position would read them wrongly; one that goes by name still finds them.
  object.members.insert(object.members.begin() + 3, {"addedLater", NrbfValue::int32(5)});
  auto decoded = Codec::decode(NrbfWriter::write(object));
  ASSERT_TRUE(decoded.record) << decoded.error;
  EXPECT_EQ(*decoded.record, DatosAGuardarJuego{});
}

// One way to spoil a fresh record and the full error it must give. The change is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct WrongRecord {
  const char* what;
  void (*change)(NrbfObject&);
  const char* error;
};

// The name must be in the record, because the search result is dereferenced without a check. The
// reference points into the member vector and does not outlast an insertion or erasure there.
NrbfMember& member(NrbfObject& o, std::string_view name) {
  return *std::find_if(o.members.begin(), o.members.end(), [&](const NrbfMember& m) { return m.name == name; });
}

TEST(DatosAGuardarJuego, WronglyTypedOrIncompleteRecordsAreRefused) {
  const WrongRecord cases[] = {
      {"int32 member as Int64",
       [](NrbfObject& o) {
         // The value is spelled out field by field to pair a primitive kind with a type the record
         // does not use. The number 3 would fit an Int32, so the refusal rests on the declared
         // type and not on the size.
         member(o, "playerLevel").value = {NrbfValue::Kind::Primitive, NrbfPrimitiveType::Int64, std::int64_t{3}, 0};
       },
       "member 'playerLevel' is Int64, not Int32"},
      {"int32 member as Single", [](NrbfObject& o) { member(o, "coinsActual").value = NrbfValue::single(5.f); },
       "member 'coinsActual' is Single, not Int32"},
      {"bool member as Int32", [](NrbfObject& o) { member(o, "muteMusic").value = NrbfValue::int32(1); },
       "member 'muteMusic' is Int32, not Boolean"},
      {"single member as Double",
       [](NrbfObject& o) {
         member(o, "mejorVuelo").value = {NrbfValue::Kind::Primitive, NrbfPrimitiveType::Double, 1.5, 0};
       },
       "member 'mejorVuelo' is Double, not Single"},
      {"best flight not a number",
       [](NrbfObject& o) {
         // Here and in the infinite case the type is the right one, Single, so it is the value
         // itself that has to be refused.
         member(o, "mejorVuelo").value = NrbfValue::single(std::numeric_limits<float>::quiet_NaN());
       },
       "member 'mejorVuelo' is not a number, not a finite Single"},
      {"reactor infinite",
       [](NrbfObject& o) {
         member(o, "reactorLifeStatus").value = NrbfValue::single(-std::numeric_limits<float>::infinity());
       },
       "member 'reactorLifeStatus' is infinite, not a finite Single"},
      {"member missing", [](NrbfObject& o) { o.members.erase(o.members.begin() + 44); },
       "member 'reactorLifeStatus' is missing"},
      {"renamed member", [](NrbfObject& o) { member(o, "gotCasco7").name = "gotCasco8"; },
       "member 'gotCasco7' is missing"},
      {"the quest record", [](NrbfObject& o) { o.className = "EstadoQuest+DatosAGuardar"; },
       "the record is a 'EstadoQuest+DatosAGuardar', not a 'EstadoJuego+DatosAGuardar'"},
  };
  for (const WrongRecord& c : cases) {
    // Each case spoils its own new record, so one change cannot carry over into the next case.
    NrbfObject object = Codec::toObject(DatosAGuardarJuego{});
    c.change(object);
    // Writing the spoiled object out first makes the decoder meet the fault as it would in a file,
    // in the stream's own type information.
    auto decoded = Codec::decode(NrbfWriter::write(object));
    EXPECT_FALSE(decoded.record) << c.what;
    EXPECT_EQ(decoded.error, c.error) << c.what;
  }
}

TEST(DatosAGuardarJuego, StringInPlaceOfAnIntegerIsRefused) {
  // A writer that typed the member as a string: binary type 1, value as a string object.
  std::vector<Member> members = kLayout;
  // Built by hand because the member table has no string type. The order is fixed: class name and
  // count, the names, one binary type per member, the primitive types, the library id, then the
  // values.
  ByteBuilder b;
  b.header().library(2, "Vortelan");
  b.u8(5).i32(1).str("EstadoJuego+DatosAGuardar").i32(45);
  for (const Member& m : members) {
    b.str(m.name);
  }
  for (const Member& m : members) {
    b.u8(std::string_view(m.name) == "coinsActual" ? 1 : 0);
  }
  for (const Member& m : members) {
    // A string has no primitive type byte, so 44 bytes follow the 45 binary types. One byte too
    // many here would shift everything after it.
    if (std::string_view(m.name) != "coinsActual") {
      b.u8(m.type);
    }
  }
  // The same id that the library record above was given.
  b.i32(2);
  for (const Member& m : members) {
    if (std::string_view(m.name) == "coinsActual") {
      // A string object carries its own record byte and an object id, here 5, which differs from
      // the ids 1 and 2 already used in the stream.
      b.u8(6).i32(5).str("999999");
    } else {
      handValue(b, m);
    }
  }
  auto decoded = Codec::decode(b.end().bytes);
  EXPECT_FALSE(decoded.record);
  // The text is all digits, yet it is not converted to a number: the type decides.
  EXPECT_EQ(decoded.error, "member 'coinsActual' is a string, not Int32");
}

} // namespace
} // namespace game
