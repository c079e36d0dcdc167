// The final area in the real "GameScene": the world's end takes the flight, weapon X carries the
// chicken to the reactor, the eggs wear the reactor down, and the victory ends in the chest,
// the prizes and a new game.
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/chicken/EnemyAlienFinal.h"
#include "game/persistence/SaveSet.h"
#include "game/services/Analytics.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

constexpr eng::Color kRed{255, 0, 0, 255};

class GameSceneFinal : public GameSceneRun {
protected:
  // The player's save before the game starts; the guides of the final area already seen.
  void prepare(const std::vector<std::string>& fields) {
    std::vector<std::string> all{"firstTimeShow=false", "firstTimeArmaX=false", "firstTimeFinalAtack=true"};
    all.insert(all.end(), fields.begin(), fields.end());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(saveSet(dir.path(), all, out, err), 0) << err.str();
  }

  // The chicken carried in flight to just before the final area, as a flight that got there.
  void carryToTheEnd(eng::Vec2 at = {11885.f, 6.f}, eng::Vec2 velocity = {15.f, 0.f}) {
    eng::GameObject& blocks = object("Bloques");
    for (eng::GameObject* b : blocks.children()) {
      b->setActive(b->name() == "LaboratorioFin");
    }
    ctrl().chicken->transform().setPosition(at);
    ctrl().chickenRigid->setVelocity(velocity);
    engine().stepFrames(1);
  }

  // Flown to the weapon and ridden to the shooting position, the controls left alone.
  void rideToTheReactor() {
    carryToTheEnd();
    ASSERT_TRUE(stepUntil([&] { return chicken().armaXActiva; }, 600)) << "weapon X never started";
    ASSERT_TRUE(stepUntil([&] { return ctrl().finalReached; }, 60 * 40)) << "the reactor was never reached";
    engine().stepFrames(2);
  }

  eng::GameObject& startButton() { return must(ctrl().panelFinalShot->child(2), "the start button"); }
  float power() { return ctrl().reactorLifeBar->value(); }
  // The final area's block made, as the flight that first shows it makes it.
  void makeTheFinalArea() { must(object("Bloques").findChild("LaboratorioFin"), "the final area").makeContents(); }
  bool coreBroken(std::size_t k) {
    const eng::GameObject* core = ctrl().nucleosReactor.at(k);
    return !childShown(core, 0) && childShown(core, 1);
  }
  void pressStart() { tap("ButtonStart"); }
};

TEST_F(GameSceneFinal, TheWorldsEndTakesTheFlightToWeaponXWhichCarriesTheChickenToTheReactor) {
  prepare({});
  fly();
  CtrlChicken& c = chicken();
  carryToTheEnd();
  ASSERT_TRUE(stepUntil([&] { return c.gettingArmaX; }, 120)) << "the final area did not take the chicken";
  EXPECT_TRUE(c.specialEvent);
  EXPECT_FALSE(shown(ctrl().buttonAlas));
  EXPECT_FALSE(shown(&c.textSpeed->gameObject())) << "no speed readout from the final area on";

  ASSERT_TRUE(stepUntil([&] { return c.armaX->parent() == c.chicken; }, 120)) << "weapon X was never taken";
  EXPECT_FALSE(c.armaXActiva) << "it starts up for a second first";
  ASSERT_TRUE(stepUntil([&] { return c.armaXActiva; }, 80));
  EXPECT_TRUE(shown(c.buttonArmaX));
  EXPECT_TRUE(childShown(c.armaX, 1));

  // Riding: the horizontal speed is 12 whatever the forces; the climb lifts the chicken.
  // (The cap sets 12 before the step; the step's own push of (10, 0) adds a fifth.)
  engine().stepSeconds(0.5f);
  EXPECT_NEAR(ctrl().chickenRigid->velocity().x, 12.f, 0.25f);
  const eng::Vec2 before = ctrl().chicken->transform().position();
  engine().input().keyDown(eng::Key::Up);
  engine().stepSeconds(1.f);
  const eng::Vec2 after = ctrl().chicken->transform().position();
  EXPECT_GT(after.y, before.y + 1.f);
  EXPECT_NEAR(after.x - before.x, 12.f, 0.4f) << "a second of climbing covers 12 m";
  EXPECT_NEAR(ctrl().chickenRigid->velocity().x, 12.f, 0.25f);
  engine().input().keyUp(eng::Key::Up);
  // The flame is held with its key, and let go with it.
  engine().input().keyDown(eng::Key::Right);
  engine().stepFrames(2);
  EXPECT_TRUE(shown(c.fuegoArmaX));
  engine().input().keyUp(eng::Key::Right);
  engine().stepFrames(2);
  EXPECT_FALSE(shown(c.fuegoArmaX));

  ASSERT_TRUE(stepUntil([&] { return c.finalShooting; }, 60 * 40)) << "the weapon never stopped";
  EXPECT_FALSE(shown(c.buttonArmaX));
  EXPECT_FALSE(shown(c.fuegoArmaX));
  ASSERT_TRUE(stepUntil([&] { return ctrl().finalReached; }, 600));
  EXPECT_FALSE(c.finalShooting);
  EXPECT_FALSE(c.armaXActiva);
  EXPECT_TRUE(shown(ctrl().panelFinalShot));
  EXPECT_TRUE(shown(&ctrl().reactorLifeBar->gameObject()));
  EXPECT_EQ(ctrl().municionHuevos->text, "Munición: <size=25>0</size>");
  EXPECT_EQ(ctrl().reactorLifeAmount->text, "Power: 50000/50000");
  // The camera opens out over the reactor, and the flight waits for the player.
  const float size = ctrl().myVirtualCam->orthographicSize;
  engine().stepSeconds(2.f);
  EXPECT_GT(ctrl().myVirtualCam->orthographicSize, size);
  EXPECT_FALSE(ctrl().gameEnded);
}

TEST_F(GameSceneFinal, TheFinalAreaEndsAVanAtOnceWithItsSequences) {
  prepare({});
  fly();
  CtrlChicken& c = chicken();
  c.startSequence("cuentaIceCream", c.cuentaIceCream());
  engine().stepSeconds(0.2f);
  ASSERT_TRUE(c.iceCreamActivo);
  carryToTheEnd({11895.f, 1.5f}, {10.f, 0.f});
  ASSERT_TRUE(stepUntil([&] { return c.gettingArmaX; }, 60));
  EXPECT_FALSE(c.iceCreamActivo);
  EXPECT_FALSE(shown(c.iceCreamVan));
  EXPECT_FALSE(c.isSequenceRunning("cuentaIceCream"));
  EXPECT_FALSE(shown(&c.gasBar->gameObject()));
}

TEST_F(GameSceneFinal, WithNoEggsStartEndsTheAttemptAtOnceAndTheReactorIsUnchanged) {
  prepare({"huevosActual=0", "reactorLifeStatus=31234"});
  fly();
  rideToTheReactor();
  pressStart();
  engine().stepFrames(2);
  EXPECT_EQ(ctrl().armaReady1->text, "SIN MUNICIÓN");
  EXPECT_FLOAT_EQ(power(), 31234.f);
  EXPECT_FLOAT_EQ(estado().reactorLifeStatus, 31234.f);
  EXPECT_EQ(engine().service<Analytics>().count("Reactor final sin municion"), 1);
  EXPECT_FALSE(ctrl().gameEnded);
  engine().stepSeconds(3.2f);
  EXPECT_FALSE(shown(ctrl().panelFinalShot));
  ASSERT_TRUE(stepUntil([&] { return ctrl().gameEnded; }, 240)) << "the flight did not end";
}

TEST_F(GameSceneFinal, TwentyFiveEggsFireVolleysOfTenTenAndFiveAndLeaveTheRest) {
  prepare({"huevosActual=25", "reactorLifeStatus=50000"});
  fly();
  rideToTheReactor();
  // A volley per frame: the eggs seen after each frame are 15, 5 and 0.
  std::vector<std::int32_t> seen{ctrl().huevosActual};
  const eng::Vec2 at = eng::Widget::referenceRectOf(startButton()).center();
  engine().input().pointerDown(at);
  for (int i = 0; i < 6; ++i) {
    engine().stepFrames(1);
    engine().input().pointerUp(at);
    if (ctrl().huevosActual != seen.back()) {
      seen.push_back(ctrl().huevosActual);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::int32_t>{25, 15, 5, 0}));
  EXPECT_FLOAT_EQ(power(), 49975.f);
  EXPECT_FLOAT_EQ(estado().reactorLifeStatus, 49975.f);
  EXPECT_EQ(estado().huevosActual, 0);
  EXPECT_EQ(ctrl().armaReady2->text, "SIN MUNICIÓN");
  EXPECT_EQ(ctrl().municionHuevos->text, "Munición: <size=25>0</size>");
  EXPECT_EQ(ctrl().reactorLifeAmount->text, "Power: 49975/50000");
  EXPECT_FALSE(startButton().activeSelf());
  ASSERT_TRUE(stepUntil([&] { return ctrl().gameEnded; }, 60 * 6));
}

TEST_F(GameSceneFinal, AVolleyEndingExactlyOnAThresholdFlashesNoCore) {
  prepare({"huevosActual=20", "reactorLifeStatus=40010"});
  fly();
  rideToTheReactor();
  EXPECT_FALSE(coreBroken(0));
  engine().input().pointerDown(eng::Widget::referenceRectOf(startButton()).center());
  engine().stepFrames(1);
  engine().input().pointerUp(eng::Widget::referenceRectOf(startButton()).center());
  ASSERT_TRUE(stepUntil([&] { return power() == 40000.f; }, 10));
  // 40000 lies in no band: core 0 neither flashes nor breaks.
  const auto& core0 = must(must(ctrl().nucleosReactor[0]->child(0)).getComponent<eng::SpriteRenderer>());
  EXPECT_FALSE(core0.color == kRed);
  EXPECT_FALSE(coreBroken(0));
  ASSERT_TRUE(stepUntil([&] { return ctrl().huevosActual == 0; }, 10));
  EXPECT_FLOAT_EQ(power(), 39990.f);
}

TEST_F(GameSceneFinal, MoreEggsThanPowerStopAtZeroAndTheRestStayInTheBalance) {
  prepare({"huevosActual=40", "reactorLifeStatus=15"});
  fly();
  rideToTheReactor();
  pressStart();
  ASSERT_TRUE(stepUntil([&] { return power() == 0.f; }, 10));
  engine().stepFrames(1);
  EXPECT_EQ(ctrl().huevosActual, 25);
  EXPECT_EQ(ctrl().armaReady2->text, "DESTRUIDO");
  // Saved once the reactor has blown up, before the fireworks.
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().fireWorks); }, 60 * 4));
  EXPECT_EQ(estado().huevosActual, 25);
  EXPECT_FLOAT_EQ(estado().reactorLifeStatus, 0.f);
  EXPECT_TRUE(coreBroken(4));
  EXPECT_EQ(engine().service<Analytics>().count("Reactor final destruido"), 1);
}

// A reactor already down (a victory left before its new game) takes no more eggs.
TEST_F(GameSceneFinal, AReactorAlreadyDownTakesNoEggs) {
  prepare({"huevosActual=10", "reactorLifeStatus=0"});
  fly();
  rideToTheReactor();
  pressStart();
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().fireWorks); }, 60 * 4));
  EXPECT_EQ(estado().huevosActual, 10);
  EXPECT_EQ(ctrl().armaReady2->text, "DESTRUIDO");
}

// Should a chicken ever slip through the ground, its flight still ends.
TEST_F(GameSceneFinal, AChickenUnderTheWorldEndsItsFlight) {
  prepare({});
  fly();
  ctrl().chicken->transform().setPosition({500.f, -60.f});
  ctrl().chickenRigid->setVelocity({0.f, -20.f});
  ASSERT_TRUE(stepUntil([&] { return ctrl().gameEnded; }, 60 * 4)) << "the flight did not end";
}

struct StoredPower {
  float power;
  std::array<bool, 5> broken;
};

class GameSceneReactorAtStart : public GameSceneFinal, public ::testing::WithParamInterface<StoredPower> {};

TEST_P(GameSceneReactorAtStart, TheStoredPowerBreaksTheCoresOfItsBands) {
  prepare({"reactorLifeStatus=" + std::to_string(GetParam().power)});
  start();
  makeTheFinalArea();
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(coreBroken(k), GetParam().broken[k]) << "core " << k << " at " << GetParam().power;
  }
  EXPECT_FLOAT_EQ(power(), GetParam().power);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, GameSceneReactorAtStart,
                         ::testing::Values(StoredPower{50000.f, {false, false, false, false, false}},
                                           StoredPower{40001.f, {false, false, false, false, false}},
                                           StoredPower{40000.f, {true, false, false, false, false}},
                                           StoredPower{20000.f, {true, true, true, false, false}},
                                           StoredPower{0.f, {true, true, true, true, false}}));

TEST_F(GameSceneFinal, TheVictoryEndsInAChestOfEightTapsEightPrizesWorth20000OnceAndANewGameAtFullPower) {
  prepare({"huevosActual=30", "reactorLifeStatus=12", "coinsActual=1000"});
  fly();
  rideToTheReactor();
  pressStart();
  ASSERT_TRUE(stepUntil([&] { return power() == 0.f; }, 10));
  // The blasts, then 20 s of fireworks to the ending song, then the chest.
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().fireWorks); }, 60 * 4));
  EXPECT_EQ(sound().bgmInGame, ctrl().endingSong);
  for (const eng::GameObject* cell : ctrl().celdasPollitos) {
    EXPECT_FALSE(childShown(cell, 2)) << "the chicks are free";
  }
  EXPECT_FALSE(shown(ctrl().cintaMecanica));
  // The aliens blew up with the reactor and fire no more.
  ASSERT_GT(ctrl().enemyAliens->childCount(), 0u);
  for (const eng::GameObject* a : ctrl().enemyAliens->children()) {
    const auto& alien = must(a->getComponent<EnemyAlienFinal>());
    EXPECT_FALSE(alien.disparando);
    EXPECT_EQ(must(alien.alienAnim).currentState(), "EnemyAlienStand");
    EXPECT_FALSE(childShown(a, 2)) << "no missile";
  }
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().endingGroup); }, 60 * 21));
  eng::GameObject& ending = *ctrl().endingGroup;
  for (int t = 1; t <= 8; ++t) {
    ASSERT_TRUE(childShown(&ending, 1)) << "tap " << t;
    EXPECT_FALSE(childShown(&ending, 2)) << "no prizes before the eighth tap";
    tap("CofreFinal");
  }
  engine().stepSeconds(0.3f);
  EXPECT_FALSE(childShown(&ending, 1));
  EXPECT_FALSE(childShown(&ending, 0));
  ASSERT_TRUE(childShown(&ending, 2));
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(estado().coinsActual, 1000) << "nothing paid before the eighth prize";
    tap("Premio" + std::to_string(k));
  }
  EXPECT_EQ(estado().coinsActual, 21000);
  ASSERT_TRUE(childShown(&ending, 3));
  EXPECT_TRUE(shown(ctrl().endingTextEn));
  EXPECT_FALSE(shown(ctrl().endingTextEs));

  tap("ButtonNuevaPartida");
  EXPECT_FLOAT_EQ(estado().reactorLifeStatus, 50000.f);
  ASSERT_TRUE(stepUntil([&] { return ctrl().gameEnded; }, 240));
  EXPECT_GE(estado().coinsActual, 21000) << "the prize stays paid through the results";

  // The next game's reactor is whole.
  ctrl().cargaJuego();
  waitForGameScene();
  makeTheFinalArea();
  EXPECT_FLOAT_EQ(power(), 50000.f);
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_FALSE(coreBroken(k));
  }
}

TEST_F(GameSceneFinal, TheFinalAttackGuideShowsOnlyWhileItsFlagIsClear) {
  prepare({"firstTimeFinalAtack=false"});
  fly();
  carryToTheEnd();
  ASSERT_TRUE(stepUntil([&] { return ctrl().finalReached; }, 60 * 40));
  EXPECT_TRUE(shown(chicken().howToFinalAtackEn));
  EXPECT_EQ(engine().time().timeScale, 0.f);
  chicken().finHowToFinalAtack();
  EXPECT_TRUE(estado().firstTimeFinalAtack);
}

} // namespace
} // namespace game::scenes_test
