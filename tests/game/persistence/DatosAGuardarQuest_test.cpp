/*
 * Checks how the quest save record is turned into bytes and back, against a stream spelled out by
 * hand rather than one the codec made itself. questLayout() lists the members in file order and
 * handStream() turns that list into bytes, so an error shared by encoder and decoder still shows.
 * One test compares the encoder's output with those bytes, one sends a record through both
 * directions, and two feed altered hand streams to the decoder alone. Each test builds its own
 * layout or record, so they share no state and can run in any order.
 */
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "DistinctRecord.h"
#include "HandStream.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {
namespace {

using Codec = SaveRecordCodec<DatosAGuardarQuest>;

// The record layout of "quest.dat", by hand: the three slots, their flags, the 53 event
// counters and the distance, with the values of a new game.
std::vector<HandMember> questLayout() {
  std::vector<HandMember> m = {
      {"currentQuestPoint1", HandMember::kInt32, 1}, {"currentQuestPoint2", HandMember::kInt32, 2},
      {"currentQuestPoint3", HandMember::kInt32, 3}, {"quest1Completed", HandMember::kBool, 0},
      {"quest2Completed", HandMember::kBool, 0},     {"quest3Completed", HandMember::kBool, 0},
  };
  // Order matters here: handStream() writes names, types and values in list order, so swapping two
  // counters breaks the byte comparison. After the six entries above, these take indexes 6 to 58.
  for (const char* counter : {"choquesAgua",
                              "choquesBarro",
                              "choquesSeta",
                              "vecesCohete",
                              "vecesIman",
                              "vecesBarril",
                              "choquesCerdo",
                              "choquesVaca",
                              "choquesOveja",
                              "choquesCaja",
                              "choquesBomba",
                              "choquesGlobo",
                              "vecesHuevoSorpresa",
                              "vecesFurgoneta",
                              "vecesAvion",
                              "choquesPajaro",
                              "choquesBloqueDeHielo",
                              "choquesPescado",
                              "choquesAlce",
                              "choquesTormenta",
                              "choquesCamello",
                              "snowMansDestruidos",
                              "vasijasDestruidas",
                              "choquesBloquesDePiedra",
                              "choquesZombie",
                              "choquesTumba",
                              "choquesFantasma",
                              "choquesCaldero",
                              "choquesLeon",
                              "choquesElefante",
                              "choquesEsqueleto",
                              "choquesTrampolin",
                              "choquesCajaPixel",
                              "choquesMonstruo",
                              "pocionesDestruidas",
                              "choquesBarrilEnergy",
                              "choquesSkullKnight",
                              "choquesPelotaPlaya",
                              "turbinasDestruidas",
                              "camionesDestruidos",
                              "cientificosDestruidos",
                              "vecesArmaX",
                              "lecheComida",
                              "heladoComido",
                              "kebabComido",
                              "heladoMonsterComido",
                              "algodonComido",
                              "sandiaComida",
                              "musloComido",
                              "brazoComido",
                              "burguerComida",
                              "partidasJugadas",
                              "perfectShots"}) {
    // HandMember keeps only the pointer, which stays good because the names are string literals.
    m.push_back({counter, HandMember::kInt32, 0});
  }
  m.push_back({"metrosQuest", HandMember::kSingle, 0});
  return m;
}

TEST(DatosAGuardarQuest, FreshRecordHasTheFileLayoutByteForByte) {
  std::vector<HandMember> layout = questLayout();
  ASSERT_EQ(layout.size(), 60u);
  // The values alone take 231 bytes: 3 flags of one byte, 56 integers and one float of four bytes
  // each.
  EXPECT_EQ(Codec::encode(DatosAGuardarQuest{}), handStream("EstadoQuest+DatosAGuardar", layout, "Vortelan"));
}

TEST(DatosAGuardarQuest, RoundTripRestoresEveryMemberExactly) {
  auto q = distinctRecord<DatosAGuardarQuest>();
  q.choquesPescado = 41;
  // As a float this rounds to 98765.4296875. The exact comparison below still holds, since both
  // sides use the same literal and the stored 32 bits must come back unchanged.
  q.metrosQuest = 98765.4321f;

  auto decoded = Codec::decode(Codec::encode(q));
  // Stops the test on a failed decode, before the empty record would be dereferenced below.
  ASSERT_TRUE(decoded.record) << decoded.error;
  EXPECT_EQ(*decoded.record, q);
  EXPECT_EQ(decoded.record->choquesPescado, 41);
  EXPECT_EQ(decoded.record->metrosQuest, 98765.4321f);
}

TEST(DatosAGuardarQuest, MembersAreTakenByNameInAnyOrderAndFromAnyLibrary) {
  std::vector<HandMember> layout = questLayout();
  layout[0].value = 40;     // currentQuestPoint1
  layout[4].value = 1;      // quest2Completed
  layout[59].value = 0.375; // metrosQuest
  // Must follow the edits above, whose indexes count in file order. Each entry carries its own
  // name, type and value, so the stream stays consistent with metrosQuest first and
  // currentQuestPoint1 last.
  std::reverse(layout.begin(), layout.end());
  // Library id 3 replaces the default 2, both where the library is declared and where the class
  // refers to it.
  auto decoded = Codec::decode(handStream("EstadoQuest+DatosAGuardar", layout, "Game, Version=2.1.0.0", 3));
  ASSERT_TRUE(decoded.record) << decoded.error;
  DatosAGuardarQuest expected;
  expected.currentQuestPoint1 = 40;
  expected.quest2Completed = true;
  // 0.375 is 3/8, exact in binary, so narrowing the layout's double to a float loses nothing. The
  // 57 members left untouched must decode to new-game values.
  expected.metrosQuest = 0.375f;
  EXPECT_EQ(*decoded.record, expected);
}

TEST(DatosAGuardarQuest, TheGameRecordIsNotAQuestRecord) {
  std::vector<HandMember> layout = questLayout();
  // Only the class name differs from the stream the first test expects, so the refusal has to come
  // from that name and not from the members.
  auto decoded = Codec::decode(handStream("EstadoJuego+DatosAGuardar", layout, "Vortelan"));
  EXPECT_FALSE(decoded.record);
}

} // namespace
} // namespace game
