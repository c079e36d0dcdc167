#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "DistinctRecord.h"
#include "TempDir.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/NrbfReader.h"
#include "game/persistence/NrbfWriter.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {
namespace {

// A record whose members all hold the given value of their type.
template <class Record> Record everyMember(std::int32_t whole, float real, bool flag) {
  Record r;
  for (const auto& field : SaveRecordLayout<Record>::fields) {
    std::visit(
        [&](auto member) {
          using T = std::decay_t<decltype(r.*member)>;
          if constexpr (std::is_same_v<T, bool>) {
            r.*member = flag;
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            r.*member = whole;
          } else {
            r.*member = real;
          }
        },
        field.member);
  }
  return r;
}

template <class Record> struct NamedRecord {
  const char* what;
  Record record;
};

template <class Record> std::vector<NamedRecord<Record>> saves() {
  using F = std::numeric_limits<float>;
  using I = std::numeric_limits<std::int32_t>;
  return {
      {"a new game", Record{}},
      {"a game well on", distinctRecord<Record>()},
      {"the least of every type", everyMember<Record>(I::min(), F::lowest(), false)},
      {"the most of every type", everyMember<Record>(I::max(), F::max(), true)},
      {"the smallest floats", everyMember<Record>(1, F::denorm_min(), true)},
      {"negative zero", everyMember<Record>(-1, -0.f, false)},
  };
}

// Saves of every kind come back exactly, down to the bits of their floats, through the path
// that reads straight into the record and through the one that builds the object first.
template <class Record> void roundTrips() {
  using Codec = SaveRecordCodec<Record>;
  for (const auto& [what, record] : saves<Record>()) {
    const std::vector<std::uint8_t> bytes = Codec::encode(record);
    auto decoded = Codec::decode(bytes);
    ASSERT_TRUE(decoded.record) << what << ": " << decoded.error;
    EXPECT_EQ(*decoded.record, record) << what;
    EXPECT_EQ(Codec::encode(*decoded.record), bytes) << what;

    NrbfReadResult read = NrbfReader::read(bytes);
    ASSERT_TRUE(read.root) << what << ": " << read.error;
    auto fromObject = Codec::fromObject(*read.root);
    ASSERT_TRUE(fromObject.record) << what << ": " << fromObject.error;
    EXPECT_EQ(Codec::encode(*fromObject.record), bytes) << what;
  }
}

TEST(SaveRecordCodec, EveryKindOfGameSaveComesBackExactly) {
  roundTrips<DatosAGuardarJuego>();
}

TEST(SaveRecordCodec, EveryKindOfQuestSaveComesBackExactly) {
  roundTrips<DatosAGuardarQuest>();
}

// Files written by the game before: they load to the values they were saved with, and the
// same values are written back to the very same bytes, so older copies of the game read what
// this one writes.
template <class Record> void loadsTheGoldenFile(const char* name) {
  using Codec = SaveRecordCodec<Record>;
  const std::vector<std::uint8_t> golden =
      TempDir::bytesOf(std::string(VORTELAN_TESTS_DIR) + "/data/saves/" + std::string(name));
  ASSERT_FALSE(golden.empty()) << name;
  auto decoded = Codec::decode(golden);
  ASSERT_TRUE(decoded.record) << name << ": " << decoded.error;
  EXPECT_EQ(*decoded.record, distinctRecord<Record>()) << name;
  EXPECT_EQ(Codec::encode(distinctRecord<Record>()), golden) << name;
}

TEST(SaveRecordCodec, SavesWrittenBeforeLoadAndAreWrittenTheSame) {
  loadsTheGoldenFile<DatosAGuardarJuego>("datos-typical.dat");
  loadsTheGoldenFile<DatosAGuardarQuest>("quest-typical.dat");
}

NrbfMember& member(NrbfObject& o, std::string_view name) {
  return *std::find_if(o.members.begin(), o.members.end(), [&](const NrbfMember& m) { return m.name == name; });
}

// With several faults, the one told is the first in the record's order, wherever the stream
// puts the members: the same message whichever writer laid the file out.
TEST(SaveRecordCodec, OfSeveralFaultsTheFirstInTheRecordIsTold) {
  using Codec = SaveRecordCodec<DatosAGuardarJuego>;
  struct Faults {
    const char* what;
    void (*change)(NrbfObject&);
    const char* error;
  };
  const Faults cases[] = {
      {"two wrong types",
       [](NrbfObject& o) {
         member(o, "muteSfx").value = NrbfValue::int32(1);
         member(o, "frictionLevel").value = NrbfValue::boolean(true);
       },
       "member 'muteSfx' is Int32, not Boolean"},
      {"a missing member before a wrong type",
       [](NrbfObject& o) {
         member(o, "mejorVuelo").value = NrbfValue::single(std::numeric_limits<float>::infinity());
         std::erase_if(o.members, [](const NrbfMember& m) { return m.name == "playerLevel"; });
       },
       "member 'playerLevel' is missing"},
      {"a wrong type before a missing member",
       [](NrbfObject& o) {
         member(o, "firstTimeVan").value = NrbfValue::single(1.f);
         std::erase_if(o.members, [](const NrbfMember& m) { return m.name == "reactorLifeStatus"; });
       },
       "member 'firstTimeVan' is Single, not Boolean"},
      {"another class with wrong members",
       [](NrbfObject& o) {
         o.className = "Other";
         member(o, "muteSfx").value = NrbfValue::int32(1);
       },
       "the record is a 'Other', not a 'EstadoJuego+DatosAGuardar'"},
  };
  for (const Faults& c : cases) {
    for (const bool reversed : {false, true}) {
      NrbfObject object = Codec::toObject(distinctRecord<DatosAGuardarJuego>());
      c.change(object);
      if (reversed) {
        std::reverse(object.members.begin(), object.members.end());
      }
      auto decoded = Codec::decode(NrbfWriter::write(object));
      EXPECT_FALSE(decoded.record) << c.what;
      EXPECT_EQ(decoded.error, c.error) << c.what << (reversed ? ", members reversed" : "");
      EXPECT_EQ(Codec::fromObject(object).error, c.error) << c.what;
    }
  }
}

} // namespace
} // namespace game
