#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/services/Advertising.h"

namespace game {

// The skip buttons' advert ("missionSkip" in the scene): a rewarded video of its own placement
// which, watched to its end, tells the missions to light the waiting slot's collect buttons
// ("skipMission1" to "skipMission3"). One skip per load of the scene: it stops listening after
// the first.
class MissionSkip : public eng::Behaviour, public AdvertisingListener {
public:
  static constexpr std::int32_t kNoSlot = 3;

  // --- fields, in the order the game declares them -------------------------------------
  std::string gameId; // a setting
  std::string myPlacementId = "missionSkip";
  bool testMode = false;
  std::int32_t misionPos = kNoSlot; // 0 to 2 while a skip of slot 1 to 3 waits

  static constexpr std::string_view kNotReady = "Rewarded video is not ready at the moment! Please try again later!";
  static constexpr std::string_view kFailed = "The ad did not finish due to an error.";

  // Bound to the skip buttons with 0, 1 or 2.
  void showAdAndSkip(int n);
  void ShowRewardedVideo();

  void onAdvertReady(std::string_view placementId) override;
  void onAdvertError(std::string_view message) override;
  void onAdvertStart(std::string_view placementId) override;
  void onAdvertFinish(std::string_view placementId, ShowResult result) override;

  void onStart() override;
  void onDestroy() override;
};

} // namespace game
