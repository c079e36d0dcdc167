/*
 * Expands one list of members into the save record's struct and into a table that pairs each
 * member's name with a pointer to it, and passes the same list on for the record's copies. The
 * list takes a macro X and applies it to type, name and fresh value, so each use defines its own
 * small X first. The template specialisations below point at members of the struct and so have to
 * follow it. The ranges are the exception: they are written out by hand for three members and do
 * not follow the list.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/persistence/SaveField.h"

namespace game {

// The members of the game save record in file order, with their fresh values. The one list
// gives the struct, its file layout and the store's copies, so they cannot drift apart.
#define VORTELAN_DATOS_JUEGO(X)                                                                                        \
  X(bool, firstTimeShow, true)                                                                                         \
  X(bool, firstTimeVan, true)                                                                                          \
  X(bool, firstTimePlane, true)                                                                                        \
  X(bool, firstTimeArmaX, true)                                                                                        \
  X(bool, firstTimeFinalAtack, false)                                                                                  \
  X(bool, firstTimeDoubler, false)                                                                                     \
  X(bool, firstTimePresent, false)                                                                                     \
  X(bool, muteMusic, false)                                                                                            \
  X(bool, muteSfx, false)                                                                                              \
  X(std::int32_t, playerLevel, 1)                                                                                      \
  X(std::int32_t, distanceAmountActual, 0)                                                                             \
  X(std::int32_t, chickenMaxSpeedLevel, 1)                                                                             \
  X(std::int32_t, cannonActual, 0)                                                                                     \
  X(std::int32_t, cascoActual, 0)                                                                                      \
  X(float, mejorVuelo, 0.f)                                                                                            \
  X(std::int32_t, coinsActual, 0)                                                                                      \
  X(std::int32_t, huevosActual, 0)                                                                                     \
  X(std::int32_t, distanciaAcumulada, 0)                                                                               \
  X(std::int32_t, wingPowerLevel, 1)                                                                                   \
  X(std::int32_t, energyRecoverLevel, 1)                                                                               \
  X(std::int32_t, energyDrainLevel, 1)                                                                                 \
  X(std::int32_t, energyItemLevel, 1)                                                                                  \
  X(std::int32_t, magnetPowerLevel, 1)                                                                                 \
  X(std::int32_t, magnetTimeLevel, 1)                                                                                  \
  X(std::int32_t, rocketPowerLevel, 1)                                                                                 \
  X(std::int32_t, rocketTimeLevel, 1)                                                                                  \
  X(std::int32_t, iceCreamSpeedLevel, 1)                                                                               \
  X(std::int32_t, iceCreamGasLevel, 1)                                                                                 \
  X(std::int32_t, planeSpeedLevel, 1)                                                                                  \
  X(std::int32_t, planeGasLevel, 1)                                                                                    \
  X(bool, gotCannon2, false)                                                                                           \
  X(bool, gotCannon3, false)                                                                                           \
  X(bool, gotCannon4, false)                                                                                           \
  X(bool, gotCannon5, false)                                                                                           \
  X(bool, gotCannon6, false)                                                                                           \
  X(bool, gotCasco1, false)                                                                                            \
  X(bool, gotCasco2, false)                                                                                            \
  X(bool, gotCasco3, false)                                                                                            \
  X(bool, gotCasco4, false)                                                                                            \
  X(bool, gotCasco5, false)                                                                                            \
  X(bool, gotCasco6, false)                                                                                            \
  X(bool, gotCasco7, false)                                                                                            \
  X(bool, doubleCoins, false)                                                                                          \
  X(std::int32_t, frictionLevel, 1)                                                                                    \
  X(float, reactorLifeStatus, 50000.f)

// The game's save record, as written to "datos.dat".
struct DatosAGuardarJuego {
// Turns a list entry into a member with its default: X(std::int32_t, playerLevel, 1) becomes
// std::int32_t playerLevel = 1. A default-constructed record is therefore a new player's save, at
// level 1 with no coins and the first cannon.
#define VORTELAN_DECLARE(type, name, fresh) type name = fresh;
  // Members are declared in list order, and the defaulted comparison below covers them all, so a
  // new entry takes part in it without further work. The two floats compare by value: a NaN in
  // either makes a record unequal even to itself.
  VORTELAN_DATOS_JUEGO(VORTELAN_DECLARE)
#undef VORTELAN_DECLARE

  bool operator==(const DatosAGuardarJuego&) const = default;
};

// The list is handed over by name alone. A function-like macro with no parentheses after it is not
// expanded, so the receiving macro can apply it to a per-member macro of its own.
VORTELAN_RECORD_COPIES(DatosAGuardarJuego, VORTELAN_DATOS_JUEGO)

template <> struct SaveRecordLayout<DatosAGuardarJuego> {
  // Plain text, not derived from the struct. It already differs from the C++ name, so renaming the
  // struct leaves it as it is.
  static constexpr std::string_view className = "EstadoJuego+DatosAGuardar";
// The # makes a string of the member's name, so coinsActual gives the pair "coinsActual" and
// &DatosAGuardarJuego::coinsActual. Renaming a member in the list therefore also changes its name
// in this table. The type and the fresh value go unused here; the member pointer already carries
// the type.
#define VORTELAN_FIELD(type, name, fresh) SaveField<DatosAGuardarJuego>{#name, &DatosAGuardarJuego::name},
  // The array's element type and length are deduced from the entries, so there is no count to keep
  // up to date. Its order is the list's order: moving an entry in the list moves its field in the
  // layout. The comma left after the last entry is allowed in a braced list.
  static constexpr std::array fields{VORTELAN_DATOS_JUEGO(VORTELAN_FIELD)};
#undef VORTELAN_FIELD
};

// A balance or a total below zero can only come from an edited save, and its sums and
// prices would run off the end of the int32 range.
template <> struct SaveRecordRanges<DatosAGuardarJuego> {
  // The largest int32, so the upper bound shuts out nothing and only the lower one matters: -5
  // lies outside the range, while 0 and 2147483647 lie inside.
  static constexpr std::int32_t kMax = 2147483647;
  // Each name is typed by hand beside its member pointer. After a rename in the list the compiler
  // rejects the old pointer but not the old string, so change both. Other numbers have no range
  // here and are handled where they are used: actualizaCannon falls back to cannon 0 for an index
  // the scene lacks, and updateDistanceBar clamps the level progress before adding to it.
  static constexpr std::array ranges{
      SaveRange<DatosAGuardarJuego>{"coinsActual", &DatosAGuardarJuego::coinsActual, 0, kMax},
      SaveRange<DatosAGuardarJuego>{"huevosActual", &DatosAGuardarJuego::huevosActual, 0, kMax},
      SaveRange<DatosAGuardarJuego>{"distanciaAcumulada", &DatosAGuardarJuego::distanciaAcumulada, 0, kMax},
  };
};

} // namespace game
