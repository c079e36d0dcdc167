/*
 * Plays a rewarded advert for one mission slot and posts that slot's skip notification once the
 * advert is finished. The button's slot waits in misionPos between showAdAndSkip and
 * onAdvertFinish, and the listener registered in onStart brings the result back.
 */
#include "game/quests/MissionSkip.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace game {

void MissionSkip::onStart() {
  // The service outlives the scene: out first, so that every load leaves it listening once.
  auto& ads = engine().service<Advertising>();
  ads.removeListener(this);
  ads.addListener(this);
  ads.initialize(gameId, testMode);
}

void MissionSkip::onDestroy() {
  if (auto* ads = engine().findService<Advertising>()) {
    ads->removeListener(this);
  }
}

// The slot is stored before the advert is shown, because onAdvertFinish reads it to choose the
// notification.
void MissionSkip::showAdAndSkip(int n) {
  misionPos = n;
  ShowRewardedVideo();
}

void MissionSkip::ShowRewardedVideo() {
  auto& ads = engine().service<Advertising>();
  if (ads.isReady(myPlacementId)) {
    ads.show(myPlacementId);
  } else {
    eng::log::info(kNotReady);
  }
}

void MissionSkip::onAdvertFinish(std::string_view /*placementId*/, ShowResult result) {
  if (result == ShowResult::Failed) {
    eng::log::warning(kFailed);
    return;
  }
  // An advert that did not finish skips nothing. The range test also guards the index below: only
  // 0 to 2 pass, and 1 posts "skipMission2".
  if (result != ShowResult::Finished || misionPos < 0 || misionPos >= kNoSlot) {
    return;
  }
  static constexpr std::array<std::string_view, 3> kSkips{"skipMission1", "skipMission2", "skipMission3"};
  post(kSkips[static_cast<std::size_t>(misionPos)]);
  engine().service<Advertising>().removeListener(this);
  misionPos = kNoSlot;
}

void MissionSkip::onAdvertReady(std::string_view /*placementId*/) {}
void MissionSkip::onAdvertError(std::string_view /*message*/) {}
void MissionSkip::onAdvertStart(std::string_view /*placementId*/) {}

} // namespace game
