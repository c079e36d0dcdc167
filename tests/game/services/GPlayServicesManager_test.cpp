// The leaderboard through the real "GameScene": the one manager of the run, its sign-in, the
// ranking buttons and the report of the total at the results, over the local back end.
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/services/GPlayServicesManager.h"
#include "game/services/GamesServices.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/ScreenNotice.h"
#include "game/services/Settings.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class LeaderboardRun : public GameSceneRun {
protected:
  // Each test starts a program run of its own: nobody has signed in yet.
  LeaderboardRun() { GPlayServicesManager::isLogged = false; }

  GamesServices& services() { return engine().service<GamesServices>(); }

  // A sign-in that takes far longer than any test: the player is never signed in.
  void neverSignIn() {
    const Settings& s = engine().service<SettingsStore>().values;
    services().setBackend(std::make_unique<LocalGamesServices>(
        engine(), LocalGamesServices::Config{.scoresPath = dir.file(LocalGamesServices::kFileName),
                                             .rivalsPath = engine().platform().assetPath("leaderboard/rivals.json"),
                                             .leaderboardId = s.leaderboardId,
                                             .signInSeconds = 1e9f,
                                             .today = {}}));
    GPlayServicesManager::isLogged = false;
  }

  void waitForSignIn() {
    ASSERT_TRUE(stepUntil([] { return GPlayServicesManager::isLogged; }, 60 * 5)) << "the sign-in never completed";
  }

  // The main menu, past the introduction of a new save.
  void toTheMenu() {
    if (shown(ctrl().panelFirstShow)) {
      tap("BotonFin");
    }
  }

  nlohmann::json leaderboardFile() {
    std::ifstream in(dir.file(LocalGamesServices::kFileName));
    return nlohmann::json::parse(in);
  }
};

TEST_F(LeaderboardRun, TheGameSignsInAtStartAndALaterLoadsManagerDestroysItselfLeavingTheFirst) {
  start();
  GPlayServicesManager* first = GPlayServicesManager::gplayServicesManager;
  ASSERT_NE(first, nullptr);
  // Both scenes make one; the first scene's went on into "GameScene", which destroyed its own.
  EXPECT_EQ(services().signInsStarted(), 1);
  EXPECT_TRUE(services().active());
  waitForSignIn();

  toTheCannon();
  ctrl().cargaJuego();
  waitForGameScene();
  EXPECT_EQ(GPlayServicesManager::gplayServicesManager, first);
  EXPECT_EQ(&object("GPlayServicesManager"), &first->gameObject());
  EXPECT_EQ(services().signInsStarted(), 1) << "a second manager started a sign-in of its own";
}

TEST_F(LeaderboardRun, TheRankingButtonBeforeAnySignInStartsASignInInsteadOfShowingTheBoard) {
  start();
  neverSignIn();
  toTheMenu();
  const int before = services().signInsStarted();
  tap("BotonRanking");
  EXPECT_EQ(services().signInsStarted(), before + 1);
  EXPECT_EQ(engine().find("PanelRanking"), nullptr);
  // The player is told why nothing opened.
  EXPECT_TRUE(engine().service<ScreenNotice>().shown());
  EXPECT_NE(engine().service<ScreenNotice>().text().find("Signing in"), std::string::npos);
}

TEST_F(LeaderboardRun, OnceSignedInTheRankingButtonShowsTheBoardAndItsCloseButtonOrEscTakesItAway) {
  start();
  waitForSignIn();
  toTheMenu();
  const int before = services().signInsStarted();
  tap("BotonRanking");
  EXPECT_EQ(services().signInsStarted(), before);
  ASSERT_NE(engine().find("PanelRanking"), nullptr);
  EXPECT_NE(textOf("TuPuesto").find("Finish a flight"), std::string::npos) << "no total yet, no rank";
  tap("CerrarRanking");
  engine().stepFrames(1);
  EXPECT_EQ(engine().find("PanelRanking"), nullptr);
  // The keys that close every other card close this one too.
  tap("BotonRanking");
  ASSERT_NE(engine().find("PanelRanking"), nullptr);
  engine().stepFrames(30);
  press(eng::Key::Escape);
  engine().stepFrames(1);
  EXPECT_EQ(engine().find("PanelRanking"), nullptr);
}

TEST_F(LeaderboardRun, AFlightThatEndsBeforeTheSignInReportsNothing) {
  start();
  neverSignIn();
  playOneGame();
  EXPECT_GT(estado().distanciaAcumulada, 0);
  EXPECT_TRUE(services().reports().empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file(LocalGamesServices::kFileName)));
}

TEST_F(LeaderboardRun, AfterTheSignInEveryResultsScreenReportsTheTotalDistanceAndTheFileKeepsIt) {
  start();
  waitForSignIn();
  playOneGame();
  const std::int32_t afterFirst = estado().distanciaAcumulada;
  ASSERT_EQ(services().reports().size(), 1u);
  EXPECT_EQ(services().reports()[0].score, afterFirst);
  EXPECT_EQ(services().reports()[0].leaderboardId, engine().service<SettingsStore>().values.leaderboardId);

  if (shown(ctrl().panelFirstTimePresent)) {
    tap("BotonCerrar");
  }
  tap("ButtonPlay");
  waitForGameScene();
  playOneGame();
  const std::int32_t afterSecond = estado().distanciaAcumulada;
  ASSERT_EQ(services().reports().size(), 2u);
  EXPECT_EQ(services().reports()[1].score, afterSecond);

  const nlohmann::json board = leaderboardFile()["leaderboards"]["leaderboard_best_flyers"];
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0]["score"], afterSecond); // best first
  EXPECT_EQ(board[1]["score"], afterFirst);

  // The results' ranking button shows the player among the rivals with the new total.
  if (shown(ctrl().panelFirstTimePresent)) {
    tap("BotonCerrar");
  }
  tap("ButtonRanking");
  ASSERT_NE(engine().find("PanelRanking"), nullptr);
  EXPECT_NE(textOf("TuPuesto").find("Your rank: "), std::string::npos) << textOf("TuPuesto");
}

TEST_F(LeaderboardRun, TheRateButtonOpensTheStorePageOrSaysOnScreenThatNoBrowserStarted) {
  start();
  toTheMenu();
  const std::string& page = engine().service<SettingsStore>().values.storePageUrl;
  engine().platform().setUrlOpener([](const std::string&) { return true; });
  tap("ButtonRate");
  EXPECT_EQ(engine().platform().lastOpenedUrl(), page);
  EXPECT_FALSE(engine().service<ScreenNotice>().shown());

  engine().platform().setUrlOpener([](const std::string&) { return false; });
  tap("ButtonRate");
  ASSERT_TRUE(engine().service<ScreenNotice>().shown());
  EXPECT_NE(engine().service<ScreenNotice>().text().find("No browser could be started"), std::string::npos);
  // It goes by itself after a few seconds.
  engine().stepSeconds(ScreenNotice::kSeconds + 0.1f);
  EXPECT_FALSE(engine().service<ScreenNotice>().shown());
}

} // namespace
} // namespace game::scenes_test
