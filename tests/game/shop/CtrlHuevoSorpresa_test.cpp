// The surprise egg's prize panel, as the real "GameScene" builds it: taps on the egg, its burst,
// the three chests and what they pay; and the draw of its prizes.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/services/Analytics.h"
#include "game/shop/CtrlHuevoSorpresa.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

// Drives the surprise egg's panel inside a running game scene and checks its taps, chests, payment
// and prize draw. The scene tests share a fixture that saves a known balance, records the hub's
// posts and then shows the panel, so each one starts from a full tap counter. They follow the
// player's path: eight taps burst the egg, the burst shows the chests, and the third chest opened
// pays. Results are read both from the state in memory and from the save file decoded again. The
// last test needs no scene and samples the draw on a bare engine.
class EggPanel : public GameSceneRun {
protected:
  // The panel opened over the cannon, as the results open it, with this many eggs saved.
  void openWith(std::int32_t eggs) {
    // The order matters: the balance is set and saved before the panel is activated, so both the
    // panel and the file start from `eggs`, and the listener is in place before the panel can post
    // anything.
    start();
    toTheCannon();
    estado().huevosActual = eggs;
    estado().Guardar();
    engine().hub().setPostListener([this](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
    ctrl().panelHuevoSorpresa->setActive(true);
    engine().stepFrames(1);
  }

  CtrlHuevoSorpresa& egg() { return must(object("Huevo").getComponent<CtrlHuevoSorpresa>(), "the egg"); }
  eng::Vec2 eggCentre() { return eng::Widget::referenceRectOf(object("Huevo")).center(); }
  void tapEgg(int times) {
    for (int i = 0; i < times; ++i) {
      tapAt(eggCentre());
    }
  }
  // Taps it open and waits for the burst to show the chests.
  void burst() {
    // Eight is the full count; with fewer taps the chests stay hidden and the assertion below
    // fails. That assertion leaves only this helper, so the calling test still runs on.
    tapEgg(8);
    engine().stepSeconds(0.5f);
    ASSERT_TRUE(shown(egg().grupoCofres));
  }

  [[nodiscard]] int postsOf(std::string_view name) const {
    return static_cast<int>(std::count(posts.begin(), posts.end(), name));
  }
  // Counts live, active objects by exact name, so an effect that has been destroyed or hidden no
  // longer adds to the number.
  int effects(std::string_view name) {
    return static_cast<int>(std::ranges::count_if(
        engine().objects(), [&](const auto& o) { return o->name() == name && o->activeInHierarchy(); }));
  }

  DatosAGuardarJuego savedRecord() {
    // Decodes the bytes on disk, not the state in memory, so it shows what was really saved. A
    // failed decode is reported and yields a default record, because a function that returns a
    // value cannot use ASSERT.
    auto decoded = SaveRecordCodec<DatosAGuardarJuego>::decode(TempDir::bytesOf(dir.file("datos.dat")));
    EXPECT_TRUE(decoded.record) << decoded.error;
    return decoded.record.value_or(DatosAGuardarJuego{});
  }

  std::vector<std::string> posts;
};

TEST_F(EggPanel, TheEighthTapBurstsTheEggAndNoNinthRegisters) {
  openWith(10);
  CtrlHuevoSorpresa& c = egg();
  ASSERT_EQ(c.huevoAnim, object("Huevo").getComponent<eng::Animator>());
  tapEgg(7);
  // The counter runs down: 8 at opening, less 7 taps, leaves 1.
  EXPECT_EQ(c.numberOfTouchs, 1);
  EXPECT_EQ(c.huevoAnim->currentState(), "HuevoTocado");
  EXPECT_EQ(starts["tap"], 7);
  EXPECT_EQ(effects("EfectoToque"), 7) << "a spark at each tap";
  EXPECT_FALSE(shown(c.grupoCofres));
  EXPECT_TRUE(shown(c.highLight));

  tapEgg(1);
  EXPECT_EQ(c.numberOfTouchs, 0);
  EXPECT_EQ(c.huevoAnim->currentState(), "huevoExplota");
  engine().stepSeconds(0.5f);
  EXPECT_FALSE(shown(c.highLight));
  EXPECT_TRUE(shown(c.grupoCofres));
  EXPECT_EQ(starts["egg_pre"], 1);
  EXPECT_EQ(starts["egg_burst"], 1);
  EXPECT_EQ(starts["success"], 1);
  EXPECT_EQ(effects("EfectoExplota"), 1);

  // A ninth tap, by the pointer or a finger, is no tap: no sound, no spark, no second burst.
  tapEgg(1);
  engine().input().touchBegan(0, eggCentre());
  engine().stepFrames(1);
  engine().input().touchEnded(0, eggCentre());
  // Twice the half second in which the first burst showed the chests, so a second burst would have
  // had time to start.
  engine().stepSeconds(1.f);
  EXPECT_EQ(c.numberOfTouchs, 0);
  EXPECT_EQ(starts["tap"], 8);
  EXPECT_EQ(starts["egg_burst"], 1);
}

TEST_F(EggPanel, ATouchHeldDownCountsOnceAtTheFrameItBegan) {
  openWith(10);
  CtrlHuevoSorpresa& c = egg();
  engine().input().touchBegan(3, eggCentre());
  engine().stepFrames(1);
  EXPECT_EQ(c.numberOfTouchs, 7);
  for (int i = 0; i < 30; ++i) {
    // The finger shifts by 0, 1 or 2 units from the centre, so the held touch keeps moving for 30
    // frames without counting again.
    engine().input().touchMoved(3, eggCentre() + eng::Vec2{static_cast<float>(i % 3), 0.f});
    engine().stepFrames(1);
  }
  EXPECT_EQ(c.numberOfTouchs, 7);
  engine().input().touchEnded(3, eggCentre());
  engine().stepFrames(2);
  EXPECT_EQ(c.numberOfTouchs, 7);
  // A new touch after the release counts again, taking the counter from 7 to 6.
  engine().input().touchBegan(4, eggCentre());
  engine().stepFrames(1);
  EXPECT_EQ(c.numberOfTouchs, 6);
}

TEST_F(EggPanel, TapsOnAGuideInFrontOfTheEggAreTheGuides) {
  openWith(10);
  CtrlHuevoSorpresa& c = egg();
  // The first gift's guide comes up over the egg at the end of the results.
  ctrl().panelFirstTimePresent->setActive(true);
  engine().stepFrames(1);
  tapEgg(2);
  EXPECT_EQ(c.numberOfTouchs, 8);
  tap("BotonCerrar");
  EXPECT_FALSE(shown(ctrl().panelFirstTimePresent));
  EXPECT_EQ(c.numberOfTouchs, 8) << "closing the guide is no tap on the egg";
  tapEgg(1);
  EXPECT_EQ(c.numberOfTouchs, 7);
}

TEST_F(EggPanel, OnlyTheThirdChestPaysTheDrawnPrizesOnTopOfTheBalanceAndTheDoublerThenItCloses) {
  openWith(57);
  CtrlHuevoSorpresa& c = egg();
  // Kept before any chest is opened, so the sums below compare with the prizes as first drawn.
  const std::int32_t prizes = c.eggPrize1 + c.eggPrize2;
  EXPECT_GE(prizes, 200);
  EXPECT_LE(prizes, 600);
  // The chests say what they hold, and the panel the balance it adds to.
  EXPECT_EQ(c.huevosCofre1Text->text, std::to_string(c.eggPrize1));
  EXPECT_EQ(c.huevosCofre2Text->text, std::to_string(c.eggPrize2));
  EXPECT_EQ(c.huevosActualText->text, "57");
  burst();

  tap("CofreSorpresa1");
  tap("CofreSorpresa1"); // open: it takes no second press
  tap("CofreSorpresa2");
  EXPECT_EQ(c.cofresAbiertos, 2);
  // Three taps but two sounds: the repeated press on the first chest is ignored.
  EXPECT_EQ(starts["chest_open"], 2);
  EXPECT_EQ(estado().huevosActual, 57);
  EXPECT_FALSE(estado().doubleCoins);
  EXPECT_EQ(savedRecord().huevosActual, 57);
  EXPECT_FALSE(savedRecord().doubleCoins);
  EXPECT_TRUE(shown(object("CofreSorpresa1").child(0))) << "an open chest shows its prize";

  tap("CofreSorpresa3");
  // The third opening takes the count of 2 back to 0 instead of leaving it at 3.
  EXPECT_EQ(c.cofresAbiertos, 0);
  EXPECT_EQ(estado().huevosActual, 57 + prizes);
  EXPECT_EQ(c.huevosActual, 57 + prizes);
  EXPECT_EQ(c.huevosActualText->text, std::to_string(57 + prizes));
  EXPECT_TRUE(estado().doubleCoins);
  EXPECT_EQ(savedRecord().huevosActual, 57 + prizes);
  EXPECT_TRUE(savedRecord().doubleCoins);

  // Brackets the closing delay: nothing is posted after 3.8 seconds, and the panel is closed by
  // 4.2.
  engine().stepSeconds(3.8f);
  EXPECT_EQ(postsOf("finHuevoSorpresa"), 0);
  EXPECT_TRUE(shown(ctrl().panelHuevoSorpresa));
  engine().stepSeconds(0.4f);
  EXPECT_EQ(postsOf("finHuevoSorpresa"), 1);
  EXPECT_FALSE(shown(ctrl().panelHuevoSorpresa));
  EXPECT_EQ(engine().service<Analytics>().count("Huevo Abierto"), 1);
  engine().stepSeconds(5.f);
  EXPECT_EQ(postsOf("finHuevoSorpresa"), 1);
  EXPECT_EQ(estado().huevosActual, 57 + prizes) << "paid once";
}

TEST_F(EggPanel, EggsPaidIntoTheStoreWhileThePanelIsOpenAreKept) {
  openWith(57);
  CtrlHuevoSorpresa& c = egg();
  const std::int32_t prizes = c.eggPrize1 + c.eggPrize2;
  burst();
  tap("CofreSorpresa1");
  tap("CofreSorpresa2");
  // The level-up chest pays its eggs meanwhile, as it does beside this panel.
  estado().huevosActual += 20;
  estado().Guardar();
  tap("CofreSorpresa3");
  // The payment must add to the balance as it stands now. Adding to the 57 read at opening would
  // lose the 20 eggs paid meanwhile.
  EXPECT_EQ(estado().huevosActual, 57 + 20 + prizes);
  EXPECT_EQ(savedRecord().huevosActual, 57 + 20 + prizes);
}

// The draw, many times over with the game's seeded generator.
TEST(EggPrizes, TheDrawTakesTheTablesPairsWithTheirOddsFromTheSeededGenerator) {
  auto draws = [](std::uint64_t seed, int n) {
    // Each call builds its own engine, so the sequence depends on the seed alone and not on
    // earlier draws.
    eng::Engine e(seed);
    eng::GameObject& o = e.createObject("Huevo");
    auto& c = o.addComponent<CtrlHuevoSorpresa>();
    e.flushCreated();
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (int i = 0; i < n; ++i) {
      c.asignaPrizes();
      out.emplace_back(c.eggPrize1, c.eggPrize2);
    }
    return out;
  };
  // Large enough for the 0.01 tolerance: a pair at 0.125 is expected 10000 times with a standard
  // deviation near 94, while the tolerance allows 800 either way.
  constexpr int kDraws = 80000;
  const auto all = draws(11, kDraws);
  std::map<std::pair<std::int32_t, std::int32_t>, int> seen;
  for (const auto& pair : all) {
    ++seen[pair];
  }
  ASSERT_EQ(seen.size(), 7u) << "seven different pairs";
  for (const auto& [pair, n] : seen) {
    // One pair is twice as likely as each of the other six: 0.25 + 6 × 0.125 = 1.
    const double expected = pair == std::pair<std::int32_t, std::int32_t>{200, 300} ? 0.25 : 0.125;
    EXPECT_NEAR(static_cast<double>(n) / kDraws, expected, 0.01) << pair.first << ", " << pair.second;
    EXPECT_TRUE(std::ranges::find(CtrlHuevoSorpresa::kPrizeTable, pair) != CtrlHuevoSorpresa::kPrizeTable.end());
  }
  EXPECT_EQ(draws(11, 50), draws(11, 50)) << "a seed replays the same prizes";
  EXPECT_NE(draws(11, 50), draws(12, 50));
}

} // namespace
} // namespace game::scenes_test
