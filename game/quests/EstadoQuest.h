#pragma once

#include <cstdint>
#include <string_view>

#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/SavedStore.h"

namespace game {

// Mission progress for the whole run: the quest in each of the three slots, whether it
// waits for its reward, the event counters the missions watch and the distance flown
// towards the distance missions. One instance survives every scene load; it is loaded once
// and saved when the quest controller asks.
class EstadoQuest : public SavedStore<EstadoQuest, DatosAGuardarQuest> {
public:
  std::int32_t currentQuestPoint1 = 1;
  std::int32_t currentQuestPoint2 = 2;
  std::int32_t currentQuestPoint3 = 3;
  bool quest1Completed = false;
  bool quest2Completed = false;
  bool quest3Completed = false;
  std::int32_t choquesAgua = 0;
  std::int32_t choquesBarro = 0;
  std::int32_t choquesSeta = 0;
  std::int32_t vecesCohete = 0;
  std::int32_t vecesIman = 0;
  std::int32_t vecesBarril = 0;
  std::int32_t choquesCerdo = 0;
  std::int32_t choquesVaca = 0;
  std::int32_t choquesOveja = 0;
  std::int32_t choquesCaja = 0;
  std::int32_t choquesBomba = 0;
  std::int32_t choquesGlobo = 0;
  std::int32_t vecesHuevoSorpresa = 0;
  std::int32_t vecesFurgoneta = 0;
  std::int32_t vecesAvion = 0;
  std::int32_t choquesPajaro = 0;
  std::int32_t choquesBloqueDeHielo = 0;
  std::int32_t choquesPescado = 0; // stored and loaded, counted by nothing
  std::int32_t choquesAlce = 0;
  std::int32_t choquesTormenta = 0;
  std::int32_t choquesCamello = 0;
  std::int32_t snowMansDestruidos = 0;
  std::int32_t vasijasDestruidas = 0;
  std::int32_t choquesBloquesDePiedra = 0;
  std::int32_t choquesZombie = 0;
  std::int32_t choquesTumba = 0;
  std::int32_t choquesFantasma = 0;
  std::int32_t choquesCaldero = 0;
  std::int32_t choquesLeon = 0;
  std::int32_t choquesElefante = 0;
  std::int32_t choquesEsqueleto = 0;
  std::int32_t choquesTrampolin = 0;
  std::int32_t choquesCajaPixel = 0;
  std::int32_t choquesMonstruo = 0;
  std::int32_t pocionesDestruidas = 0;
  std::int32_t choquesBarrilEnergy = 0;
  std::int32_t choquesSkullKnight = 0;
  std::int32_t choquesPelotaPlaya = 0;
  std::int32_t turbinasDestruidas = 0;
  std::int32_t camionesDestruidos = 0;
  std::int32_t cientificosDestruidos = 0;
  std::int32_t vecesArmaX = 0;
  std::int32_t lecheComida = 0;
  std::int32_t heladoComido = 0;
  std::int32_t kebabComido = 0;
  std::int32_t heladoMonsterComido = 0;
  std::int32_t algodonComido = 0;
  std::int32_t sandiaComida = 0;
  std::int32_t musloComido = 0;
  std::int32_t brazoComido = 0;
  std::int32_t burguerComida = 0;
  std::int32_t partidasJugadas = 0;
  std::int32_t perfectShots = 0;
  float metrosQuest = 0.f;

  static inline EstadoQuest* estadoQuest = nullptr;

  // Takes the file's values, or the first three missions and zero counters when there is no
  // file. A file that does not decode is moved aside and the fields keep their values.
  void Cargar();

private:
  friend SavedStore;
  static constexpr std::string_view kArchivo = "/quest.dat";
  static constexpr std::string_view kNuevoInicio = "the missions again";
  static EstadoQuest*& instancia() { return estadoQuest; }
};

} // namespace game
