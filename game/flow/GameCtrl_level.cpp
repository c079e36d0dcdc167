// The player level: its display, the goal of each level, the level steps of the results and
// the level-up chest.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/Metres.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr std::int32_t kFirstLevel = 1;
constexpr std::int32_t kLastLevel = 41;
constexpr std::int32_t kFillStep = 10; // metres per frame of the filling bar
constexpr float kOneFrame = 0.00001f;  // shorter than any frame: resumes on the next one
constexpr std::int32_t kChestCoins = 500;
constexpr std::int32_t kChestEggsPerLevel = 10;
constexpr float kChestOpening = 1.f; // the opening animation, before its prize
constexpr float kChestShown = 4.f;   // the paid chests stay this long
constexpr std::int32_t kMetresCap = 1'000'000'000;

void playState(eng::GameObject* object, const char* state) {
  if (object != nullptr) {
    if (auto* anim = object->getComponent<eng::Animator>()) {
      anim->play(state);
    }
  }
}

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

eng::Sequence GameCtrl::updateDistanceBar() {
  co_await eng::wait(0.2f);
  // The metres of the flight as the results show them; a shot short of the start marker
  // brings none.
  const std::int32_t flown = std::clamp(wholeMetres(distanciaFinalValue), 0, kMetresCap);
  // Progress this far past every goal only comes from a save edited by hand; kept where the
  // sums below stay within range.
  distanceAmountActual = std::clamp(distanceAmountActual, -kMetresCap, kMetresCap);
  std::int32_t surplus = 0;
  bool chest = false;
  // A level no table knows (a save edited by hand) has no goal to reach: its metres still
  // count, but it must not rise on every flight, each one paying a chest.
  const bool hasGoal = distanceObjetive > 0;
  std::int32_t target = flown + distanceAmountActual;
  if (hasGoal && distanceObjetive - flown - distanceAmountActual <= 0) {
    surplus = flown + distanceAmountActual - distanceObjetive;
    target = distanceObjetive;
  }

  // The text may run up to nine past the target for a frame; the bar clamps at its maximum.
  for (std::int32_t step = 0; step < (target + 1) / kFillStep; ++step) {
    setShown(efectoFillingBar, true);
    distanceAmountActual += kFillStep;
    if (distanceBar != nullptr) {
      distanceBar->setValue(static_cast<float>(distanceAmountActual));
    }
    showProgressText();
    co_await eng::wait(kOneFrame);
    if (distanceAmountActual >= target) {
      break;
    }
  }
  distanceAmountActual = target;
  showProgressText();

  if (hasGoal && distanceAmountActual == distanceObjetive) {
    if (playerLevelActual != kLastLevel) {
      playerLevelActual += 1;
    }
    distanceAmountActual = 0;
    actualizaPlayerLevel();
    chest = true;
    leveledUp = true;
    if (efectoLevelUp && distanceBar != nullptr) {
      eng::GameObject& bar = distanceBar->gameObject();
      engine().spawn(efectoLevelUp, bar.transform().position(), &bar);
    }
    playSfx(levelUpSfx, 0.2f);
    playState(pollitoBailon, "PollitoLevelUp");
    co_await eng::wait(0.1f);

    // One level per flight: the rest waits in the progress, even past the new goal. Once the
    // bar is full, more steps would only hold the results back with nothing to show.
    for (std::int32_t step = 0; step < (surplus + 1) / kFillStep; ++step) {
      distanceAmountActual = std::min(distanceObjetive, distanceAmountActual + kFillStep);
      if (distanceBar != nullptr) {
        distanceBar->setValue(static_cast<float>(distanceAmountActual));
      }
      showProgressText();
      co_await eng::wait(kOneFrame);
      if (distanceAmountActual >= surplus || distanceAmountActual >= distanceObjetive) {
        break;
      }
    }
    distanceAmountActual = surplus;
    showProgressText();
  }
  setShown(efectoFillingBar, false);

  levelUpCoinsPrize = kChestCoins;
  // Multiplied in 64 bits: a level edited into a save may be any int32.
  levelUpEgsPrize = addCapped(0, std::int64_t{playerLevelActual} * kChestEggsPerLevel);
  setText(coinsLevelUpPrizeText, std::to_string(levelUpCoinsPrize));
  setText(egssLevelUpPrizeText, std::to_string(levelUpEgsPrize));
  if (chest) {
    setShown(panelLevelUp, true);
    engine().service<Analytics>().customEvent("Sube de Nivel",
                                              {{"Nivel Alcanzado: ", std::int64_t{playerLevelActual}}});
    cofresLevelUpAbiertos = 0;
  }

  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->distanceAmountActual = distanceAmountActual;
    estado->playerLevel = playerLevelActual;
    estado->Guardar();
  }
  co_await closingSteps();
}

void GameCtrl::abreCofreLevelUp(eng::GameObject* cofre) {
  startSequence(abriendoCofreLevelUp(cofre));
}

eng::Sequence GameCtrl::abriendoCofreLevelUp(eng::GameObject* cofre) {
  if (cofre != nullptr) {
    if (efectoLevelUp) {
      engine().spawn(efectoLevelUp, cofre->transform().position(), cofre);
    }
    if (auto* opening = cofre->getComponent<eng::Animator>()) {
      opening->setEnabled(true);
    }
    // Each chest opens once.
    if (auto* button = cofre->getComponent<eng::Button>()) {
      button->setEnabled(false);
    }
  }
  playSfx(chestOpenning, 0.5f);
  co_await eng::wait(kChestOpening);

  // The prizes are paid once, when the second chest has opened.
  if (cofresLevelUpAbiertos++ != 1) {
    co_return;
  }
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  // The surprise egg's panel may have paid its eggs into the store meanwhile: add to the
  // balances as they stand, so that neither prize overwrites the other.
  if (estado != nullptr) {
    coinsActual = estado->coinsActual;
    huevosActual = estado->huevosActual;
  }
  coinsActual = addCapped(coinsActual, levelUpCoinsPrize);
  huevosActual = addCapped(huevosActual, levelUpEgsPrize);
  setText(coinsActualText, std::to_string(coinsActual));
  setText(huevosActualText, std::to_string(huevosActual));
  if (estado != nullptr) {
    estado->coinsActual = coinsActual;
    estado->huevosActual = huevosActual;
    estado->Guardar();
  }
  co_await eng::wait(kChestShown);
  setShown(panelLevelUp, false);
}

} // namespace game
