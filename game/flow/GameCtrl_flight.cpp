// The flight as the controller follows it, and the surprise egg's mark and panel.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/Advertising.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"

namespace game {

void GameCtrl::onFixedStep(float /*dt*/) {
  // The chicken keeps its own ground and mud flags; the end of flight reads these copies.
  if (myChickenController != nullptr) {
    enSuelo = myChickenController->enSuelo;
    enBarro = myChickenController->enBarro;
  }
}

void GameCtrl::huevoSorpresaRecogido() {
  gotHuevoSorpresa = true;
  setShown(huevoSorpresa, true);
}

void GameCtrl::finHuevoSorpresa() {
  engine().service<Analytics>().customEvent("Huevo Abierto");
  setShown(panelHuevoSorpresa, false);
  setShown(pollitoBailon, true);
  if (leveledUp && pollitoBailon != nullptr) {
    if (auto* baile = pollitoBailon->getComponent<eng::Animator>()) {
      baile->play("PollitoLevelUp");
    }
  }
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  huevosActual = estado->huevosActual;

  // No advert before the first gift, nor right after the rewarded-video offer reset the count.
  auto& ads = engine().service<Advertising>();
  if (ads.isReady() && estado->gamesCounter >= 1 && estado->gamesCounter <= 4 && estado->firstTimePresent) {
    ads.show();
  } else {
    eng::log::warning("Interstitial ad not ready at the moment! Please try again later!");
  }

  if (!estado->firstTimeDoubler) {
    setShown(pollitoBailon, false);
    if (SoundManager::soundManager != nullptr) {
      SoundManager::soundManager->playSfx(banjoWin, 0.5f);
    }
    setShown(firstDoubler, true);
  }
}

} // namespace game
