// Whole games of the real "GameScene", played by taps from the cannon to the results.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/flow/Metres.h"
#include "game/services/Advertising.h"
#include "game/services/Analytics.h"
#include "game/shop/CtrlHuevoSorpresa.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneResults : public GameSceneRun {
protected:
  // Changes the save and starts the game again, so that the scene reads it as it loads.
  void restartWith(const std::function<void(EstadoJuego&)>& change) {
    start();
    change(estado());
    estado().Guardar();
    stop();
    start();
    engine().hub().setPostListener([this](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
  }

  [[nodiscard]] int postsOf(std::string_view name) const {
    return static_cast<int>(std::count(posts.begin(), posts.end(), name));
  }

  std::vector<std::string> posts;
};

TEST_F(GameSceneResults, AGameByTapsEndsInTheResultsWhichSaveItAndPlayAgainAddsTheNext) {
  restartWith([](EstadoJuego& e) { e.coinsActual = 40; });
  playOneGame();
  GameCtrl& first = ctrl();
  const std::int32_t flown = wholeMetres(first.distanciaFinalValue);
  ASSERT_GT(flown, 5);
  EXPECT_EQ(postsOf("partidaTerminada"), 1);
  EXPECT_EQ(first.chicken->transform().localScale(), (eng::Vec2{0.f, 0.f}));
  EXPECT_TRUE(shown(first.panelEndFly));
  EXPECT_EQ(first.distanciaFinalText->text, std::to_string(flown) + " m");
  EXPECT_EQ(first.distanciaAcumuladaText->text, std::to_string(flown) + " m");
  for (eng::GameObject* b : {first.buttonRanking, first.buttonShop, first.buttonPlay, first.buttonMain}) {
    EXPECT_TRUE(shown(b)) << b->name();
  }
  // The results card repeats the balance the count-up reached.
  EXPECT_EQ(textOf("Monedas"), std::to_string(40 + first.monedasRecogidas));
  EXPECT_EQ(estado().distanciaAcumulada, flown);
  EXPECT_EQ(estado().mejorVuelo, first.distanciaFinalValue);
  EXPECT_EQ(estado().coinsActual, 40 + first.monedasRecogidas);
  EXPECT_EQ(estado().distanceAmountActual, flown);
  EXPECT_EQ(estado().gamesCounter, 1);

  // The first gift is introduced while the third mission is still the first one's: it stands
  // in front of the results until it is closed.
  ASSERT_TRUE(shown(first.panelFirstTimePresent));
  tap("BotonCerrar");
  EXPECT_FALSE(shown(first.panelFirstTimePresent));

  const std::uint64_t firstLoad = first.gameObject().id();
  tap("ButtonPlay");
  waitForGameScene();
  ASSERT_NE(ctrl().gameObject().id(), firstLoad);
  EXPECT_EQ(ctrl().distanciaAcumuladaText->text, std::to_string(flown) + " m");
  playOneGame();
  const std::int32_t second = wholeMetres(ctrl().distanciaFinalValue);
  EXPECT_EQ(estado().distanciaAcumulada, flown + second);
  EXPECT_EQ(estado().gamesCounter, 2);
}

// A shot that bounces back and comes to rest just behind the start marker: the results read
// no metres, never metres below nothing.
TEST_F(GameSceneResults, AFlightEndingBehindTheStartMarkerReadsNoMetres) {
  fly();
  GameCtrl& c = ctrl();
  c.chicken->transform().setPosition({c.inicioMedicion - 0.6f, 0.6f});
  c.chickenRigid->setVelocity({0.f, 0.f});
  ASSERT_TRUE(stepUntil([&] { return c.gameEnded; }, 60 * 10)) << "the chicken never came to rest";
  ASSERT_TRUE(stepUntil([&] { return shown(c.buttonMain); }, 60 * 60));
  EXPECT_LT(c.distanciaFinalValue, -0.5f) << "it rests behind the marker";
  EXPECT_EQ(c.distanciaFinalText->text, "0 m");
  EXPECT_EQ(estado().distanciaAcumulada, 0);
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(GameSceneResults, ASurpriseEggsPrizesShowInTheResultsAndItsDoublerCountsTheNextFlightsCoinsTwice) {
  restartWith([](EstadoJuego& e) {
    e.huevosActual = 5;
    e.coinsActual = 100;
    e.firstTimePresent = true;
  });
  // Picked up in flight, as the chicken reports it.
  engine().hub().post("huevoSorpresaRecogido", &chicken());
  playOneGame();
  GameCtrl& first = ctrl();
  ASSERT_TRUE(shown(first.panelHuevoSorpresa));
  EXPECT_FALSE(shown(first.pollitoBailon));
  // The egg alone: the card and its buttons wait under it, not through its veil.
  eng::GameObject& card = *first.distanciaFinalText->gameObject().parent();
  EXPECT_FALSE(seen(&card));
  eng::GameObject* social = engine().find("SocialResultados");
  ASSERT_NE(social, nullptr);
  for (eng::GameObject* b : {first.buttonRanking, first.buttonShop, first.buttonPlay, first.buttonMain, social}) {
    EXPECT_FALSE(seen(b)) << b->name();
  }
  screenshot("egg_before_burst.png");
  auto& egg = must(object("Huevo").getComponent<CtrlHuevoSorpresa>());
  const std::int32_t prizes = egg.eggPrize1 + egg.eggPrize2;
  for (int i = 0; i < 8; ++i) {
    tap("Huevo");
    if (i == 4) {
      screenshot("egg_cracking.png");
    }
  }
  engine().stepSeconds(0.5f);
  screenshot("egg_after_burst.png");
  tap("CofreSorpresa1");
  tap("CofreSorpresa2");
  tap("CofreSorpresa3");
  engine().stepSeconds(0.5f);
  screenshot("egg_chests_open.png");
  engine().stepSeconds(3.6f);

  EXPECT_FALSE(shown(first.panelHuevoSorpresa));
  EXPECT_EQ(engine().service<Analytics>().count("Huevo Abierto"), 1);
  EXPECT_EQ(first.huevosActual, 5 + prizes);
  EXPECT_EQ(textOf("Huevos"), std::to_string(5 + prizes)) << "the results show the eggs won";
  // The interstitial after the egg: the game's own advert, closed as soon as it lets itself be.
  ASSERT_TRUE(shown(engine().find("AnuncioCasa")));
  EXPECT_FALSE(eng::log::contains("Interstitial ad not ready at the moment! Please try again later!"));
  screenshot("house_advert_after_egg.png");
  ASSERT_TRUE(stepUntil([&] { return shown(engine().find("CerrarAnuncio")); }, 60 * 3));
  tap("CerrarAnuncio");
  EXPECT_FALSE(shown(engine().find("AnuncioCasa")));
  const auto& adverts = engine().service<Advertising>().history();
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0].placement, "");
  EXPECT_EQ(adverts[0].result, ShowResult::Skipped);
  // The first doubler is explained, in front of the dancing chick.
  ASSERT_TRUE(shown(first.firstDoubler));
  EXPECT_FALSE(shown(first.pollitoBailon));
  tap("BotonCerrar");
  EXPECT_TRUE(shown(first.pollitoBailon));
  EXPECT_TRUE(seen(&card));
  EXPECT_TRUE(seen(first.buttonPlay));
  EXPECT_TRUE(seen(social));
  EXPECT_TRUE(estado().firstTimeDoubler);
  EXPECT_TRUE(estado().doubleCoins);

  tap("ButtonPlay");
  waitForGameScene();
  EXPECT_TRUE(ctrl().gotDoubleCoins);
  EXPECT_FALSE(estado().doubleCoins);
  const std::int32_t before = estado().coinsActual;
  playOneGame();
  const std::int32_t collected = chicken().coinsCollected;
  ASSERT_GT(collected, 0) << "the flight picks up coins";
  EXPECT_EQ(ctrl().monedasRecogidas, 2 * collected);
  EXPECT_EQ(ctrl().monedasRecogidasText->text, std::to_string(2 * collected));
  EXPECT_TRUE(childShown(&ctrl().monedasRecogidasText->gameObject(), 1)) << "the x2 badge";
  screenshot("results_doubled_coins.png");
  EXPECT_EQ(estado().coinsActual, before + 2 * collected);
  EXPECT_FALSE(shown(ctrl().panelHuevoSorpresa)) << "no egg this time";
}

TEST_F(GameSceneResults, ALevelUpOpensTheChestsWhichPayOnceThenTheResultsShowTheNewLevel) {
  restartWith([](EstadoJuego& e) {
    e.distanceAmountActual = 990;
    e.coinsActual = 1234;
    e.huevosActual = 56;
    e.mejorVuelo = 12.f;
    e.firstTimePresent = true;
  });
  playOneGame();
  GameCtrl& c = ctrl();
  ASSERT_TRUE(shown(c.panelLevelUp));
  EXPECT_EQ(c.playerLevelActual, 2);
  EXPECT_EQ(estado().playerLevel, 2);
  EXPECT_EQ(textOf("Nivel"), "Level - <size=30>2</size>");
  const std::int32_t coins = estado().coinsActual;
  const std::int32_t eggs = estado().huevosActual;
  screenshot("results_level_up_chests.png");

  tap("Cofre1");
  engine().stepSeconds(0.5f);
  tap("Cofre1"); // opened: it takes no second tap
  tap("Cofre2");
  engine().stepSeconds(1.1f);
  EXPECT_EQ(estado().coinsActual, coins + 500);
  EXPECT_EQ(estado().huevosActual, eggs + 20);
  engine().stepSeconds(4.f);
  EXPECT_FALSE(shown(c.panelLevelUp));
  EXPECT_EQ(estado().coinsActual, coins + 500);
  EXPECT_EQ(textOf("Monedas"), std::to_string(coins + 500));
  EXPECT_EQ(textOf("Huevos"), std::to_string(eggs + 20));
  EXPECT_TRUE(shown(c.pollitoBailon));
  EXPECT_TRUE(shown(engine().find("NuevoRecord")));
  screenshot("results_after_level_up.png");
}

TEST_F(GameSceneResults, AfterALevelUpTheResultsTheChestsAndTheFirstGiftShowOneAtATime) {
  restartWith([](EstadoJuego& e) { e.distanceAmountActual = 990; }); // the first gift still to come
  eng::GameObject& camera = object("Main Camera");
  const eng::Vec2 atTheCannon = camera.transform().position();
  playOneGame();
  GameCtrl& c = ctrl();
  ASSERT_TRUE(shown(c.panelLevelUp));

  // The chests alone: the results wait under them, the gift after them; the prizes are a
  // surprise until opened.
  eng::GameObject& card = *c.distanciaFinalText->gameObject().parent();
  EXPECT_FALSE(seen(&card));
  EXPECT_FALSE(seen(c.buttonPlay));
  EXPECT_FALSE(shown(c.panelFirstTimePresent));
  EXPECT_TRUE(shown(engine().find("Pista")));
  for (const char* chest : {"Cofre1", "Cofre2"}) {
    EXPECT_FALSE(childShown(&object(chest), 0)) << chest << ": its prize shows before it is opened";
  }
  // Nothing of the flight is left: no readout over the results, and the camera is back at the
  // cannon, where the world is whole, at its first zoom.
  for (const char* readout : {"TextDistancia", "EnergyBar", "TextSpeed", "PowerBar"}) {
    EXPECT_FALSE(seen(engine().find(readout))) << readout;
  }
  EXPECT_NEAR(camera.transform().position().x, atTheCannon.x, 0.01f);
  EXPECT_NEAR(camera.transform().position().y, atTheCannon.y, 0.01f);
  EXPECT_FLOAT_EQ(c.myVirtualCam->orthographicSize, c.startingSize);
  screenshot("level_up_chests_alone.png");

  tap("Cofre1");
  tap("Cofre2");
  EXPECT_FALSE(shown(engine().find("Pista"))) << "both chests are open";
  EXPECT_TRUE(childShown(&object("Cofre1"), 0));
  EXPECT_TRUE(childShown(&object("Cofre2"), 0));
  press(eng::Key::Escape); // not yet: they have not paid
  EXPECT_TRUE(shown(c.panelLevelUp));
  engine().stepSeconds(1.1f);
  // Paid: the panel may be closed at once, by its button or a key.
  press(eng::Key::Escape);
  EXPECT_FALSE(shown(c.panelLevelUp));

  ASSERT_TRUE(stepUntil([&] { return shown(c.panelFirstTimePresent); }, 10));
  EXPECT_FALSE(seen(&card));
  screenshot("level_up_first_gift_alone.png");
  press(eng::Key::Enter);
  EXPECT_FALSE(shown(c.panelFirstTimePresent));
  EXPECT_TRUE(seen(&card));
  for (eng::GameObject* b : {c.buttonRanking, c.buttonShop, c.buttonPlay, c.buttonMain}) {
    EXPECT_TRUE(seen(b)) << b->name();
    // The ways on leave the balance bar in sight.
    EXPECT_FALSE(overlap(eng::Widget::referenceRectOf(*b), eng::Widget::referenceRectOf(*c.maderaDown))) << b->name();
  }
  EXPECT_TRUE(seen(c.maderaDown));
  screenshot("results_after_the_gift.png");

  // The main menu from the results: the menu over the cannon, nothing of the flight with it.
  tap("ButtonMain");
  ASSERT_TRUE(shown(c.panelMain));
  for (const char* readout : {"TextDistancia", "EnergyBar", "TextSpeed", "MaderaDown"}) {
    EXPECT_FALSE(seen(engine().find(readout))) << readout;
  }
  EXPECT_NEAR(camera.transform().position().x, atTheCannon.x, 0.01f);
  screenshot("main_menu_after_a_flight.png");
}

// Quick clicks on "Again", or a Space pressed just after, are not the next game's taps: they
// were made before its cannon was on the screen.
TEST_F(GameSceneResults, PlayingAgainTakesNoPressMadeBeforeTheNewGameShows) {
  restartWith([](EstadoJuego& e) { e.firstTimePresent = true; });
  playOneGame();
  const std::uint64_t finished = ctrl().gameObject().id();
  tap("ButtonPlay"); // the next frame loads the new game
  eng::Input& in = engine().input();
  in.pointerDown(kOpenSky); // a second click, and Space as the window sends it, held on
  in.pointerUp(kOpenSky);
  in.pointerDown(kOpenSky);
  in.keyDown(eng::Key::Space);
  engine().stepFrames(1);
  ASSERT_NE(ctrl().gameObject().id(), finished) << "the new game has not loaded";
  GameCtrl& next = ctrl();
  engine().stepFrames(3);
  in.pointerUp(kOpenSky);
  in.keyUp(eng::Key::Space);
  engine().stepFrames(3);
  EXPECT_FALSE(next.anguloFijado);
  EXPECT_FALSE(next.powerFijado);
  // A tap on the cannon now on the screen fixes the angle.
  tapAt(kOpenSky);
  EXPECT_TRUE(next.anguloFijado);
  EXPECT_FALSE(next.powerFijado);
}

} // namespace
} // namespace game::scenes_test
