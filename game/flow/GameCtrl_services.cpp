// The game controller's calls to the services of the platform: the leaderboard, and the store
// page of the rate button.
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/flow/GameCtrl.h"
#include "game/services/GPlayServicesManager.h"
#include "game/services/ScreenNotice.h"
#include "game/services/Settings.h"

namespace game {

void GameCtrl::muestraRanking() {
  if (GPlayServicesManager::isLogged) {
    GPlayServicesManager::showLeaderBoard();
    return;
  }
  GPlayServicesManager::singInSocial();
  // Signing in takes a moment; the player should know the tap was heard.
  engine().service<ScreenNotice>().show("Conectando con la clasificación… vuelve a pulsar en un momento.",
                                        "Signing in to the leaderboard… tap again in a moment.");
}

void GameCtrl::reportTotalDistance() {
  if (GPlayServicesManager::isLogged) {
    GPlayServicesManager::addScoreToLeaderboard(engine().service<SettingsStore>().values.leaderboardId,
                                                distanciaAcumulada);
  }
}

void GameCtrl::rateAPP() {
  // The platform starts the browser itself, never through a shell, and only for web addresses.
  const std::string& url = engine().service<SettingsStore>().values.storePageUrl;
  if (!engine().platform().openUrl(url)) {
    eng::log::warning("Could not open the store page \"" + url + "\"");
    engine().service<ScreenNotice>().show("No se pudo abrir el navegador para la tienda: " + url,
                                          "No browser could be started for the store page: " + url);
  }
}

} // namespace game
