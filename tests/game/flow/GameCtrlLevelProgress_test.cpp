// The level steps of the results and the level-up chest.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndOfFlightFixture.h"
#include "game/services/Analytics.h"

namespace game::testing {
namespace {

using LevelChest = EndOfFlightFixture;

void click(eng::GameObject& chest) {
  auto* b = chest.getComponent<eng::Button>();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->click());
}

// --- the level steps -------------------------------------------------------------------

struct LevelCase {
  const char* name;
  std::int32_t level;
  std::int32_t done; // metres towards the goal before the flight
  float flight;      // metres flown
  std::int32_t levelAfter;
  std::int32_t doneAfter;
  const char* progressText;
  float barAfter; // the bar keeps the value of the last filling step
  bool chest;
  bool filled; // a filling step ran
};

class LevelProgressTest : public EndOfFlightFixture, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelProgressTest, TheFlightFillsTheBarAndRaisesAtMostOneLevel) {
  const LevelCase& c = GetParam();
  save([&](EstadoJuego& e) {
    e.playerLevel = c.level;
    e.distanceAmountActual = c.done;
    e.coinsActual = 0;
    e.huevosActual = 0;
  });
  makeResultsGame();
  restAt(c.flight);
  bool filled = false;
  for (int i = 0; i < 4000 && !ctrl->buttonMain->activeSelf(); ++i) {
    engine->stepFrames(1);
    filled = filled || ctrl->efectoFillingBar->activeSelf();
  }
  ASSERT_TRUE(ctrl->buttonMain->activeSelf());

  EXPECT_EQ(ctrl->playerLevelActual, c.levelAfter);
  EXPECT_EQ(ctrl->distanceAmountActual, c.doneAfter);
  EXPECT_EQ(ctrl->distanceLevelObjetive->text, c.progressText);
  EXPECT_EQ(ctrl->distanceBar->value(), c.barAfter);
  EXPECT_EQ(ctrl->distanceBar->maxValue(), static_cast<float>(GameCtrl::goalOfLevel(c.levelAfter)));
  EXPECT_EQ(filled, c.filled);
  EXPECT_FALSE(ctrl->efectoFillingBar->activeSelf());

  EXPECT_EQ(ctrl->panelLevelUp->activeSelf(), c.chest);
  EXPECT_EQ(ctrl->leveledUp, c.chest);
  EXPECT_EQ(levelUpEffects, c.chest ? 1 : 0);
  EXPECT_EQ(dance->currentState() == "PollitoLevelUp", c.chest);
  const auto& analytics = engine->service<Analytics>();
  EXPECT_EQ(analytics.count("Sube de Nivel"), c.chest ? 1 : 0);
  if (const Analytics::Event* e = analytics.last("Sube de Nivel")) {
    EXPECT_EQ(e->values.at("Nivel Alcanzado: "), Analytics::Value{std::int64_t{c.levelAfter}});
  }
  // The prizes the chest shows; nothing is paid until it is opened.
  EXPECT_EQ(ctrl->coinsLevelUpPrizeText->text, "500");
  EXPECT_EQ(ctrl->egssLevelUpPrizeText->text, std::to_string(10 * c.levelAfter));
  EXPECT_EQ(estado->huevosActual, 0);

  const DatosAGuardarJuego saved = savedRecord();
  EXPECT_EQ(saved.playerLevel, c.levelAfter);
  EXPECT_EQ(saved.distanceAmountActual, c.doneAfter);
}

INSTANTIATE_TEST_SUITE_P(Flights, LevelProgressTest,
                         ::testing::Values(
                             // 900 + 300 reaches the 1000 of level 1; the 200 over it start level 2.
                             LevelCase{"GoalReached", 1, 900, 300.f, 2, 200, "200/1500m", 200.f, true, true},
                             LevelCase{"GoalNotReached", 1, 100, 250.f, 1, 350, "350/1000m", 350.f, false, true},
                             // More than this level's rest and the whole next goal: one level, the surplus kept whole.
                             LevelCase{"PastTwoGoals", 1, 0, 3000.f, 2, 2000, "2000/1500m", 1500.f, true, true},
                             // ... and the next flight raises the level at once, however short.
                             LevelCase{"SurplusFromBefore", 2, 2000, 5.f, 3, 505, "505/2000m", 500.f, true, true},
                             LevelCase{"LastLevel", 41, 39900, 100.f, 41, 0, "0/40000m", 0.f, true, true},
                             // Under 9 m in all: only the text changes, the bar keeps the value the start gave it.
                             LevelCase{"UnderNineMetres", 1, 3, 4.f, 1, 7, "7/1000m", 3.f, false, false},
                             LevelCase{"ToLevel36", 35, 17900, 100.f, 36, 0, "0/19500m", 0.f, true, true},
                             LevelCase{"ToLevel39", 38, 20400, 100.f, 39, 0, "0/30000m", 0.f, true, true},
                             // A level no table knows has no goal: its metres count, it never rises.
                             LevelCase{"UnknownLevel", 42, 300, 50.f, 42, 350, "350/0m", 0.f, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelChest, ASurplusPastTheNewGoalFillsTheBarOnceAndDoesNotHoldTheResults) {
  save([](EstadoJuego& e) { e.distanceAmountActual = 990; });
  makeResultsGame();
  restAt(20000.f);
  ASSERT_TRUE(stepToTheEndOfTheResults(3000));
  EXPECT_EQ(ctrl->playerLevelActual, 2);
  EXPECT_EQ(ctrl->distanceAmountActual, 19990);
  EXPECT_EQ(ctrl->distanceBar->value(), 1500.f);
  // The total counts up by hundreds (200 frames), the bar by tens to each goal (1 + 150): the
  // 1849 steps of a full bar that would show nothing new are not waited for.
  EXPECT_LT(engine->time().frameCount, 800u);
}

struct SaveEdge {
  const char* name;
  std::int32_t level;
  std::int32_t done;
  std::int32_t coins;
  std::int32_t total;
};

class EditedSaveTest : public EndOfFlightFixture, public ::testing::WithParamInterface<SaveEdge> {};

TEST_P(EditedSaveTest, BalancesAndProgressAtTheEndsOfTheRangeNeitherWrapNorHoldTheResults) {
  const SaveEdge& c = GetParam();
  save([&](EstadoJuego& e) {
    e.playerLevel = c.level;
    e.distanceAmountActual = c.done;
    e.coinsActual = c.coins;
    e.distanciaAcumulada = c.total;
  });
  makeResultsGame();
  restAt(100.f, 25);
  ASSERT_TRUE(stepToTheEndOfTheResults(3000));
  EXPECT_GE(estado->coinsActual, c.coins);
  EXPECT_GE(estado->distanciaAcumulada, c.total);
  EXPECT_GE(estado->playerLevel, c.level);
  EXPECT_GE(ctrl->levelUpEgsPrize, 0); // ten eggs a level, without overflowing
}

INSTANTIATE_TEST_SUITE_P(Saves, EditedSaveTest,
                         ::testing::Values(SaveEdge{"Plain", 1, 0, 0, 0},
                                           SaveEdge{"FullBalances", 1, 0, 2147483647 - 3, 2147483647 - 5},
                                           SaveEdge{"HugeProgress", 1, 2147483647, 0, 0},
                                           SaveEdge{"NegativeProgress", 3, -2147483647 - 1, 0, 0},
                                           SaveEdge{"HighestLevel", 2147483647, 0, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the chest -------------------------------------------------------------------------

struct ChestOrder {
  const char* name;
  std::size_t first;
  std::size_t second;
};

class ChestTest : public EndOfFlightFixture, public ::testing::WithParamInterface<ChestOrder> {
protected:
  // A flight that raises level 1 to 2: the chest panel waits with prizes of 500 and 20.
  void levelUp() {
    save([](EstadoJuego& e) {
      e.playerLevel = 1;
      e.distanceAmountActual = 990;
      e.coinsActual = 1000;
      e.huevosActual = 7;
    });
    makeResultsGame();
    restAt(10.f);
    ASSERT_TRUE(stepToTheEndOfTheResults());
    ASSERT_TRUE(ctrl->panelLevelUp->activeSelf());
  }
  eng::Button& button(std::size_t chest) { return *chests[chest]->getComponent<eng::Button>(); }
};

TEST_P(ChestTest, TheSecondChestPaysOnceASecondAfterItsTapAndThePanelClosesFourSecondsLater) {
  levelUp();
  const eng::Animator* opening = chests[GetParam().first]->getComponent<eng::Animator>();
  ASSERT_NE(opening, nullptr);
  ASSERT_TRUE(button(GetParam().first).click());
  EXPECT_TRUE(opening->enabled()) << "it opens";
  EXPECT_FALSE(button(GetParam().first).click()) << "each chest opens once";
  engine->stepSeconds(1.5f);
  EXPECT_EQ(estado->coinsActual, 1000) << "the first chest pays nothing by itself";
  EXPECT_TRUE(ctrl->panelLevelUp->activeSelf());

  ASSERT_TRUE(button(GetParam().second).click());
  engine->stepSeconds(0.95f);
  EXPECT_EQ(estado->coinsActual, 1000);
  engine->stepSeconds(0.1f);
  EXPECT_EQ(estado->coinsActual, 1500);
  EXPECT_EQ(estado->huevosActual, 27);
  EXPECT_EQ(ctrl->coinsActualText->text, "1500");
  EXPECT_EQ(ctrl->huevosActualText->text, "27");
  EXPECT_EQ(savedRecord().coinsActual, 1500);
  EXPECT_EQ(savedRecord().huevosActual, 27);

  engine->stepSeconds(3.9f);
  EXPECT_TRUE(ctrl->panelLevelUp->activeSelf());
  engine->stepSeconds(0.2f);
  EXPECT_FALSE(ctrl->panelLevelUp->activeSelf());
  EXPECT_EQ(estado->coinsActual, 1500) << "paid once";
  EXPECT_EQ(levelUpEffects, 3) << "one at the bar, one at each chest";
}

INSTANTIATE_TEST_SUITE_P(Orders, ChestTest,
                         ::testing::Values(ChestOrder{"LeftFirst", 0, 1}, ChestOrder{"RightFirst", 1, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelChest, TwoChestsTappedTogetherPayOnceWhenTheSecondHasOpened) {
  save([](EstadoJuego& e) {
    e.distanceAmountActual = 995;
    e.coinsActual = 0;
  });
  makeResultsGame();
  restAt(5.f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  for (eng::GameObject* chest : chests) {
    click(*chest);
  }
  engine->stepSeconds(1.1f);
  EXPECT_EQ(estado->coinsActual, 500);
  engine->stepSeconds(6.f);
  EXPECT_EQ(estado->coinsActual, 500);
  EXPECT_FALSE(ctrl->panelLevelUp->activeSelf());
}

TEST_F(LevelChest, EggsTheSurprisePanelPaidMeanwhileAreKept) {
  save([](EstadoJuego& e) {
    e.distanceAmountActual = 995;
    e.huevosActual = 7;
  });
  makeResultsGame();
  restAt(5.f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  click(*chests[0]);
  estado->huevosActual += 300; // the egg's third chest, beside the level chest
  click(*chests[1]);
  engine->stepSeconds(1.1f);
  EXPECT_EQ(estado->huevosActual, 7 + 300 + 20);
  EXPECT_EQ(savedRecord().huevosActual, 7 + 300 + 20);
}

} // namespace
} // namespace game::testing
