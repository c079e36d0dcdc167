/*
 * Connects game services to file-based back ends according to the settings. The data folder is
 * prepared first, because the paths handed to the back ends lie in it. The three choices are
 * independent of each other, and a service whose setting does not match is left as it was.
 */
#include "app/ServicesSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/GamesServices.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/LocalSocialNetwork.h"
#include "game/services/Settings.h"
#include "game/services/SocialNetwork.h"

namespace app {

void chooseServices(eng::Engine& engine, const game::Settings& settings) {
  eng::Platform& platform = engine.platform();
  const bool local = settings.leaderboardBackend == "local" || settings.socialBackend == "local";
  // With neither a local back end nor analytics, nothing here needs the folder, so it is not asked
  // for.
  if (local || settings.analyticsEnabled) {
    platform.ensureDataDir();
  }
  const std::string data = platform.dataDir() + "/";
  if (settings.leaderboardBackend == "local") {
    // The scores go to the data folder, while the rivals come from the game's assets.
    engine.service<game::GamesServices>().setBackend(std::make_unique<game::LocalGamesServices>(
        engine, game::LocalGamesServices::Config{.scoresPath = data + game::LocalGamesServices::kFileName,
                                                 .rivalsPath = platform.assetPath("leaderboard/rivals.json"),
                                                 .leaderboardId = settings.leaderboardId,
                                                 .signInSeconds = settings.signInSeconds,
                                                 .today = {}}));
  }
  if (settings.socialBackend == "local") {
    engine.service<game::SocialNetwork>().setBackend(
        std::make_unique<game::LocalSocialNetwork>(engine, data + game::LocalSocialNetwork::kFileName));
  }
  if (settings.analyticsEnabled) {
    engine.service<game::Analytics>().setSink(
        std::make_unique<game::AnalyticsFile>(data + game::AnalyticsFile::kFileName, settings.analyticsMaxBytes));
  }
}

} // namespace app
