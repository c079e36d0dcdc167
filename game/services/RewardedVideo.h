#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/services/Advertising.h"

namespace game {

// Offers the rewarded-video advert on every fifth finished flight ("countReached"). Nothing is
// paid for it: watched, skipped or failed, the game's state stays as it was.
class RewardedVideo : public eng::Behaviour, public AdvertisingListener {
public:
  // --- fields, in the order the game declares them -------------------------------------
  std::string gameId; // a setting
  std::string myPlacementId = "rewardedVideo";
  bool testMode = false;

  static constexpr std::string_view kNotReady = "Rewarded video is not ready at the moment! Please try again later!";
  static constexpr std::string_view kFailed = "The ad did not finish due to an error.";

  void countReached();
  void ShowRewardedVideo();

  void onAdvertReady(std::string_view placementId) override;
  void onAdvertError(std::string_view message) override;
  void onAdvertStart(std::string_view placementId) override;
  void onAdvertFinish(std::string_view placementId, ShowResult result) override;

  void onStart() override;
  void onDestroy() override;
};

} // namespace game
