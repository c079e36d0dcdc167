#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// The advertising service as the game sees it: initialised once per scene with the game id
// and test mode from the settings, asked whether an advert is ready, told to show it.
//
// No advertising network is linked into this build, so no advert is ever ready unless a
// test (or a developer tool) says so; the game then takes its "not ready" road, which it must
// handle anyway on a phone without a connection.
class Advertising : public eng::EngineService {
public:
  explicit Advertising(eng::Engine& /*engine*/) {}

  // An empty placement is the interstitial.
  static constexpr std::string_view kInterstitial{};

  void initialize(std::string gameId, bool testMode);
  [[nodiscard]] bool initialized() const { return initialized_; }
  [[nodiscard]] const std::string& gameId() const { return gameId_; }
  [[nodiscard]] bool testMode() const { return testMode_; }

  [[nodiscard]] bool isReady(std::string_view placement = kInterstitial) const;
  // Shows the advert of the placement; false, and nothing shown, when none is ready.
  bool show(std::string_view placement = kInterstitial);

  // Makes every placement ready or not (tests; the stand-in starts not ready).
  void setReady(bool ready) { ready_ = ready; }
  // The placements shown so far, in order ("" for the interstitial).
  [[nodiscard]] const std::vector<std::string>& shown() const { return shown_; }

private:
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = true;
  bool ready_ = false;
  std::vector<std::string> shown_;
};

} // namespace game
