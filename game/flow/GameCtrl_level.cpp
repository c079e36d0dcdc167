// The player level: its display and the goal of each level.
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"

namespace game {

namespace {
constexpr std::int32_t kFirstLevel = 1;
constexpr std::int32_t kLastLevel = 41;
} // namespace

std::int32_t GameCtrl::goalOfLevel(std::int32_t level) {
  if (level >= kFirstLevel && level <= 35) {
    return 1000 + 500 * (level - 1);
  }
  // The last levels take big steps: the end of the world is far.
  switch (level) {
  case 36:
    return 19500;
  case 37:
    return 20000;
  case 38:
    return 20500;
  case 39:
    return 30000;
  case 40:
    return 30500;
  case 41:
    return 40000;
  default:
    return 0; // no such level
  }
}

void GameCtrl::actualizaPlayerLevel() {
  if (playerLevelActual >= kFirstLevel && playerLevelActual <= kLastLevel) {
    distanceObjetive = goalOfLevel(playerLevelActual);
    showProgressText();
  }
  const bool english = EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->languageDetected != 0;
  setText(playerLevelText, std::string(english ? "Level - <size=30>" : "Nivel - <size=30>") +
                               std::to_string(playerLevelActual) + "</size>");
  if (distanceBar != nullptr) {
    distanceBar->setMaxValue(static_cast<float>(distanceObjetive));
    distanceBar->setValue(static_cast<float>(distanceAmountActual));
  }
}

void GameCtrl::showProgressText() {
  setText(distanceLevelObjetive, std::to_string(distanceAmountActual) + "/" + std::to_string(distanceObjetive) + "m");
}

} // namespace game
