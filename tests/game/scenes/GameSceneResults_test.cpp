// Whole games of the real "GameScene", played by taps from the cannon to the results.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/Metres.h"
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

  // Aims, fires at full power and waits for the chicken to come to rest and the results to
  // reveal their last button, as a player watching the screen would.
  void playOneGame() {
    if (shown(ctrl().panelMain)) {
      toTheCannon(); // playing again goes straight to the cannon
    }
    engine().stepSeconds(0.6f);
    tapAt(kOpenSky);
    firePerfectShot();
    GameCtrl& c = ctrl();
    ASSERT_TRUE(stepUntil([&] { return c.jugando; }, 60));
    ASSERT_TRUE(stepUntil([&] { return c.gameEnded; }, 60 * 60)) << "the chicken never came to rest";
    ASSERT_TRUE(stepUntil([&] { return shown(c.buttonMain); }, 60 * 60));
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

} // namespace
} // namespace game::scenes_test
