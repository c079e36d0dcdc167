/*
 * Checks that the loading panel writes its heading and a randomly drawn tip each time it is
 * activated, in the language held by the run's saved state. StoreOnLocale supplies an engine for a
 * given locale, and LoadingPanel builds a hidden panel on it, wired to two labels. Calling show()
 * makes the controller draw pointerTip and fill both texts, which the tests compare with the
 * static tip tables. The index test instead sets pointerTip by hand and calls the two rotate
 * methods directly, passing by the draw.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StoreOnLocale.h"
#include "engine/ui/Text.h"
#include "game/services/CtrlLoadingPanel.h"

namespace game {
namespace {

// The loading panel with its two labels, hidden as the game scene keeps it until a load.
struct LoadingPanel {
  eng::GameObject* panel = nullptr;
  eng::Text* loading = nullptr;
  eng::Text* tip = nullptr;
  CtrlLoadingPanel* ctrl = nullptr;

  // The labels are wired and the panel switched off within the same build, so the texts stay empty
  // until the first show().
  explicit LoadingPanel(eng::Engine& engine) {
    engine.build([&] {
      panel = &engine.createObject("panelLoading");
      loading = &engine.createObject("loadingText", panel).addComponent<eng::Text>();
      tip = &engine.createObject("tipText", panel).addComponent<eng::Text>();
      ctrl = &panel->addComponent<CtrlLoadingPanel>();
      ctrl->loadingText = loading;
      ctrl->tipText = tip;
      panel->setActive(false);
    });
  }
  // Switching off first makes the activation a real change even when the panel is already visible,
  // so every call counts as a new showing.
  void show() {
    panel->setActive(false);
    panel->setActive(true);
  }
};

TEST(CtrlLoadingPanelTest, ShowsLoadingAndATipInThePlayersLanguage) {
  struct Case {
    const char* locale;
    const char* loading;
    const std::array<std::string_view, CtrlLoadingPanel::kTipCount>* tips;
  };
  // Only the Spanish locale expects Spanish; Italian and Japanese stand for the other languages,
  // which fall back to English.
  const Case cases[] = {
      {"es_ES.UTF-8", "Cargando...", &CtrlLoadingPanel::tipsEs},
      {"en_US.UTF-8", "Loading...", &CtrlLoadingPanel::tipsEn},
      {"it_IT.UTF-8", "Loading...", &CtrlLoadingPanel::tipsEn},
      {"ja_JP.UTF-8", "Loading...", &CtrlLoadingPanel::tipsEn},
  };
  for (const Case& c : cases) {
    StoreOnLocale run(c.locale);
    LoadingPanel p(*run.engine);
    EXPECT_EQ(p.tip->text, "") << "nothing is drawn while the panel is hidden";
    p.show();
    EXPECT_EQ(p.loading->text, c.loading) << c.locale;
    // These two stop the test on a bad index, because the lookup below would otherwise read
    // outside the array.
    ASSERT_GE(p.ctrl->pointerTip, 0);
    ASSERT_LT(p.ctrl->pointerTip, 12);
    EXPECT_EQ(p.tip->text, (*c.tips)[static_cast<std::size_t>(p.ctrl->pointerTip)]) << c.locale;
  }
}

TEST(CtrlLoadingPanelTest, TipsAreTheGamesOwnTextsWithTheSameIndexInBothLanguages) {
  EXPECT_EQ(CtrlLoadingPanel::tipsEs[0],
            "Mejora tu velocidad máxima para aprovechar \n toda la potencia de tu cañón...");
  EXPECT_EQ(CtrlLoadingPanel::tipsEn[0], "Upgrade your speed limit to harness \n the full power of your cannon...");
  EXPECT_EQ(CtrlLoadingPanel::tipsEs[4], "¿Atascado con una misión? \n Puedes completarla viendo un anuncio...");
  EXPECT_EQ(CtrlLoadingPanel::tipsEn[4], "Stuck on a mission? \n You can complete it by viewing an ad...");
  EXPECT_EQ(
      CtrlLoadingPanel::tipsEs[11],
      "Cuánto mayor sea la velocidad máxima \n de un vehículo, mayor será \n la potencia de lanzamiento final...");
  EXPECT_EQ(CtrlLoadingPanel::tipsEn[11],
            "The higher speed limit \n of a vehicle, the higher \n final launch power...");
  // Tip 9 is the one with three lines in both languages.
  for (const auto* tips : {&CtrlLoadingPanel::tipsEs, &CtrlLoadingPanel::tipsEn}) {
    EXPECT_EQ(std::count((*tips)[9].begin(), (*tips)[9].end(), '\n'), 2);
    // A set drops duplicates, so a size of 12 means no tip is repeated within a language.
    EXPECT_EQ(std::set<std::string_view>(tips->begin(), tips->end()).size(), 12u) << "twelve different tips";
  }
}

TEST(CtrlLoadingPanelTest, EachShowingDrawsATipAfreshAndRepeatsAreAllowed) {
  StoreOnLocale run("en_GB.UTF-8");
  LoadingPanel p(*run.engine);
  std::vector<int> drawn;
  // 240 draws over 12 tips give about 20 of each, so the limits of 6 to 39 below leave wide room
  // for chance.
  for (int i = 0; i < 240; ++i) {
    p.show();
    drawn.push_back(p.ctrl->pointerTip);
    ASSERT_EQ(p.tip->text, CtrlLoadingPanel::tipsEn[static_cast<std::size_t>(p.ctrl->pointerTip)]);
  }
  std::vector<int> counts(12, 0);
  int repeats = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_GE(drawn[i], 0);
    ASSERT_LT(drawn[i], 12);
    ++counts[static_cast<std::size_t>(drawn[i])];
    // The first draw has no predecessor, hence the i > 0 test. An even draw repeats about 239 /
    // 12, or 20 times; a draw that avoided the previous tip would give 0 and fail below.
    repeats += i > 0 && drawn[i] == drawn[i - 1] ? 1 : 0;
  }
  for (int tip = 0; tip < 12; ++tip) {
    EXPECT_GT(counts[static_cast<std::size_t>(tip)], 5) << "tip " << tip << " comes up about one time in twelve";
    EXPECT_LT(counts[static_cast<std::size_t>(tip)], 40) << "tip " << tip;
  }
  EXPECT_GT(repeats, 0) << "the same tip may come twice in a row";
  EXPECT_LT(repeats, 60) << "but not as a rule";
}

TEST(CtrlLoadingPanelTest, AnIndexOutsideTheTipsLeavesTheText) {
  StoreOnLocale run("es_ES.UTF-8");
  LoadingPanel p(*run.engine);
  p.show();
  // -1 and 12 lie just outside the valid 0 to 11, and the two extremes would show up any
  // arithmetic on the index that overflows or wraps.
  for (std::int32_t index : {-1, 12, 100, INT32_MIN, INT32_MAX}) {
    p.tip->text = "sin cambios";
    p.ctrl->pointerTip = index;
    p.ctrl->rotateTip();
    EXPECT_EQ(p.tip->text, "sin cambios") << index;
    p.ctrl->rotateTipEn();
    EXPECT_EQ(p.tip->text, "sin cambios") << index;
  }
  for (std::int32_t index : {0, 11}) {
    // The first and last valid indices. Each method writes its own language whatever the locale,
    // as rotateTipEn() gives English in this Spanish run.
    p.ctrl->pointerTip = index;
    p.ctrl->rotateTip();
    EXPECT_EQ(p.tip->text, CtrlLoadingPanel::tipsEs[static_cast<std::size_t>(index)]);
    p.ctrl->rotateTipEn();
    EXPECT_EQ(p.tip->text, CtrlLoadingPanel::tipsEn[static_cast<std::size_t>(index)]);
  }
}

TEST(CtrlLoadingPanelTest, ALanguageChangeIsSeenAtTheNextShowing) {
  // Texts made in code choose where they are shown: the panel reads the language every time.
  StoreOnLocale run("en_US.UTF-8");
  LoadingPanel p(*run.engine);
  p.show();
  EXPECT_EQ(p.loading->text, "Loading...");
  // 0 selects Spanish. The value changes under a panel that already exists, so a language
  // remembered from the first showing would fail here.
  run.estado->languageDetected = 0;
  p.show();
  EXPECT_EQ(p.loading->text, "Cargando...");
  EXPECT_EQ(p.tip->text, CtrlLoadingPanel::tipsEs[static_cast<std::size_t>(p.ctrl->pointerTip)]);
}

} // namespace
} // namespace game
