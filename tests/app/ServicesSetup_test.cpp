// The settings choose the back ends of the services, with their files in the data folder.
#include <gtest/gtest.h>

#include "app/ServicesSetup.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/persistence/TempDir.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/GamesServices.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/LocalSocialNetwork.h"
#include "game/services/Settings.h"
#include "game/services/SocialNetwork.h"

namespace app_test {
namespace {

// One name serves both the leaderboard and the social back end, so the two are switched together.
struct Choice {
  const char* backend;
  bool analytics;
};

TEST(ServicesSetup, TheSettingsChooseLocalBackEndsOrNoneAndCanTurnAnalyticsOff) {
  eng::log::setQuiet(true);
  for (const Choice c : {Choice{"local", true}, Choice{"none", false}}) {
    TempDir dir;
    eng::Engine engine(1);
    // The data folder is set before the services are chosen, because their files go there. The
    // "data" subfolder does not exist yet, so finding a file in it later proves that it was made.
    engine.platform().setDataDir(dir.path() + "/data");
    game::Settings s;
    s.leaderboardBackend = c.backend;
    s.socialBackend = c.backend;
    s.analyticsEnabled = c.analytics;
    app::chooseServices(engine, s);
    // Wrapped in a string to compare the text; two bare pointers would compare addresses.
    const bool local = std::string(c.backend) == "local";
    EXPECT_EQ(dynamic_cast<game::LocalGamesServices*>(&engine.service<game::GamesServices>().backend()) != nullptr,
              local);
    EXPECT_EQ(dynamic_cast<game::LocalSocialNetwork*>(&engine.service<game::SocialNetwork>().sdk()) != nullptr, local);
    // The cast gives null for a null sink as well as for another type, which covers the round with
    // analytics off.
    auto* file = dynamic_cast<game::AnalyticsFile*>(engine.service<game::Analytics>().sink());
    ASSERT_EQ(file != nullptr, c.analytics);
    // Sent in both rounds: with analytics off the call must still work and leave no file.
    engine.service<game::Analytics>().customEvent("Cannons disparados");
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/data/" + game::AnalyticsFile::kFileName), c.analytics)
        << "the data folder is made for the files, and no file is written with analytics off";
  }
}

} // namespace
} // namespace app_test
