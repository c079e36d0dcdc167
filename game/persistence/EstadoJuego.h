#pragma once

#include <cstdint>
#include <string_view>

#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/SavedStore.h"

namespace game {

// The player's game state for the whole run: balances, distances, level, upgrades, owned and
// equipped cannons and helmets, guide flags, mute flags and the reactor's power, plus a few
// flags that live only while the application runs. One instance survives every scene load;
// everyone reaches it through `estadoJuego` and changes its fields directly, then calls
// Guardar() to make the change last.
class EstadoJuego : public SavedStore<EstadoJuego, DatosAGuardarJuego> {
public:
  bool mainFromGame = false; // run only
  bool playingGame = false;  // run only
  bool firstTimeShow = true;
  bool firstTimePresent = false;
  bool firstTimeVan = true;
  bool firstTimePlane = true;
  bool firstTimeArmaX = true;
  bool firstTimeFinalAtack = false; // true once shown, unlike the guide flags above
  bool firstTimeDoubler = false;
  bool muteMusic = false;
  bool muteSfx = false;
  std::int32_t playerLevel = 1;
  std::int32_t distanceAmountActual = 0;
  std::int32_t chickenMaxSpeedLevel = 1;
  std::int32_t cannonActual = 0;
  bool gotCannon2 = false;
  bool gotCannon3 = false;
  bool gotCannon4 = false;
  bool gotCannon5 = false;
  bool gotCannon6 = false;
  std::int32_t cascoActual = 0;
  bool gotCasco1 = false;
  bool gotCasco2 = false;
  bool gotCasco3 = false;
  bool gotCasco4 = false;
  bool gotCasco5 = false;
  bool gotCasco6 = false;
  bool gotCasco7 = false;
  float mejorVuelo = 0.f;
  std::int32_t coinsActual = 0;
  std::int32_t huevosActual = 0;
  std::int32_t distanciaAcumulada = 0;
  std::int32_t wingPowerLevel = 1;
  std::int32_t energyRecoverLevel = 1;
  std::int32_t energyDrainLevel = 1;
  std::int32_t energyItemLevel = 1;
  std::int32_t magnetPowerLevel = 1;
  std::int32_t magnetTimeLevel = 1;
  std::int32_t rocketPowerLevel = 1;
  std::int32_t rocketTimeLevel = 1;
  std::int32_t iceCreamSpeedLevel = 1;
  std::int32_t iceCreamGasLevel = 1;
  std::int32_t planeSpeedLevel = 1;
  std::int32_t planeGasLevel = 1;
  std::int32_t frictionLevel = 1;
  bool doubleCoins = false;
  float reactorLifeStatus = 50000.f;
  std::int32_t languageDetected = 1; // 0 Spanish, anything else English; never saved
  std::int32_t gamesCounter = 0;     // run only

  static inline EstadoJuego* estadoJuego = nullptr;

  // Replaces the saved fields by the file's (or by a new game's when there is no file), sets
  // the language from the system and saves. A file that does not decode is moved aside and
  // the fields keep their values.
  void Cargar();
  void autodetectLanguage();

private:
  friend SavedStore;
  static constexpr std::string_view kArchivo = "/datos.dat";
  static constexpr std::string_view kNuevoInicio = "a new game";
  static EstadoJuego*& instancia() { return estadoJuego; }

  void detectaIdioma();
};

} // namespace game
