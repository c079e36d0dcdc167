#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// The values a deployment sets, read from assets/settings.json at start. Defaults here are
// only used by tests; the game refuses to start with a broken file rather than guess.
struct Settings {
  std::string adsGameId;
  bool adsTestMode = true;
  std::string rewardedPlacement = "rewardedVideo";
  std::string skipPlacement = "missionSkip";
  std::string adsBackend = "house";     // "house" (the game's own adverts) or "none"
  float interstitialGapSeconds = 180.f; // at most one interstitial this often
  std::string storePageUrl;
  std::string leaderboardId;
  std::string leaderboardBackend = "local"; // "local" (a file in the data folder) or "none"
  float signInSeconds = 1.5f;               // how long the local sign-in takes, in game time
  std::string shareUrl;
  std::string sharePictureUrl;
  bool socialAutoLogin = false;
  std::string socialBackend = "local"; // "local" (a profile file in the data folder) or "none"
  bool analyticsEnabled = true;        // events go to a file of JSON lines in the data folder
  std::int64_t analyticsMaxBytes = std::int64_t{1} << 20;
  std::string fontPath; // empty: the font of the system's fonts-dejavu-core
};

struct SettingsResult {
  std::optional<Settings> settings;
  std::string error; // names the file and the bad entry when settings is empty
};

// Reads and checks the settings file. Every entry must be there with its type; addresses must
// be web addresses.
[[nodiscard]] SettingsResult loadSettings(const std::string& path);
[[nodiscard]] SettingsResult parseSettings(const std::string& jsonText, const std::string& nameForErrors);

// Where the game's behaviours find the settings: engine.service<SettingsStore>().values.
class SettingsStore : public eng::EngineService {
public:
  explicit SettingsStore(eng::Engine& /*engine*/) {}
  Settings values;
};

} // namespace game
