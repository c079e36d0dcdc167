#include "game/services/Advertising.h"

#include <utility>

#include "engine/platform/Log.h"

namespace game {

void Advertising::initialize(std::string gameId, bool testMode) {
  gameId_ = std::move(gameId);
  testMode_ = testMode;
  initialized_ = true;
  eng::log::info("Advertising initialised with game id " + gameId_ + (testMode_ ? " (test mode)" : ""));
}

bool Advertising::isReady(std::string_view /*placement*/) const {
  return initialized_ && ready_;
}

bool Advertising::show(std::string_view placement) {
  if (!isReady(placement)) {
    return false;
  }
  shown_.emplace_back(placement);
  eng::log::info(placement.empty() ? std::string("Showing interstitial advert")
                                   : "Showing advert " + std::string(placement));
  return true;
}

} // namespace game
