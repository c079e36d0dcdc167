/*
 * Checks what the controller shows, plays and saves during start-up, menus, shop, pause, mute,
 * rating and quitting. A test may first write the save and set the run's flags on estado; it then
 * calls makeGame() and, after that, the controller's operations. Results are read from panels,
 * texts and audio sources, and saved values from the file itself. Most checks follow straight
 * after the call; frames are stepped where a reload, a delay or the passing of game time matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameCtrlFixture.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/services/Advertising.h"
#include "game/services/Settings.h"
#include "tests/game/services/ScriptedAdverts.h"

namespace game::testing {
namespace {

using GameCtrlFlowTest = GameCtrlFixture;

// Has to match the text logged during pauseGame(); the checks look for it both present and absent.
constexpr const char* kAdNotReady = "Interstitial ad not ready at the moment! Please try again later!";

// What the save file says now, decoded from the bytes on disk.
DatosAGuardarJuego savedRecord(const TempDir& dir) {
  // Reading the file rather than estado catches a change that was never written. A failed decode
  // is reported with EXPECT, since ASSERT cannot be used in a function that returns a value; the
  // default record returned then may make later checks fail too.
  auto decoded = SaveRecordCodec<DatosAGuardarJuego>::decode(TempDir::bytesOf(dir.file("datos.dat")));
  EXPECT_TRUE(decoded.record) << decoded.error;
  return decoded.record.value_or(DatosAGuardarJuego{});
}

// Child 0 is the muted icon and child 1 the sound-on icon, in the order muteButton() makes them.
bool iconShown(const eng::GameObject* button, std::size_t child) {
  return childShown(*button, child);
}

// --- start-up --------------------------------------------------------------------------

TEST_F(GameCtrlFlowTest, StartUpCopiesTheBalancesAndShowsThem) {
  save([](EstadoJuego& e) {
    e.firstTimeShow = false;
    // The amounts all differ, so two fields mixed up in the copy would fail.
    e.coinsActual = 1250;
    e.huevosActual = 33;
    e.distanciaAcumulada = 4321;
    e.distanceAmountActual = 120;
    e.playerLevel = 3;
  });
  makeGame();
  EXPECT_EQ(ctrl->coinsActual, 1250);
  EXPECT_EQ(ctrl->huevosActual, 33);
  EXPECT_EQ(ctrl->distanciaAcumulada, 4321);
  EXPECT_EQ(ctrl->distanceAmountActual, 120);
  EXPECT_EQ(ctrl->playerLevelActual, 3);
  EXPECT_EQ(ctrl->coinsActualText->text, "1250");
  EXPECT_EQ(ctrl->huevosActualText->text, "33");
  EXPECT_EQ(ctrl->distanciaAcumuladaText->text, "4321 m");
  EXPECT_EQ(ctrl->textDistancia->text, "0 m");
  EXPECT_EQ(ctrl->inicioMedicion, 2.f);
  EXPECT_EQ(ctrl->startingSize, 6.f);
  EXPECT_EQ(engine->time().targetFrameRate, 60);
  auto& ads = engine->service<Advertising>();
  EXPECT_TRUE(ads.initialized());
  EXPECT_EQ(ads.gameId(), "1234567");
  EXPECT_TRUE(ads.testMode());
}

TEST_F(GameCtrlFlowTest, FirstStartShowsTheIntroductionAndHoldsTheGameMusicUntilItEnds) {
  makeGame(); // a new save: the introduction flag is set
  EXPECT_TRUE(ctrl->panelFirstShow->activeSelf());
  EXPECT_TRUE(ctrl->firstShowEn->activeSelf());
  EXPECT_FALSE(ctrl->firstShowEs->activeSelf());
  EXPECT_TRUE(menuMusic->isPlaying()) << "the menu is shown: its music plays";
  EXPECT_FALSE(gameMusic->isPlaying());

  // Play hides the menu at once, but the missions, maderaDown and the game song are held back.
  ctrl->playFromMain(); // while the introduction is still up
  EXPECT_FALSE(ctrl->panelMain->activeSelf());
  EXPECT_FALSE(ctrl->panelQuestFirst->activeSelf());
  EXPECT_FALSE(ctrl->maderaDown->activeSelf());
  EXPECT_FALSE(gameMusic->isPlaying());

  ctrl->firstTimeShowEnd();
  EXPECT_TRUE(gameMusic->isPlaying());
  EXPECT_FALSE(menuMusic->isPlaying());
  EXPECT_FALSE(estado->firstTimeShow);
  EXPECT_FALSE(savedRecord(dir).firstTimeShow);
}

TEST_F(GameCtrlFlowTest, IntroductionAndGuideComeInTheSystemsLanguage) {
  engine->platform().setSystemLanguage("es");
  makeGame(); // the start reloads the save, which reads the language again
  EXPECT_EQ(estado->languageDetected, 0);
  EXPECT_TRUE(ctrl->firstShowEs->activeSelf());
  EXPECT_FALSE(ctrl->firstShowEn->activeSelf());
  ctrl->firstTimeGuide();
  EXPECT_TRUE(ctrl->panelFirstTimeGuide->activeSelf());
  EXPECT_TRUE(ctrl->howToPlayEs->activeSelf());
  EXPECT_FALSE(ctrl->howToPlayEn->activeSelf());
}

TEST_F(GameCtrlFlowTest, AGameStartedBeforeInThisRunSkipsTheMenuAndPlaysTheGameMusic) {
  save([](EstadoJuego& e) { e.firstTimeShow = false; });
  // Set after save(), so the file does not carry it: the flag lives in the store object and
  // outlasts the reload at the controller's start.
  estado->playingGame = true;
  makeGame();
  EXPECT_FALSE(ctrl->panelMain->activeSelf());
  EXPECT_TRUE(gameMusic->isPlaying());
  EXPECT_FALSE(menuMusic->isPlaying());
  EXPECT_FALSE(ctrl->panelFirstShow->activeSelf());
}

TEST_F(GameCtrlFlowTest, ALoadWithTheMenuHiddenStillHoldsTheGameMusicForTheIntroduction) {
  estado->playingGame = true; // the introduction flag of a new save is still set
  makeGame();
  EXPECT_FALSE(ctrl->panelMain->activeSelf());
  EXPECT_TRUE(ctrl->panelFirstShow->activeSelf());
  // Both songs are silent: the menu's because the menu is hidden, the game's because the
  // introduction is up.
  EXPECT_FALSE(gameMusic->isPlaying());
  EXPECT_FALSE(menuMusic->isPlaying());
}

TEST_F(GameCtrlFlowTest, CoinDoublerIsConsumedByTheSceneLoadEvenWithoutALaunch) {
  // The flag moves from the store to the controller at the start. As the file is cleared at once,
  // leaving before a launch does not bring the doubler back.
  save([](EstadoJuego& e) { e.doubleCoins = true; });
  makeGame();
  EXPECT_TRUE(ctrl->gotDoubleCoins);
  EXPECT_FALSE(estado->doubleCoins);
  EXPECT_FALSE(savedRecord(dir).doubleCoins) << "the file too, at once";
}

struct RecordCase {
  float mejorVuelo;
  float x; // where the marker ends
  bool shown;
};

// Joins the fixture with a parameter, so each case gets a new engine, directory and save.
class RecordMarkerTest : public GameCtrlFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordMarkerTest, RecordMarkerStandsAtTheBestFlight) {
  const RecordCase& c = GetParam();
  save([&](EstadoJuego& e) { e.mejorVuelo = c.mejorVuelo; });
  makeGame();
  EXPECT_EQ(marca->transform().position().x, c.x);
  EXPECT_EQ(marca->transform().position().y, 3.f) << "its height is kept";
  EXPECT_EQ(marca->activeSelf(), c.shown);
}

// The limit is inclusive: at 10000 the marker is shown, at 10000.5 it is hidden, though it has
// still been moved there. With 0 it stays at the fixture's -50.
INSTANTIATE_TEST_SUITE_P(Flights, RecordMarkerTest,
                         ::testing::Values(RecordCase{0.f, -50.f, true}, // no best flight yet: left alone
                                           RecordCase{812.5f, 812.5f, true}, RecordCase{10000.f, 10000.f, true},
                                           RecordCase{10000.5f, 10000.5f, false}));

// --- menus -----------------------------------------------------------------------------

TEST_F(GameCtrlFlowTest, PlayFromTheMenuShowsTheMissionsAndStartsTheGameMusic) {
  // With the introduction flag left set, playFromMain() would hold back the missions and the
  // music.
  save([](EstadoJuego& e) { e.firstTimeShow = false; });
  makeGame();
  EXPECT_TRUE(menuMusic->isPlaying());
  ctrl->playFromMain();
  EXPECT_TRUE(estado->playingGame);
  EXPECT_FALSE(ctrl->panelMain->activeSelf());
  EXPECT_TRUE(ctrl->maderaDown->activeSelf());
  EXPECT_TRUE(ctrl->panelQuestFirst->activeSelf());
  EXPECT_TRUE(gameMusic->isPlaying());
  EXPECT_FALSE(menuMusic->isPlaying());
  EXPECT_TRUE(sfx1->isPlaying()) << "the click";
  // The reload tests below see their load within three frames, so five are enough to reveal an
  // unwanted one.
  engine->stepFrames(5);
  EXPECT_EQ(gameSceneLoads, 0) << "the first game plays in this load";
}

TEST_F(GameCtrlFlowTest, MainMenuAfterAGameThenPlayReloadsTheScene) {
  save([](EstadoJuego& e) { e.firstTimeShow = false; });
  estado->playingGame = true;
  makeGame();
  // Imitates the end of a flight by hand, without a launch, so that toMainMenu() has panels to
  // clear away.
  ctrl->gameEnded = true;
  ctrl->panelEndFly->setActive(true);
  ctrl->maderaDown->setActive(true);

  ctrl->toMainMenu();
  EXPECT_TRUE(ctrl->panelMain->activeSelf());
  EXPECT_TRUE(estado->mainFromGame);
  EXPECT_FALSE(ctrl->panelEndFly->activeSelf());
  EXPECT_FALSE(ctrl->maderaDown->activeSelf());
  EXPECT_TRUE(menuMusic->isPlaying());
  EXPECT_FALSE(gameMusic->isPlaying());

  // Play now takes the other path: it shows the loading panel and asks for a load, where the first
  // play of a run goes straight to the missions.
  ctrl->playFromMain();
  EXPECT_TRUE(ctrl->panelLoading->activeSelf());
  EXPECT_FALSE(ctrl->maderaDown->activeSelf());
  EXPECT_FALSE(ctrl->panelQuestFirst->activeSelf()) << "the new load shows it";
  EXPECT_EQ(gameSceneLoads, 0) << "the loading panel gets its frame first";
  engine->stepFrames(3);
  EXPECT_EQ(gameSceneLoads, 1);
  EXPECT_TRUE(estado->playingGame) << "so the new load starts with the menu hidden";
}

TEST_F(GameCtrlFlowTest, PlayAgainReloadsWhileTheGameMusicGoesOn) {
  save([](EstadoJuego& e) { e.firstTimeShow = false; });
  estado->playingGame = true;
  makeGame();
  ASSERT_TRUE(gameMusic->isPlaying());
  ctrl->cargaJuego();
  engine->stepFrames(3);
  EXPECT_EQ(gameSceneLoads, 1);
  // The registered scene builds no controller, so this music was not started by the new load.
  EXPECT_TRUE(gameMusic->isPlaying());
}

TEST_F(GameCtrlFlowTest, ShopFromTheMenuShowsTheShopOverTheResultsFrame) {
  save([](EstadoJuego& e) { e.firstTimeShow = false; });
  makeGame();
  ctrl->abreShop();
  EXPECT_FALSE(ctrl->panelMain->activeSelf());
  EXPECT_TRUE(ctrl->panelEndFly->activeSelf());
  // Child 0 is EndFlyResults, which the fixture makes shown, so abreShop() has to hide it.
  EXPECT_FALSE(childShown(*ctrl->panelEndFly, 0)) << "without the results themselves";
  EXPECT_TRUE(ctrl->panelShop->activeSelf());
  EXPECT_TRUE(ctrl->maderaDown->activeSelf());
}

TEST_F(GameCtrlFlowTest, ClosingTheShopRereadsTheBalancesButLeavesTheirTexts) {
  makeGame();
  estado->coinsActual = 900;
  estado->huevosActual = 12;
  // No frame is stepped afterwards, so the message has to reach the controller within post(). The
  // numbers follow, while the text keeps the 0 of a new save.
  engine->hub().post("actualizaDatos", nullptr);
  EXPECT_EQ(ctrl->coinsActual, 900);
  EXPECT_EQ(ctrl->huevosActual, 12);
  EXPECT_EQ(ctrl->coinsActualText->text, "0");
}

TEST_F(GameCtrlFlowTest, AddEggsAddsAThousandAndThreeAndSavesThem) {
  save([](EstadoJuego& e) { e.huevosActual = 7; });
  makeGame();
  ctrl->addEggs();
  // 7 + 1003 = 1010, the same in the controller, its text and the file.
  EXPECT_EQ(ctrl->huevosActual, 1010);
  EXPECT_EQ(ctrl->huevosActualText->text, "1010");
  EXPECT_EQ(savedRecord(dir).huevosActual, 1010);
}

// --- pause -----------------------------------------------------------------------------

TEST_F(GameCtrlFlowTest, PauseTwiceStopsTheWorldAndBringsItBack) {
  makeGame();
  ctrl->pauseGame();
  EXPECT_TRUE(ctrl->paused);
  EXPECT_EQ(engine->time().timeScale, 0.f);
  EXPECT_TRUE(ctrl->pausePanel->activeSelf());
  EXPECT_TRUE(eng::log::contains(kAdNotReady)) << "no advert: logged, and the game pauses anyway";

  // With a time scale of 0, thirty frames add no game time, so the rotation has to be exactly
  // equal.
  const float frozen = barrelDegrees();
  engine->stepFrames(30);
  EXPECT_EQ(barrelDegrees(), frozen) << "the aim waits in game time";

  // Without this the message from the first pause would still be found below.
  eng::log::clear();
  ctrl->pauseGame();
  EXPECT_FALSE(ctrl->paused);
  EXPECT_EQ(engine->time().timeScale, 1.f);
  EXPECT_FALSE(ctrl->pausePanel->activeSelf());
  EXPECT_FALSE(eng::log::contains(kAdNotReady)) << "the advert is only tried when pausing";
  engine->stepFrames(30);
  EXPECT_NE(barrelDegrees(), frozen);
}

TEST_F(GameCtrlFlowTest, PauseShowsAnAdvertWhenOneIsReady) {
  makeGame();
  auto& ads = engine->service<Advertising>();
  scriptAdverts(ads, true);
  ctrl->pauseGame();
  EXPECT_EQ(ads.shown(), std::vector<std::string>{""});
  EXPECT_FALSE(eng::log::contains(kAdNotReady));
  EXPECT_EQ(engine->time().timeScale, 0.f);
  ctrl->pauseGame();
  // Still one: resuming shows no second advert.
  EXPECT_EQ(ads.shown().size(), 1u);
}

// --- mute ------------------------------------------------------------------------------

TEST_F(GameCtrlFlowTest, MuteIconsFollowTheSavedFlagsAtStart) {
  // Opposite flags, so two buttons or two icons mixed up would fail.
  save([](EstadoJuego& e) {
    e.muteSfx = true;
    e.muteMusic = false;
  });
  makeGame();
  EXPECT_TRUE(iconShown(ctrl->buttonSfx, 0));
  EXPECT_FALSE(iconShown(ctrl->buttonSfx, 1));
  EXPECT_FALSE(iconShown(ctrl->buttonMusic, 0));
  EXPECT_TRUE(iconShown(ctrl->buttonMusic, 1));
}

TEST_F(GameCtrlFlowTest, EffectsMuteButtonShowsTheNewStateAndSavesIt) {
  makeGame();
  // A new save has the effects on; each call turns the switch over, so the second brings it back.
  ctrl->muteSFX();
  EXPECT_TRUE(iconShown(ctrl->buttonSfx, 0));
  EXPECT_FALSE(iconShown(ctrl->buttonSfx, 1));
  EXPECT_TRUE(estado->muteSfx);
  EXPECT_TRUE(savedRecord(dir).muteSfx);
  EXPECT_TRUE(sfx1->mute());

  ctrl->muteSFX();
  EXPECT_FALSE(iconShown(ctrl->buttonSfx, 0));
  EXPECT_TRUE(iconShown(ctrl->buttonSfx, 1));
  EXPECT_FALSE(savedRecord(dir).muteSfx);
  EXPECT_FALSE(sfx1->mute());
  EXPECT_FALSE(savedRecord(dir).muteMusic) << "the other switch is left alone";
}

TEST_F(GameCtrlFlowTest, MusicMuteButtonShowsTheNewStateAndSavesIt) {
  makeGame();
  ctrl->muteMusic();
  EXPECT_TRUE(iconShown(ctrl->buttonMusic, 0));
  EXPECT_FALSE(iconShown(ctrl->buttonMusic, 1));
  EXPECT_TRUE(savedRecord(dir).muteMusic);
  // The source itself is muted as well as the saved flag set, so the change takes effect without a
  // reload.
  EXPECT_TRUE(menuMusic->mute());

  ctrl->muteMusic();
  EXPECT_FALSE(iconShown(ctrl->buttonMusic, 0));
  EXPECT_TRUE(iconShown(ctrl->buttonMusic, 1));
  EXPECT_FALSE(savedRecord(dir).muteMusic);
  EXPECT_FALSE(savedRecord(dir).muteSfx);
}

// --- rate and quit ---------------------------------------------------------------------

TEST_F(GameCtrlFlowTest, RateOpensTheStorePageFromTheSettings) {
  engine->service<SettingsStore>().values.storePageUrl = "https://vortelan.example/store";
  std::vector<std::string> opened;
  // The opener records the address instead of opening it, and reports success. It refers to a
  // local, so it must not be called once the test body has ended.
  engine->platform().setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  makeGame();
  ctrl->rateAPP();
  EXPECT_EQ(opened, std::vector<std::string>{"https://vortelan.example/store"});
}

TEST_F(GameCtrlFlowTest, RateRefusesAnAddressThatIsNotAWebPage) {
  engine->service<SettingsStore>().values.storePageUrl = "file:///etc/passwd; rm -rf ~";
  int opened = 0;
  // This opener would report success, so a count of 0 shows that the address was turned down
  // before the opener was reached.
  engine->platform().setUrlOpener([&](const std::string&) { return ++opened > 0; });
  makeGame();
  ctrl->rateAPP();
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(eng::log::contains("Could not open the store page"));
}

TEST_F(GameCtrlFlowTest, QuitSilencesTheMusicAndLeavesAfterThreeTenths) {
  save([](EstadoJuego& e) { e.firstTimeShow = false; });
  makeGame();
  ctrl->cierraJuego();
  // The sources are muted without touching the saved switch; otherwise the next run could start
  // silent.
  EXPECT_TRUE(menuMusic->mute());
  EXPECT_TRUE(gameMusic->mute());
  EXPECT_FALSE(estado->muteMusic) << "a quit is not a mute switch";
  // 0.25 s is short of the 0.3 s delay; another 0.1 s makes 0.35 s, just past it.
  engine->stepSeconds(0.25f);
  EXPECT_FALSE(engine->quitRequested());
  engine->stepSeconds(0.1f);
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(GameCtrlFlowTest, QuitAlsoLeavesFromThePausedGame) {
  makeGame();
  ctrl->pauseGame();
  ctrl->cierraJuego();
  // The time scale is still 0 here, so the delay has to count real time; in game time it would
  // never end.
  engine->stepSeconds(0.5f);
  EXPECT_TRUE(engine->quitRequested());
}

} // namespace
} // namespace game::testing
