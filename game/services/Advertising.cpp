/*
 * Carries show requests from the game to a single advertising back end and fans its reports out to
 * the registered listeners. show() opens a history entry and hands the back end a reference to
 * this service; the back end answers through the advert calls, and advertFinished() closes the
 * entry. Until initialize() has run, isReady() and show() return false whatever the back end says.
 */
#include "game/services/Advertising.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace game {

std::string_view toString(ShowResult r) {
  switch (r) {
  case ShowResult::Failed:
    return "failed";
  case ShowResult::Skipped:
    return "skipped";
  case ShowResult::Finished:
    return "finished";
  }
  return "failed";
}

Advertising::Advertising(eng::Engine& engine) : engine_(engine), backend_(std::make_unique<NoAdverts>()) {}

Advertising::~Advertising() = default;

void Advertising::initialize(std::string gameId, bool testMode) {
  // Every scene load initialises again; the service itself starts once.
  if (initialized_ && gameId == gameId_ && testMode == testMode_) {
    return;
  }
  // A changed id or mode replaces the settings only; back end, listeners and history stay as they
  // are.
  gameId_ = std::move(gameId);
  testMode_ = testMode;
  initialized_ = true;
  eng::log::info("Advertising initialised with game id " + gameId_ + (testMode_ ? " (test mode)" : ""));
}

void Advertising::addListener(AdvertisingListener* listener) {
  if (listener != nullptr && std::ranges::find(listeners_, listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void Advertising::removeListener(AdvertisingListener* listener) {
  std::erase(listeners_, listener);
}

bool Advertising::isReady(std::string_view placement) const {
  return initialized_ && backend_->isReady(placement);
}

bool Advertising::show(std::string_view placement) {
  if (!isReady(placement)) {
    return false;
  }
  // Recorded before the back end starts, so that an advert ending inside show() already has an
  // entry for advertFinished() to close.
  history_.push_back({std::string(placement), std::nullopt});
  eng::log::info(placement.empty() ? std::string("Showing interstitial advert")
                                   : "Showing advert " + std::string(placement));
  backend_->show(placement, *this);
  return true;
}

void Advertising::setBackend(std::unique_ptr<AdvertisingBackend> backend) {
  // backend_ is never left null, because the other methods call through it unchecked.
  backend_ = backend != nullptr ? std::move(backend) : std::make_unique<NoAdverts>();
}

template <class F> void Advertising::tellListeners(F&& tell) {
  // A listener may leave while it is told (its scene going away): tell those still here.
  const std::vector<AdvertisingListener*> now = listeners_;
  for (AdvertisingListener* l : now) {
    // Looks the pointer up without dereferencing it, as the listener may already be destroyed. One
    // added during the round is not in the copy and hears the next report.
    if (std::ranges::find(listeners_, l) != listeners_.end()) {
      tell(*l);
    }
  }
}

void Advertising::advertReady(std::string_view placement) {
  tellListeners([&](AdvertisingListener& l) { l.onAdvertReady(placement); });
}

void Advertising::advertError(std::string_view message) {
  tellListeners([&](AdvertisingListener& l) { l.onAdvertError(message); });
}

void Advertising::advertStarted(std::string_view placement) {
  tellListeners([&](AdvertisingListener& l) { l.onAdvertStart(placement); });
}

void Advertising::advertFinished(std::string_view placement, ShowResult result) {
  // The latest advert of the placement still playing is the one that ended.
  for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
    // With entries A (finished), A (open), B (open), a finish for A passes over B and closes the
    // second A.
    if (it->placement == placement && !it->result) {
      it->result = result;
      break;
    }
  }
  // The result is stored first, so a listener reading history() here finds it.
  tellListeners([&](AdvertisingListener& l) { l.onAdvertFinish(placement, result); });
}

std::vector<std::string> Advertising::shown() const {
  std::vector<std::string> out;
  out.reserve(history_.size());
  for (const Shown& s : history_) {
    out.push_back(s.placement);
  }
  return out;
}

void Advertising::frame(float /*dt*/) {
  backend_->frame(engine_.time().unscaledDeltaTime, *this);
}

void Advertising::sceneUnloading() {
  backend_->sceneUnloading(*this);
}

} // namespace game
