/*
 * Signs the player in to the games services and passes leaderboard calls on to them. The static
 * calls reach the services through the one live instance, which is claimed in onCreate and
 * released on quit or destruction. An instance that did not get the claim skips the set-up and the
 * sign-in.
 */
#include "game/services/GPlayServicesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Log.h"
#include "game/services/GamesServices.h"

namespace game {

namespace {
GamesServices* services() {
  GPlayServicesManager* m = GPlayServicesManager::gplayServicesManager;
  // Null while no instance is live: singInSocial then logs a warning, and the two leaderboard
  // calls do nothing.
  return m != nullptr ? &m->engine().service<GamesServices>() : nullptr;
}
} // namespace

GPlayServicesManager::~GPlayServicesManager() {
  eng::releaseSingleInstance(gplayServicesManager, *this);
}

void GPlayServicesManager::onCreate() {
  single_ = eng::claimSingleInstance(gplayServicesManager, *this);
}

void GPlayServicesManager::onStart() {
  if (!single_) {
    return;
  }
  auto& gs = engine().service<GamesServices>();
  // Configuring and activating come before the sign-in, which goes through the same service.
  gs.initialize(GamesServices::defaultConfiguration());
  gs.activate();
  singInSocial();
}

void GPlayServicesManager::onQuit() {
  eng::releaseSingleInstance(gplayServicesManager, *this);
}

void GPlayServicesManager::singInSocial() {
  GamesServices* gs = services();
  if (gs == nullptr) {
    eng::log::warning("Games services: no manager to sign in with");
    return;
  }
  // Only statics are touched: the callback may come after this object is gone.
  gs->authenticate([](bool /*success*/) { isLogged = true; });
}

void GPlayServicesManager::addScoreToLeaderboard(const std::string& leaderBoardID, std::int64_t score) {
  if (GamesServices* gs = services()) {
    gs->reportScore(score, leaderBoardID, [](bool /*success*/) {});
  }
}

void GPlayServicesManager::showLeaderBoard() {
  if (GamesServices* gs = services()) {
    gs->showLeaderboard();
  }
}

} // namespace game
