/*
 * Checks the chicken's how-to panels: which language's panel is shown, that the game stands still
 * meanwhile, and what closing one leaves behind in memory and in the save. The fixture gives the
 * chicken a backdrop and a pair of panels per guide. The case table names the flag, the panels and
 * the closing call through pointers, so one test body serves all four guides. Showing has to come
 * before closing, because it sets the pause that closing lifts.
 */
#include <string>

#include "ChickenScene.h"

namespace game::chicken_test {
namespace {

struct GuideCase {
  const char* name;
  void (*close)(CtrlChicken&);
  bool EstadoJuego::*flag;
  // The value closing must leave in the flag. The test starts from its opposite, so a flag that is
  // not written fails.
  bool written;
  eng::GameObject* CtrlChicken::*es;
  eng::GameObject* CtrlChicken::*en;
};

class GuideTest : public ChickenScene, public ::testing::WithParamInterface<GuideCase> {
protected:
  GuideTest() {
    engine.build([&] {
      chicken->baseGuide = &engine.createObject("BaseGuide");
      chicken->howToDriveEs = &engine.createObject("HowToDriveEs");
      chicken->howToDriveEN = &engine.createObject("HowToDriveEN");
      chicken->howToFlyEs = &engine.createObject("HowToFlyEs");
      chicken->howToFlyEN = &engine.createObject("HowToFlyEN");
      chicken->howToArmaXEs = &engine.createObject("HowToArmaXEs");
      chicken->howToArmaXEN = &engine.createObject("HowToArmaXEN");
      chicken->howToFinalAtack = &engine.createObject("HowToFinalAtack");
      chicken->howToFinalAtackEn = &engine.createObject("HowToFinalAtackEn");
    });
  }
};

// Closing writes the flag, saves it, hides both languages' panels and the backdrop and lets
// the game run again.
TEST_P(GuideTest, ClosingWritesAndSavesTheFlagHidesThePanelsAndResumes) {
  const GuideCase& c = GetParam();
  store->*c.flag = !c.written;
  CtrlChickenProbe::muestraGuia(*chicken, chicken->*c.es, chicken->*c.en);
  (chicken->*c.en)->setActive(true); // both shown, so that both must be hidden
  // Without a pause here, the check for 1 after closing would pass for nothing.
  ASSERT_EQ(engine.time().timeScale, 0.f);

  c.close(*chicken);
  EXPECT_EQ(store->*c.flag, c.written);
  EXPECT_FALSE((chicken->*c.es)->activeSelf());
  EXPECT_FALSE((chicken->*c.en)->activeSelf());
  EXPECT_FALSE(chicken->baseGuide->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 1.f);

  // Spoils the value in memory without saving it, so c.written can come back only from what
  // closing stored.
  store->*c.flag = !c.written;
  store->Cargar(); // what the file says
  EXPECT_EQ(store->*c.flag, c.written) << "saved at once";
}

INSTANTIATE_TEST_SUITE_P(
    Guides, GuideTest,
    ::testing::Values(GuideCase{"drive", [](CtrlChicken& c) { c.finHowToDrive(); }, &EstadoJuego::firstTimeVan, false,
                                &CtrlChicken::howToDriveEs, &CtrlChicken::howToDriveEN},
                      GuideCase{"fly", [](CtrlChicken& c) { c.finHowToFly(); }, &EstadoJuego::firstTimePlane, false,
                                &CtrlChicken::howToFlyEs, &CtrlChicken::howToFlyEN},
                      GuideCase{"armaX", [](CtrlChicken& c) { c.finHowToArmaX(); }, &EstadoJuego::firstTimeArmaX, false,
                                &CtrlChicken::howToArmaXEs, &CtrlChicken::howToArmaXEN},
                      // The final attack's flag counts the other way: true once seen.
                      GuideCase{"finalAtack", [](CtrlChicken& c) { c.finHowToFinalAtack(); },
                                &EstadoJuego::firstTimeFinalAtack, true, &CtrlChicken::howToFinalAtack,
                                &CtrlChicken::howToFinalAtackEn}),
    [](const auto& p) { return std::string(p.param.name); });

// A plain TEST_F on a parameterized fixture: GetParam() has no value here and must not be called.
TEST_F(GuideTest, ShowingPicksThePlayersLanguageAndPausesTheGame) {
  // 0 selects Spanish and 1 English; 7 shows that another code falls back to English.
  for (const std::int32_t language : {0, 1, 7}) {
    chicken->howToFlyEs->setActive(false);
    chicken->howToFlyEN->setActive(false);
    chicken->baseGuide->setActive(false);
    store->languageDetected = language;
    CtrlChickenProbe::muestraGuia(*chicken, chicken->howToFlyEs, chicken->howToFlyEN);
    EXPECT_EQ(chicken->howToFlyEs->activeSelf(), language == 0) << language;
    EXPECT_EQ(chicken->howToFlyEN->activeSelf(), language != 0) << language;
    EXPECT_TRUE(chicken->baseGuide->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 0.f);

    // The paused game does not step the chicken.
    rigid->setVelocity({40.f, 0.f});
    engine.stepFrames(5);
    EXPECT_FLOAT_EQ(rigid->velocity().x, 40.f);
    // Lifts the pause before the next language, whose check for 0 would otherwise pass on this
    // round's leftover.
    chicken->finHowToFly();
  }
}

} // namespace
} // namespace game::chicken_test
