/*
 * Checks what the game shows on creation from the saved level, progress and reactor power, and
 * which world variants it picks. The table-driven display tests write the save first, then make
 * the game and read the texts, bars and children without stepping a frame. The goal table is
 * tested through a static function and needs no scene, while the variants test builds an engine of
 * its own with many sets to judge the spread.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameCtrlFixture.h"

namespace game::testing {
namespace {

// --- goals -----------------------------------------------------------------------------

struct GoalCase {
  std::int32_t level;
  std::int32_t goal;
};

class GoalOfLevelTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(GoalOfLevelTest, EachLevelHasItsGoalInMetres) {
  EXPECT_EQ(GameCtrl::goalOfLevel(GetParam().level), GetParam().goal);
}

// Goals rise by 500 a level up to 35, as in 1000 + 33 * 500 = 17500 for level 34. The levels where
// the step is larger, 36, 39 and 41, are listed with their neighbours.
INSTANTIATE_TEST_SUITE_P(Levels, GoalOfLevelTest,
                         ::testing::Values(GoalCase{1, 1000}, GoalCase{2, 1500}, GoalCase{34, 17500},
                                           GoalCase{35, 18000}, GoalCase{36, 19500}, // not 18500: the step jumps here
                                           GoalCase{37, 20000}, GoalCase{38, 20500}, GoalCase{39, 30000},
                                           GoalCase{40, 30500}, GoalCase{41, 40000},
                                           // outside 1..41 there is no goal
                                           GoalCase{0, 0}, GoalCase{42, 0}, GoalCase{-3, 0}));

// --- level display ---------------------------------------------------------------------

struct LevelDisplayCase {
  const char* language;
  std::int32_t level;
  std::int32_t done;
  const char* levelText;
  const char* progressText; // "" when the progress is left as it was
  float barMax;
};

class LevelDisplayTest : public GameCtrlFixture, public ::testing::WithParamInterface<LevelDisplayCase> {};

TEST_P(LevelDisplayTest, LevelAndProgressAreShownInTheSystemsLanguage) {
  const LevelDisplayCase& c = GetParam();
  // The language and the save must be in place before makeGame, since the texts are checked as
  // creation leaves them.
  engine->platform().setSystemLanguage(c.language);
  save([&](EstadoJuego& e) {
    e.playerLevel = c.level;
    e.distanceAmountActual = c.done;
  });
  // The marker text tells a label that was left alone from one that was overwritten, even with an
  // empty string.
  makeGame([](GameCtrl& g) { g.distanceLevelObjetive->text = "as before"; });
  EXPECT_EQ(ctrl->playerLevelText->text, c.levelText);
  EXPECT_EQ(ctrl->distanceLevelObjetive->text, *c.progressText ? c.progressText : "as before");
  EXPECT_EQ(ctrl->distanceBar->maxValue(), c.barMax);
  // The bar cannot pass its maximum: at level 42 that is 0, so 300 metres done still show as 0.
  EXPECT_EQ(ctrl->distanceBar->value(), std::min(static_cast<float>(c.done), c.barMax));
}

// French has no text of its own here and gets the English one.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelDisplayTest,
    ::testing::Values(LevelDisplayCase{"en", 1, 250, "Level - <size=30>1</size>", "250/1000m", 1000.f},
                      LevelDisplayCase{"es", 1, 250, "Nivel - <size=30>1</size>", "250/1000m", 1000.f},
                      LevelDisplayCase{"fr", 36, 19000, "Level - <size=30>36</size>", "19000/19500m", 19500.f},
                      LevelDisplayCase{"es", 41, 0, "Nivel - <size=30>41</size>", "0/40000m", 40000.f},
                      // a level no table knows keeps the old goal (none yet) and the old text
                      LevelDisplayCase{"en", 42, 300, "Level - <size=30>42</size>", "", 0.f}));

// --- reactor ---------------------------------------------------------------------------

struct ReactorCase {
  float power;
  int broken; // cores shown broken, from core 0
  const char* text;
};

class ReactorStateTest : public GameCtrlFixture, public ::testing::WithParamInterface<ReactorCase> {};

TEST_P(ReactorStateTest, CoresBreakOneByOneEveryTenThousand) {
  const ReactorCase& c = GetParam();
  save([&](EstadoJuego& e) { e.reactorLifeStatus = c.power; });
  std::vector<eng::GameObject*> cores;
  makeGame([&](GameCtrl& g) {
    eng::GameObject& bar = object("ReactorLifeBar", nullptr, false);
    g.reactorLifeBar = &bar.addComponent<eng::Slider>();
    g.reactorLifeBar->setMaxValue(50000.f);
    g.reactorLifeAmount = text("ReactorLifeAmount");
    for (int k = 0; k < 5; ++k) {
      eng::GameObject& core = object("Nucleo" + std::to_string(k));
      // The order of creation matters: child 0 is the intact look and child 1 the broken one, and
      // the checks below read them by position.
      object("Intact", &core, true);
      object("Broken", &core, false);
      cores.push_back(&core);
    }
    g.nucleosReactor = cores;
  });
  for (int k = 0; k < 5; ++k) {
    const bool broken = k < c.broken;
    EXPECT_EQ(childShown(*cores[static_cast<std::size_t>(k)], 0), !broken) << "core " << k;
    EXPECT_EQ(childShown(*cores[static_cast<std::size_t>(k)], 1), broken) << "core " << k;
  }
  EXPECT_EQ(ctrl->reactorLifeAmount->text, c.text);
}

// Cores 0 to 3 break at 40000, 30000, 20000 and 10000, each threshold included. 25000 has passed
// the first two, so two are broken. The text keeps a fraction such as 9999.5 but adds no decimals
// to whole values.
INSTANTIATE_TEST_SUITE_P(Powers, ReactorStateTest,
                         ::testing::Values(ReactorCase{50000.f, 0, "Power: 50000/50000"},
                                           ReactorCase{40001.f, 0, "Power: 40001/50000"},
                                           ReactorCase{40000.f, 1, "Power: 40000/50000"}, // at the threshold
                                           ReactorCase{25000.f, 2, "Power: 25000/50000"},
                                           ReactorCase{9999.5f, 4, "Power: 9999.5/50000"},
                                           // the last core only breaks in the shooting itself
                                           ReactorCase{0.f, 4, "Power: 0/50000"}));

// --- world variants --------------------------------------------------------------------

TEST(WorldVariants, EachSetShowsExactlyOneOfItsTwoVariantsAboutHalfTheTime) {
  eng::log::setQuiet(true);
  eng::Engine engine(7);
  std::vector<eng::GameObject*> sets;
  engine.build([&] {
    auto& g = engine.createObject("GameCtrl").addComponent<GameCtrl>();
    for (int i = 0; i < 200; ++i) {
      eng::GameObject& set = engine.createObject("Conjunto" + std::to_string(i));
      // Both variants start hidden, so whichever is visible later was shown by the game.
      engine.createObject("A", &set).setActive(false);
      engine.createObject("B", &set).setActive(false);
      sets.push_back(&set);
    }
    g.conjuntos = sets;
  });
  engine.stepFrames(2);
  int firsts = 0;
  for (eng::GameObject* set : sets) {
    // Two unequal flags mean exactly one variant is shown; both or neither would fail.
    ASSERT_NE(childShown(*set, 0), childShown(*set, 1)) << set->name();
    firsts += childShown(*set, 0) ? 1 : 0;
  }
  // An even choice over 200 sets gives about 100 with a standard deviation near 7, so these bounds
  // lie more than four deviations away. Picking the same variant every time would give 0 or 200
  // and fail.
  EXPECT_GT(firsts, 70);
  EXPECT_LT(firsts, 130);
}

} // namespace
} // namespace game::testing
