/*
 * Describes the quest save record once, as a list macro, and derives from it both the struct and
 * the table that names its fields for saving. Each use passes a small macro as X, which receives
 * the type, name and fresh value of one member at a time. A member added to the list therefore
 * reaches the struct, its equality and the field table together, and none of them can fall out of
 * step. The order of the list is the order of both the members and the table entries, so moving a
 * line changes the two alike.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/persistence/SaveField.h"

namespace game {

// The members of the quest save record in file order, with their fresh values: missions 1, 2
// and 3 in the three slots, nothing completed, every counter at zero.
#define VORTELAN_DATOS_QUEST(X)                                                                                        \
  X(std::int32_t, currentQuestPoint1, 1)                                                                               \
  X(std::int32_t, currentQuestPoint2, 2)                                                                               \
  X(std::int32_t, currentQuestPoint3, 3)                                                                               \
  X(bool, quest1Completed, false)                                                                                      \
  X(bool, quest2Completed, false)                                                                                      \
  X(bool, quest3Completed, false)                                                                                      \
  X(std::int32_t, choquesAgua, 0)                                                                                      \
  X(std::int32_t, choquesBarro, 0)                                                                                     \
  X(std::int32_t, choquesSeta, 0)                                                                                      \
  X(std::int32_t, vecesCohete, 0)                                                                                      \
  X(std::int32_t, vecesIman, 0)                                                                                        \
  X(std::int32_t, vecesBarril, 0)                                                                                      \
  X(std::int32_t, choquesCerdo, 0)                                                                                     \
  X(std::int32_t, choquesVaca, 0)                                                                                      \
  X(std::int32_t, choquesOveja, 0)                                                                                     \
  X(std::int32_t, choquesCaja, 0)                                                                                      \
  X(std::int32_t, choquesBomba, 0)                                                                                     \
  X(std::int32_t, choquesGlobo, 0)                                                                                     \
  X(std::int32_t, vecesHuevoSorpresa, 0)                                                                               \
  X(std::int32_t, vecesFurgoneta, 0)                                                                                   \
  X(std::int32_t, vecesAvion, 0)                                                                                       \
  X(std::int32_t, choquesPajaro, 0)                                                                                    \
  X(std::int32_t, choquesBloqueDeHielo, 0)                                                                             \
  X(std::int32_t, choquesPescado, 0)                                                                                   \
  X(std::int32_t, choquesAlce, 0)                                                                                      \
  X(std::int32_t, choquesTormenta, 0)                                                                                  \
  X(std::int32_t, choquesCamello, 0)                                                                                   \
  X(std::int32_t, snowMansDestruidos, 0)                                                                               \
  X(std::int32_t, vasijasDestruidas, 0)                                                                                \
  X(std::int32_t, choquesBloquesDePiedra, 0)                                                                           \
  X(std::int32_t, choquesZombie, 0)                                                                                    \
  X(std::int32_t, choquesTumba, 0)                                                                                     \
  X(std::int32_t, choquesFantasma, 0)                                                                                  \
  X(std::int32_t, choquesCaldero, 0)                                                                                   \
  X(std::int32_t, choquesLeon, 0)                                                                                      \
  X(std::int32_t, choquesElefante, 0)                                                                                  \
  X(std::int32_t, choquesEsqueleto, 0)                                                                                 \
  X(std::int32_t, choquesTrampolin, 0)                                                                                 \
  X(std::int32_t, choquesCajaPixel, 0)                                                                                 \
  X(std::int32_t, choquesMonstruo, 0)                                                                                  \
  X(std::int32_t, pocionesDestruidas, 0)                                                                               \
  X(std::int32_t, choquesBarrilEnergy, 0)                                                                              \
  X(std::int32_t, choquesSkullKnight, 0)                                                                               \
  X(std::int32_t, choquesPelotaPlaya, 0)                                                                               \
  X(std::int32_t, turbinasDestruidas, 0)                                                                               \
  X(std::int32_t, camionesDestruidos, 0)                                                                               \
  X(std::int32_t, cientificosDestruidos, 0)                                                                            \
  X(std::int32_t, vecesArmaX, 0)                                                                                       \
  X(std::int32_t, lecheComida, 0)                                                                                      \
  X(std::int32_t, heladoComido, 0)                                                                                     \
  X(std::int32_t, kebabComido, 0)                                                                                      \
  X(std::int32_t, heladoMonsterComido, 0)                                                                              \
  X(std::int32_t, algodonComido, 0)                                                                                    \
  X(std::int32_t, sandiaComida, 0)                                                                                     \
  X(std::int32_t, musloComido, 0)                                                                                      \
  X(std::int32_t, brazoComido, 0)                                                                                      \
  X(std::int32_t, burguerComida, 0)                                                                                    \
  X(std::int32_t, partidasJugadas, 0)                                                                                  \
  X(std::int32_t, perfectShots, 0)                                                                                     \
  X(float, metrosQuest, 0.f)

// The quest save record, as written to "quest.dat".
struct DatosAGuardarQuest {
// Turns one list entry into a member with a default initializer: X(std::int32_t,
// currentQuestPoint2, 2) becomes std::int32_t currentQuestPoint2 = 2. The semicolon belongs to
// this helper because the list puts nothing between its entries. The helper is undefined right
// after use, while the list macro stays defined for the uses further down and for files that
// include this header.
#define VORTELAN_DECLARE(type, name, fresh) type name = fresh;
  // A default-constructed record is already a fresh one, with 1, 2 and 3 in the mission slots,
  // false flags and zero counters, so no separate reset code has to be kept in line with the list.
  // The defaulted equality below compares these members one by one in the same order. It compares
  // metrosQuest as a float, so a record holding NaN there is not equal even to itself.
  VORTELAN_DATOS_QUEST(VORTELAN_DECLARE)
#undef VORTELAN_DECLARE

  bool operator==(const DatosAGuardarQuest&) const = default;
};

// The list macro is passed by name, without parentheses, so the preprocessor does not expand it
// here and the receiving macro can apply it with an X of its own. Keep the list's three-argument
// form when changing it, since every X used with it must accept the same type, name and fresh
// value.
VORTELAN_RECORD_COPIES(DatosAGuardarQuest, VORTELAN_DATOS_QUEST)

template <> struct SaveRecordLayout<DatosAGuardarQuest> {
  // Written in the .NET style for a nested type, with the outer class before the plus sign. It is
  // a literal of its own, not derived from the C++ struct, so renaming the struct leaves it
  // unchanged.
  static constexpr std::string_view className = "EstadoQuest+DatosAGuardar";
// Pairs a member's name as text with a pointer to that member; type and fresh are not needed here.
// For quest1Completed it yields {"quest1Completed", &DatosAGuardarQuest::quest1Completed}. The
// text comes from the identifier itself, so renaming a member in the list also renames its entry
// in the table.
#define VORTELAN_FIELD(type, name, fresh) SaveField<DatosAGuardarQuest>{#name, &DatosAGuardarQuest::name},
  // The array's element type and length are deduced from the entries, so the length follows the
  // list without a count to maintain. Deduction needs every entry to have the same type, which
  // holds because int, bool and float members are all wrapped in the same SaveField type. The
  // comma after the last entry is allowed in a braced list.
  static constexpr std::array fields{VORTELAN_DATOS_QUEST(VORTELAN_FIELD)};
#undef VORTELAN_FIELD
};

} // namespace game
