/*
 * Forwards sign-ins, scores, frames and scene unloads to whichever back end is held, keeping a
 * tally of sign-ins and scores on the way. The constructor fills the back-end pointer and
 * setBackend() keeps it non-null, so the forwarding methods call through it unchecked.
 */
#include "game/services/GamesServices.h"

#include <utility>

#include "engine/platform/Log.h"

namespace game {

GamesServices::GamesServices(eng::Engine& /*engine*/) : backend_(std::make_unique<NoGamesServices>()) {}

GamesServices::~GamesServices() = default;

void GamesServices::initialize(const ClientConfiguration& /*configuration*/) {
  initialized_ = true;
}

void GamesServices::activate() {
  // The wrong order is only logged; activation goes ahead all the same.
  if (!initialized_) {
    eng::log::warning("Games services activated before they were initialised");
  }
  active_ = true;
}

void GamesServices::authenticate(GamesServicesBackend::Done done) {
  ++signIns_;
  backend_->authenticate(std::move(done));
}

void GamesServices::reportScore(std::int64_t score, const std::string& leaderboardId, GamesServicesBackend::Done done) {
  // Recorded before the back end answers, so reports() also holds scores that it then refuses.
  reports_.push_back({leaderboardId, score});
  backend_->reportScore(score, leaderboardId, std::move(done));
}

void GamesServices::showLeaderboard() {
  backend_->showLeaderboard();
}

void GamesServices::setBackend(std::unique_ptr<GamesServicesBackend> backend) {
  // The previous back end is destroyed here, which ends the life of references obtained from
  // backend().
  backend_ = backend != nullptr ? std::move(backend) : std::make_unique<NoGamesServices>();
}

void GamesServices::frame(float dt) {
  backend_->frame(dt);
}

void GamesServices::sceneUnloading() {
  backend_->sceneUnloading();
}

void NoGamesServices::authenticate(Done done) {
  // Calling an empty std::function throws, so this test lets callers pass no callback.
  if (done) {
    done(false);
  }
}

void NoGamesServices::reportScore(std::int64_t /*score*/, const std::string& /*leaderboardId*/, Done done) {
  if (done) {
    done(false);
  }
}

void NoGamesServices::showLeaderboard() {
  eng::log::info("No games services: there is no leaderboard to show");
}

} // namespace game
