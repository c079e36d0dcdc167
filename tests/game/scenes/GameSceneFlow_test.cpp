// The game's flow through its menus, driven by taps on the real "GameScene".
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/Showcase.h"
#include "game/services/Settings.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneFlow : public GameSceneRun {};

TEST_F(GameSceneFlow, FirstStartShowsTheIntroductionOverTheMenuAndHoldsTheGameMusicBack) {
  start();
  GameCtrl& c = ctrl();
  EXPECT_TRUE(shown(c.panelMain));
  EXPECT_TRUE(shown(c.panelFirstShow));
  EXPECT_TRUE(shown(c.firstShowEn));
  EXPECT_FALSE(shown(c.firstShowEs));
  EXPECT_TRUE(menuMusicPlaying());
  EXPECT_FALSE(gameMusicPlaying());

  // The introduction takes every tap: the cannon behind it is not aimed.
  tapAt(kOpenSky);
  engine().stepSeconds(3.f);
  EXPECT_FALSE(c.anguloFijado);
  EXPECT_FALSE(gameMusicPlaying());
  EXPECT_EQ(starts["music_game"], 0);

  tap("BotonFin");
  EXPECT_FALSE(shown(c.panelFirstShow));
  EXPECT_FALSE(estado().firstTimeShow);
  EXPECT_TRUE(gameMusicPlaying());
  EXPECT_FALSE(menuMusicPlaying());
  EXPECT_TRUE(shown(c.panelMain)); // the menu is still there, now with the game's music

  // The flag was saved: the next start has no introduction.
  stop();
  start();
  EXPECT_FALSE(shown(ctrl().panelFirstShow));
  EXPECT_TRUE(shown(ctrl().panelMain));
  EXPECT_TRUE(menuMusicPlaying());
}

// The menu's buttons and card stand clear of the sun in the sky behind them.
TEST_F(GameSceneFlow, TheMenuLeavesTheSunInSight) {
  start();
  tap("BotonFin");
  ASSERT_TRUE(shown(ctrl().panelMain));
  const eng::Camera& cam = must(ctrl().myVirtualCam, "the camera");
  const eng::GameObject& sun = must(cam.gameObject().findChild("Sol"), "the sun");
  const eng::Vec2 centre = cam.worldToScreen(sun.transform().position());
  const float half =
      must(sun.getComponent<eng::SpriteRenderer>(), "the sun's sprite").size.x * 0.5f * cam.pixelsPerUnit();
  const eng::Rect disc{centre.x - half, centre.y - half, half * 2.f, half * 2.f};
  ASSERT_GT(disc.x, 0.f);
  ASSERT_LT(disc.right(), 1280.f);
  const auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
  };
  for (const char* name :
       {"BotonLogin", "BotonCompartir", "BotonInvitar", "BotonAmigos", "BotonJugar", "TextoNombre"}) {
    const eng::GameObject& o = object(name);
    EXPECT_FALSE(overlap(disc, eng::Widget::referenceRectOf(o))) << name << " sits over the sun";
  }
}

TEST_F(GameSceneFlow, PlayFromTheMenuHidesItAndShowsTheBalanceAndTheMissions) {
  start();
  tap("BotonFin");
  tap("BotonJugar");
  GameCtrl& c = ctrl();
  EXPECT_FALSE(shown(c.panelMain));
  EXPECT_TRUE(shown(c.maderaDown));
  EXPECT_TRUE(shown(c.panelQuestFirst));
  // The aim's readouts wait behind the missions, not peeking out around them.
  for (const char* readout : {"TextDistancia", "PowerBar"}) {
    EXPECT_FALSE(seen(engine().find(readout))) << readout;
  }
  // The missions are read, then left for the aim.
  tap("BotonJugarMisiones");
  EXPECT_FALSE(shown(c.panelQuestFirst));
  for (const char* readout : {"TextDistancia", "PowerBar"}) {
    EXPECT_TRUE(seen(engine().find(readout))) << readout;
  }
  EXPECT_TRUE(estado().playingGame);
  EXPECT_TRUE(gameMusicPlaying());
  EXPECT_EQ(c.coinsActualText->text, "0");
  EXPECT_EQ(c.huevosActualText->text, "0");
  EXPECT_EQ(c.textDistancia->text, "0 m");
}

TEST_F(GameSceneFlow, TheResultsMainMenuThenPlayReloadsTheSceneWithTheMenuHidden) {
  start();
  toTheCannon();
  // The flight's end opens the results with their buttons (the next step of the game).
  GameCtrl& before = ctrl();
  const std::uint64_t firstLoad = before.gameObject().id();
  before.panelEndFly->setActive(true);
  before.buttonMain->setActive(true);
  tap("ButtonMain");
  EXPECT_TRUE(shown(before.panelMain));
  EXPECT_FALSE(shown(before.panelEndFly));
  EXPECT_FALSE(shown(before.maderaDown));
  EXPECT_TRUE(estado().mainFromGame);
  EXPECT_TRUE(menuMusicPlaying());
  EXPECT_FALSE(gameMusicPlaying());
  const int songsBefore = starts["music_game"];

  const int loads = engine().scenes().loadCount();
  tap("BotonJugar");
  // The loading panel shows for a frame with a tip, then the scene loads again.
  waitForGameScene();
  EXPECT_EQ(engine().scenes().loadCount(), loads + 1);
  GameCtrl& after = ctrl();
  EXPECT_NE(after.gameObject().id(), firstLoad); // a controller of the new load
  EXPECT_FALSE(shown(after.panelMain));
  EXPECT_FALSE(shown(after.panelLoading));
  EXPECT_TRUE(gameMusicPlaying());
  EXPECT_FALSE(menuMusicPlaying());
  EXPECT_EQ(starts["music_game"], songsBefore + 1);
  // The new load aims at once.
  tapAt(kOpenSky);
  EXPECT_TRUE(after.anguloFijado);
}

TEST_F(GameSceneFlow, TheLoadingPanelShowsATipWhilePlayAgainReloads) {
  start();
  toTheCannon();
  GameCtrl& c = ctrl();
  c.panelEndFly->setActive(true);
  c.buttonPlay->setActive(true);
  const int songs = starts["music_game"];
  tap("ButtonPlay");
  EXPECT_TRUE(shown(c.panelLoading));
  EXPECT_FALSE(shown(c.maderaDown));
  EXPECT_FALSE(textOf("TipText").empty());
  EXPECT_EQ(textOf("LoadingText"), "Loading...");

  waitForGameScene();
  EXPECT_FALSE(shown(ctrl().panelMain));
  // Playing again keeps the song going: it is not started a second time.
  EXPECT_TRUE(gameMusicPlaying());
  EXPECT_EQ(starts["music_game"], songs);

  // And once more.
  ctrl().panelEndFly->setActive(true);
  ctrl().buttonPlay->setActive(true);
  tap("ButtonPlay");
  waitForGameScene();
  EXPECT_EQ(starts["music_game"], songs);
  EXPECT_TRUE(estado().playingGame);
}

TEST_F(GameSceneFlow, MuteIconsShowTheStateAfterEachToggleAndTheFlagsSurviveARestart) {
  start();
  if (shown(ctrl().panelFirstShow)) {
    tap("BotonFin");
  }
  struct Case {
    const char* button;
    bool EstadoJuego::*flag;
    eng::AudioSource* SoundManager::*channel;
  };
  for (const Case& k : {Case{"ButtonMusic", &EstadoJuego::muteMusic, &SoundManager::sourceMusic},
                        Case{"ButtonSfx", &EstadoJuego::muteSfx, &SoundManager::sourceSfx}}) {
    SCOPED_TRACE(k.button);
    const eng::GameObject* button = &object(k.button);
    EXPECT_TRUE(childShown(button, 1));
    EXPECT_FALSE(childShown(button, 0));
    for (const bool muted : {true, false, true}) {
      tap(k.button);
      EXPECT_EQ(estado().*k.flag, muted);
      EXPECT_EQ(childShown(button, 0), muted);
      EXPECT_EQ(childShown(button, 1), !muted);
      EXPECT_EQ(must(sound().*k.channel).mute(), muted);
    }
  }

  // Both ended muted; a restart on the same data folder reads them back.
  stop();
  start();
  EXPECT_TRUE(estado().muteMusic);
  EXPECT_TRUE(estado().muteSfx);
  EXPECT_TRUE(childShown(&object("ButtonMusic"), 0));
  EXPECT_FALSE(childShown(&object("ButtonMusic"), 1));
  EXPECT_TRUE(childShown(&object("ButtonSfx"), 0));
  EXPECT_TRUE(sound().sourceMusic2->mute());
  EXPECT_TRUE(sound().sourceSfx2->mute());
}

TEST_F(GameSceneFlow, TheHowToPlayGuideOpensFromTheMenuInThePlayersLanguageAndCloses) {
  start();
  tap("BotonFin");
  tap("BotonComoJugar");
  GameCtrl& c = ctrl();
  EXPECT_TRUE(shown(c.panelFirstTimeGuide));
  EXPECT_TRUE(shown(c.howToPlayEn));
  EXPECT_FALSE(shown(c.howToPlayEs));
  tap("BotonCerrar");
  EXPECT_FALSE(shown(c.panelFirstTimeGuide));
  EXPECT_TRUE(shown(c.panelMain));
}

TEST_F(GameSceneFlow, TheShopFromTheMenuClosesBackToTheMenu) {
  start();
  tap("BotonFin");
  tap("BotonTienda");
  GameCtrl& c = ctrl();
  EXPECT_TRUE(shown(c.panelShop));
  EXPECT_TRUE(shown(c.maderaDown));
  EXPECT_FALSE(shown(c.panelMain));
  tap("BotonCerrar");
  EXPECT_FALSE(shown(c.panelShop));
  EXPECT_FALSE(shown(c.panelEndFly));
  EXPECT_FALSE(shown(c.maderaDown));
  EXPECT_TRUE(shown(c.panelMain));
}

TEST_F(GameSceneFlow, TheRateButtonOpensTheStorePageOfTheSettings) {
  start();
  tap("BotonFin");
  std::string opened;
  engine().platform().setUrlOpener([&](const std::string& url) {
    opened = url;
    return true;
  });
  tap("ButtonRate");
  EXPECT_FALSE(opened.empty());
  EXPECT_EQ(opened, engine().service<SettingsStore>().values.storePageUrl);
}

TEST_F(GameSceneFlow, TheQuitButtonLeavesTheGame) {
  start();
  tap("BotonFin");
  tap("BotonSalir");
  engine().stepSeconds(0.5f);
  EXPECT_TRUE(engine().quitRequested());
}

// A flight that reaches the beach brings the beach's tune; every load of the scene after it
// starts at the cannon with the farm's own tune, not the beach's: playing again from the
// results, and a load that comes while the beach's tune still plays.
class GameSceneBeachTune : public GameSceneFlow {
protected:
  std::string gameTune() {
    const eng::ClipRef& clip = sound().sourceMusic->clip();
    return gameMusicPlaying() && clip ? clip->name() : std::string("none");
  }
  void flyToTheBeach() {
    startScene("showcase-flight");
    ShowcaseScript::flyAt = 1150.f; // as --at does; the next start sets it again
    ASSERT_TRUE(stepUntil([&] { return gameTune() == "music_beach"; }, 600))
        << "the beach's tune, heard: " << gameTune();
  }
  // The play-again button's operation: the panels a first long flight opens over the results
  // (the first gift, the level's chests) are not this test's business.
  void playAgain() {
    ctrl().cargaJuego();
    waitForGameScene();
    EXPECT_FALSE(shown(ctrl().panelMain));
    EXPECT_EQ(gameTune(), "music_game");
    engine().stepSeconds(1.f);
    EXPECT_EQ(gameTune(), "music_game") << "and it stays";
  }
};

TEST_F(GameSceneBeachTune, PlayAgainFromTheResultsStartsWithTheFarmsTune) {
  flyToTheBeach();
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().buttonMain); }, 6000)) << "the flight ends in the results";
  playAgain();
}

TEST_F(GameSceneBeachTune, ALoadWhileTheBeachsTunePlaysStartsWithTheFarmsTune) {
  flyToTheBeach();
  ASSERT_EQ(gameTune(), "music_beach");
  playAgain();
}

} // namespace
} // namespace game::scenes_test
