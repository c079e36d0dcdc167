// The shop's upgrade tracks, tabs, balance and closing, played by taps on the real panel.
#include <array>
#include <string>

#include "tests/game/shop/ShopRun.h"

namespace game::shop_test {
namespace {

using A = CtrlArmy;
using E = EstadoJuego;

// A table of the upgrade tracks drives the price and level tests: a row reaches, through member
// pointers, the saved level and the panel's label, indicators and button, so one loop body serves
// upgrades and vehicles alike. The fixture turns a row into live objects and walks to its panel.
// Where a loop seeds a new save for each round, it starts the game, opens the shop, checks, and
// stops before the next round. The other tests follow the way in and out of the shop, the tabs,
// the keys and the language, where the panel, the saved state and the scene must agree.
struct TrackCase {
  const char* name;
  bool vehicle; // in the vehicle tab, else the upgrades tab
  int page;     // its detail panel in the tab, from 0
  std::int32_t E::*level;
  eng::Text* A::*price;
  std::vector<eng::GameObject*> A::*niveles;
  eng::GameObject* A::*button;
  std::int32_t eighthPrice; // from level 8 to 9: 4000 on the first schedule, 7000 on the second
};

// The order of the rows matters. The new game's test walks them all without reopening the shop,
// and showTrack() switches only towards the vehicle tab, so an upgrade placed after a vehicle
// would be looked for in the wrong tab. Page numbers start again from 0 with the vehicles.
const std::array<TrackCase, 14> kTracks{{
    {"wing power", false, 0, &E::wingPowerLevel, &A::precioWingPowerText, &A::nivelesWingPower, &A::buttonMejora1,
     4000},
    {"energy recovery", false, 1, &E::energyRecoverLevel, &A::precioEnergyRecoveryText, &A::nivelesEnergyRecovery,
     &A::buttonMejora2, 4000},
    {"energy drain", false, 2, &E::energyDrainLevel, &A::precioEnergyDrainText, &A::nivelesEnergyDrain,
     &A::buttonMejora3, 4000},
    {"chicken speed", false, 3, &E::chickenMaxSpeedLevel, &A::precioChickenSpeedText, &A::nivelesChickenSpeed,
     &A::buttonMejora4, 4000},
    {"magnet time", false, 4, &E::magnetTimeLevel, &A::precioMagnetTimeText, &A::nivelesMagnetTime, &A::buttonMejora5,
     7000},
    {"magnet power", false, 5, &E::magnetPowerLevel, &A::precioMagnetPowerText, &A::nivelesMagnetPower,
     &A::buttonMejora6, 7000},
    {"rocket power", false, 6, &E::rocketPowerLevel, &A::precioRocketPowerText, &A::nivelesRocketPower,
     &A::buttonMejora7, 7000},
    {"rocket time", false, 7, &E::rocketTimeLevel, &A::precioRocketTimeText, &A::nivelesRocketTime, &A::buttonMejora8,
     7000},
    {"food", false, 8, &E::energyItemLevel, &A::precioFoodText, &A::nivelesFood, &A::buttonMejora9, 7000},
    {"friction", false, 9, &E::frictionLevel, &A::precioFrictionText, &A::nivelesFriction, &A::buttonMejora10, 7000},
    {"van speed", true, 0, &E::iceCreamSpeedLevel, &A::precioIceCreamSpeedText, &A::nivelesIceCreamSpeed,
     &A::buttonIce1, 4000},
    {"van fuel", true, 1, &E::iceCreamGasLevel, &A::precioIceCreamGasText, &A::nivelesIceCreamGas, &A::buttonIce2,
     4000},
    {"plane speed", true, 2, &E::planeSpeedLevel, &A::precioPlaneSpeedText, &A::nivelesPlaneSpeed, &A::buttonPlane1,
     4000},
    {"plane fuel", true, 3, &E::planeGasLevel, &A::precioPlaneGasText, &A::nivelesPlaneGas, &A::buttonPlane2, 4000},
}};

// Row numbers in kTracks, one from each price schedule, for tests that need no full loop. They
// must change with the table if its rows move.
constexpr std::size_t kWingPowerCase = 0;
constexpr std::size_t kMagnetTimeCase = 4;

class ShopTracks : public ShopRun {
protected:
  // Opens the track's tab and walks to its panel, as a player does.
  void showTrack(const TrackCase& t) {
    // An upgrade needs no tap on a tab, because the shop opens on the upgrades. The caller must
    // not have left that tab before.
    if (t.vehicle) {
      tapTab(army().extraButton);
    }
    showPage(t.page);
  }
  eng::Text& priceOf(const TrackCase& t) { return must(army().*t.price, t.name); }
  eng::GameObject* buttonOf(const TrackCase& t) { return army().*t.button; }
  void buy(const TrackCase& t) { tapObject(buttonOf(t)); }

  // Ends the run and starts again on the same saves: what the file kept.
  void restart() {
    // The old run has to end before the new one reads the saves. Tests look the state up again
    // through estado() afterwards and keep no reference across this call.
    stop();
    start();
    listen();
  }
};

TEST_F(ShopTracks, ANewGameShowsEveryTrackAtLevelOneForAHundredWithTheFirstIndicatorLit) {
  startFresh();
  openFromMenu();
  for (const TrackCase& t : kTracks) {
    SCOPED_TRACE(t.name);
    showTrack(t);
    EXPECT_EQ(priceOf(t).text, "100");
    EXPECT_TRUE(shown(buttonOf(t)));
    int count = 0;
    // The result is the index of the lit indicator, so level 1 gives 0, and count tells how many
    // are lit. A count of 1 rules out a second light; the nine indicators stand for levels 1 to 9.
    EXPECT_EQ(litIndicator(army().*t.niveles, &count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ((army().*t.niveles).size(), 9u);
  }
}

TEST_F(ShopTracks, ExactlyThePriceBuysALevelLeavesNothingAndIsSavedAtOnce) {
  for (const TrackCase& t : kTracks) {
    SCOPED_TRACE(t.name);
    startWith([](EstadoJuego& e) { e.coinsActual = 100; });
    openFromMenu();
    showTrack(t);
    // The sound count is compared with its value before the tap, so the check holds whether or not
    // earlier rounds are still in it.
    const int sounds = starts["upgrade"];
    buy(t);
    EXPECT_EQ(estado().*t.level, 2);
    EXPECT_EQ(estado().coinsActual, 0);
    EXPECT_EQ(army().coinsActual, 0);
    EXPECT_EQ(must(army().coinsGeneralText).text, "0");
    // Both schedules begin alike: 100 from level 1 to 2, then 500 from 2 to 3. Level 2 lights
    // index 1.
    EXPECT_EQ(priceOf(t).text, "500");
    EXPECT_EQ(litIndicator(army().*t.niveles), 1);
    EXPECT_EQ(starts["upgrade"], sounds + 1);
    restart();
    EXPECT_EQ(estado().*t.level, 2);
    EXPECT_EQ(estado().coinsActual, 0);
    stop();
  }
}

TEST_F(ShopTracks, OneCoinShortShakesThePriceRedForFourTenthsOfASecondAndChangesNothing) {
  startWith([](EstadoJuego& e) { e.coinsActual = 99; });
  openFromMenu();
  const TrackCase& t = kTracks[kWingPowerCase];
  eng::Text& price = priceOf(t);
  // Place and color are noted before the tap, as the shake changes both and must give both back.
  const eng::Vec2 rest = price.rect.position;
  const eng::Color before = price.color;
  buy(t);
  // The tap's frames have run: the label is red and off its place.
  EXPECT_EQ(price.color, (eng::Color{255, 0, 0, 255}));
  EXPECT_NE(price.rect.position, rest);
  EXPECT_EQ(starts["wrong"], 1);
  EXPECT_EQ(estado().coinsActual, 99);
  EXPECT_EQ(army().coinsActual, 99);
  EXPECT_EQ(estado().wingPowerLevel, 1);
  EXPECT_EQ(starts["upgrade"], 0);
  // The two steps stand on either side of the 0.4 seconds: after 0.25 the shake still runs, after
  // 0.5 it is over.
  engine().stepSeconds(0.25f);
  EXPECT_EQ(price.color, (eng::Color{255, 0, 0, 255})); // still shaking
  engine().stepSeconds(0.25f);
  EXPECT_EQ(price.color, (eng::Color{255, 255, 255, 255}));
  EXPECT_EQ(price.rect.position, rest);
  EXPECT_EQ(before, (eng::Color{255, 255, 255, 255}));
  EXPECT_EQ(price.text, "100");
}

TEST_F(ShopTracks, FailedAttemptsInARowShakeTogetherAndLeaveTheLabelWhereItWas) {
  startWith([](EstadoJuego& e) { e.coinsActual = 0; });
  openFromMenu();
  const TrackCase& t = kTracks[kWingPowerCase];
  eng::Text& price = priceOf(t);
  // Taken before the first shake. If a later shake took the already displaced label as its resting
  // place, the label would end up away from this position.
  const eng::Vec2 rest = price.rect.position;
  buy(t);
  buy(t); // two frames later: the first shake is half way
  // Enter presses the same buy button, which makes the third failed attempt.
  press(eng::Key::Enter);
  EXPECT_EQ(starts["wrong"], 3);
  engine().stepSeconds(0.6f);
  EXPECT_EQ(price.rect.position, rest);
  EXPECT_EQ(price.color, (eng::Color{255, 255, 255, 255}));
  EXPECT_EQ(estado().wingPowerLevel, 1);
}

TEST_F(ShopTracks, TheEighthLevelCostsFourOrSevenThousandAndTheButtonIsGoneForGood) {
  for (const TrackCase& t : kTracks) {
    SCOPED_TRACE(t.name);
    const std::int32_t price = t.eighthPrice;
    // Level 8 with exactly the last price in hand: one purchase reaches level 9, the top, and
    // empties the balance. Index 8 is then the last of the nine indicators.
    startWith([&](EstadoJuego& e) {
      e.*t.level = 8;
      e.coinsActual = price;
    });
    openFromMenu();
    showTrack(t);
    EXPECT_EQ(priceOf(t).text, std::to_string(price));
    buy(t);
    EXPECT_EQ(estado().*t.level, 9);
    EXPECT_EQ(estado().coinsActual, 0);
    EXPECT_FALSE(shown(buttonOf(t)));
    EXPECT_EQ(litIndicator(army().*t.niveles), 8);
    // Reopened, and on the next run: still at the top, with no way past it.
    tap("BotonCerrar");
    // With plenty of coins, only the level can be what stops Enter from buying again.
    estado().coinsActual = 100000;
    openFromMenu();
    showTrack(t);
    EXPECT_FALSE(shown(buttonOf(t)));
    EXPECT_EQ(litIndicator(army().*t.niveles), 8);
    press(eng::Key::Enter);
    EXPECT_EQ(estado().*t.level, 9);
    EXPECT_EQ(estado().coinsActual, 100000);
    restart();
    EXPECT_EQ(estado().*t.level, 9);
    stop();
  }
}

TEST_F(ShopTracks, OneCoinUnderTheEighthPriceIsNotEnough) {
  // One row from each schedule, with 3999 and 6999 coins: a single coin short must leave level,
  // balance and button as they were.
  for (const TrackCase& t : {kTracks[kWingPowerCase], kTracks[kMagnetTimeCase]}) {
    SCOPED_TRACE(t.name);
    startWith([&](EstadoJuego& e) {
      e.*t.level = 8;
      e.coinsActual = t.eighthPrice - 1;
    });
    openFromMenu();
    showTrack(t);
    buy(t);
    EXPECT_EQ(estado().*t.level, 8);
    EXPECT_EQ(estado().coinsActual, t.eighthPrice - 1);
    EXPECT_TRUE(shown(buttonOf(t)));
    stop();
  }
}

TEST_F(ShopTracks, ALevelOutsideOneToNineFromAnEditedSaveLeavesTheTrackUntouched) {
  // 0 and 10 sit just outside the valid range, while -3 and 1000 lie far enough out that an
  // unchecked index would miss the nine indicators by a long way.
  for (const std::int32_t bad : {0, -3, 10, 1000}) {
    SCOPED_TRACE(bad);
    // 5000 would pay even for this track's last step of 4000, so a refused purchase is due to the
    // level and not to the balance.
    startWith([&](EstadoJuego& e) { e.coinsActual = 5000; });
    // The loaded save says so, as a hand-edited file would.
    estado().wingPowerLevel = bad;
    estado().magnetTimeLevel = 3;
    openFromMenu();
    const TrackCase& t = kTracks[kWingPowerCase];
    // Nothing was written into it: the label keeps what it showed, every indicator is off and
    // the button stays.
    EXPECT_EQ(priceOf(t).text, "0");
    // -1 means that no indicator is lit.
    EXPECT_EQ(litIndicator(army().*t.niveles), -1);
    EXPECT_TRUE(shown(buttonOf(t)));
    buy(t);
    EXPECT_EQ(estado().wingPowerLevel, bad);
    EXPECT_EQ(estado().coinsActual, 5000);
    // The other tracks go on as usual.
    showTrack(kTracks[kMagnetTimeCase]);
    // Level 3 on the second schedule costs 1500, which shows that one bad level does not stop the
    // panel from filling in the rest.
    EXPECT_EQ(priceOf(kTracks[kMagnetTimeCase]).text, "1500");
    stop();
  }
}

TEST_F(ShopTracks, ClosingAShopOpenedFromTheMenuTellsTheSceneOnceAndGoesBackToTheMenu) {
  startFresh();
  openFromMenu();
  EXPECT_TRUE(army().fromMain);
  EXPECT_TRUE(shown(ctrl().maderaDown));
  EXPECT_FALSE(shown(ctrl().panelMain));
  // The posts add up over the test: one after this close, two after Esc, so opening the shop again
  // in between must add none.
  tap("BotonCerrar");
  EXPECT_EQ(postsOf("actualizaDatos"), 1);
  EXPECT_FALSE(army().fromMain);
  EXPECT_FALSE(shown(ctrl().panelShop));
  EXPECT_FALSE(shown(ctrl().panelEndFly));
  EXPECT_FALSE(shown(ctrl().maderaDown));
  EXPECT_TRUE(shown(ctrl().panelMain));
  // Esc closes it the same way.
  openFromMenu();
  press(eng::Key::Escape);
  EXPECT_EQ(postsOf("actualizaDatos"), 2);
  EXPECT_TRUE(shown(ctrl().panelMain));
  EXPECT_FALSE(shown(ctrl().panelShop));
}

TEST_F(ShopTracks, ClosingAShopOpenedFromTheResultsPostsNothingAndShowsTheResultsAgain) {
  startWith([](EstadoJuego& e) {
    // 100 coins pay for the first wing power level even if the flight earns nothing.
    e.coinsActual = 100;
    e.firstTimePresent = true; // the first gift's guide has been seen
  });
  toTheCannon();
  engine().stepSeconds(0.6f);
  tapAt(kOpenSky);
  firePerfectShot();
  GameCtrl& c = ctrl();
  // The flight gets at most 60 * 120 = 7200 frames to end. ASSERT stops the test if the results
  // never appear, since the taps below need their buttons.
  ASSERT_TRUE(stepUntil([&] { return c.gameEnded && shown(c.buttonMain); }, 60 * 120));
  // Read after the landing, as the flight may have added coins; the later checks are relative to
  // this balance.
  const int coins = estado().coinsActual;
  listen();
  tapObject(c.buttonShop);
  ASSERT_TRUE(shown(c.panelShop));
  EXPECT_FALSE(army().fromMain);
  EXPECT_FALSE(shown(c.panelEndFly->child(0))); // the shop takes the results' place
  EXPECT_EQ(army().coinsActual, coins);
  tapObject(army().buttonMejora1);
  EXPECT_EQ(estado().coinsActual, coins - 100);
  // The balance bar shows what is left at once.
  EXPECT_EQ(c.coinsActualText->text, std::to_string(coins - 100));
  tap("BotonCerrar");
  EXPECT_EQ(postsOf("actualizaDatos"), 0);
  EXPECT_FALSE(shown(c.panelShop));
  EXPECT_TRUE(shown(c.panelEndFly->child(0)));
  EXPECT_TRUE(shown(c.pollitoBailon));
  EXPECT_TRUE(shown(c.buttonPlay));
  EXPECT_FALSE(shown(c.panelMain));
}

TEST_F(ShopTracks, ReopeningAlwaysShowsTheUpgradesTabOnItsFirstPanel) {
  startFresh();
  openFromMenu();
  // Each tab is left on its second panel before closing, so a remembered tab or page would show
  // up. The upgrades come last and test the page alone. The button pointers are collected once,
  // which works because the scene is not reloaded between rounds.
  for (eng::Button* tab : {army().cascosButton, army().cannonButton, army().extraButton, army().mejorasButton}) {
    tapTab(tab);
    tap("BotonSiguiente");
    tap("BotonCerrar");
    openFromMenu();
    CtrlArmy& a = army();
    EXPECT_TRUE(shown(a.grupoMejoras));
    EXPECT_FALSE(shown(a.grupoCascos));
    EXPECT_FALSE(shown(a.grupoCannons));
    EXPECT_FALSE(shown(a.grupoVehiculos));
    EXPECT_TRUE(shown(a.mejora1));
    for (eng::GameObject* other :
         {a.mejora2, a.mejora3, a.mejora4, a.mejora5, a.mejora6, a.mejora7, a.mejora8, a.mejora9, a.mejora10}) {
      EXPECT_FALSE(shown(other));
    }
    // The open tab's button is white and the other three are grey, so the colors must go back
    // along with the groups.
    EXPECT_EQ(a.mejorasButton->color, (eng::Color{255, 255, 255, 255}));
    for (eng::Button* grey : {a.cascosButton, a.cannonButton, a.extraButton}) {
      EXPECT_EQ(grey->color, (eng::Color{173, 173, 173, 255}));
    }
  }
}

TEST_F(ShopTracks, TheKeysMoveBetweenPanelsAndTabsAndEnterBuys) {
  // Two first levels are bought with the keys, at 100 each, so 600 ends as 400.
  startWith([](EstadoJuego& e) { e.coinsActual = 600; });
  openFromMenu();
  press(eng::Key::Right);
  EXPECT_TRUE(shown(army().mejora2));
  EXPECT_FALSE(shown(army().mejora1));
  press(eng::Key::Enter);
  EXPECT_EQ(estado().energyRecoverLevel, 2);
  // The first Left goes back from the second panel to the first, and only the next one wraps
  // round.
  press(eng::Key::Left);
  press(eng::Key::Left); // from the first panel round to the last
  EXPECT_TRUE(shown(army().mejora10));
  press(eng::Key::Enter);
  EXPECT_EQ(estado().frictionLevel, 2);
  EXPECT_EQ(estado().coinsActual, 400);
  press(eng::Key::Down);
  EXPECT_TRUE(shown(army().grupoCascos));
  EXPECT_TRUE(shown(army().casco1));
  // The first Up returns from the helmets to the upgrades, and the second wraps to the vehicles,
  // whose four panels give the counter its total.
  press(eng::Key::Up);
  press(eng::Key::Up); // from the upgrades round to the vehicles
  EXPECT_TRUE(shown(army().grupoVehiculos));
  EXPECT_EQ(must(pages().contador).text, "1 / 4");
}

TEST_F(ShopTracks, ABoughtLevelReachesTheNextFlight) {
  startWith([](EstadoJuego& e) { e.coinsActual = 100; });
  // Read at level 1, before the shop opens. The later check asks only for a higher value, so it
  // does not depend on the exact power of each level.
  const float before = chicken().wingPower;
  openFromMenu();
  tapObject(army().buttonMejora1);
  tap("BotonCerrar");
  // The chicken of this very scene re-read its levels.
  EXPECT_EQ(chicken().wingPowerLevel, 2.f);
  EXPECT_GT(chicken().wingPower, before);
}

TEST_F(ShopTracks, TheShopSpeaksThePlayersLanguage) {
  startFresh("es");
  openFromMenu();
  engine().stepFrames(2);
  // The title exists once for each language, so both must be checked: the Spanish one shown and
  // the English one hidden.
  EXPECT_TRUE(shown(engine().find("TituloTiendaEs")));
  EXPECT_FALSE(shown(engine().find("TituloTiendaEn")));
}

} // namespace
} // namespace game::shop_test
