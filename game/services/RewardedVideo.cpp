/*
 * Shows a rewarded advert when the "countReached" message arrives, if one is ready. onStart
 * registers the component with the Advertising service, which reports back through the onAdvert
 * methods, and onDestroy takes it off again.
 */
#include "game/services/RewardedVideo.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace game {

void RewardedVideo::onStart() {
  observe("countReached", &RewardedVideo::countReached);
  // The service outlives the scene: out first, so that every load leaves it listening once.
  auto& ads = engine().service<Advertising>();
  ads.removeListener(this);
  ads.addListener(this);
  ads.initialize(gameId, testMode);
}

// The service would otherwise keep a pointer to a destroyed component. With no service found there
// is nothing to leave.
void RewardedVideo::onDestroy() {
  if (auto* ads = engine().findService<Advertising>()) {
    ads->removeListener(this);
  }
}

void RewardedVideo::countReached() {
  ShowRewardedVideo();
}

void RewardedVideo::ShowRewardedVideo() {
  auto& ads = engine().service<Advertising>();
  // If none is ready the chance passes: nothing is queued for later.
  if (ads.isReady(myPlacementId)) {
    ads.show(myPlacementId);
  } else {
    eng::log::info(kNotReady);
  }
}

void RewardedVideo::onAdvertFinish(std::string_view /*placementId*/, ShowResult result) {
  if (result == ShowResult::Failed) {
    eng::log::warning(kFailed);
  }
}

void RewardedVideo::onAdvertReady(std::string_view /*placementId*/) {}
void RewardedVideo::onAdvertError(std::string_view /*message*/) {}
void RewardedVideo::onAdvertStart(std::string_view /*placementId*/) {}

} // namespace game
