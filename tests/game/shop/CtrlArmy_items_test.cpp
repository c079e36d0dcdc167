// The shop's helmets and cannons: bought once, then worn or mounted, by taps on the real panel.
#include <array>

#include "game/services/Analytics.h"
#include "tests/game/shop/ShopRun.h"

namespace game::shop_test {
namespace {

using A = CtrlArmy;

// Tables of member pointers tie each helmet and cannon number to its buttons on CtrlArmy, so one
// loop body can check a whole row of them. The ShopItems fixture turns a number and a kind of
// button into the live object, walks to its panel and taps it. A test that buys or wears seeds a
// balance or owned items, opens the shop from the menu, picks the tab and only then taps. Owning
// and using are checked apart: buying sets a got flag, and a further tap changes the current
// helmet or cannon.
struct HelmetButtons {
  eng::GameObject* A::*buy;
  eng::GameObject* A::*wear;
  eng::GameObject* A::*takeOff;
};
// Row k - 1 holds helmet k, and kHelmetPrices follows the same order. The tests count from 1
// because cascoActual does, where 0 means that no helmet is worn.
const std::array<HelmetButtons, 7> kHelmets{{
    {&A::buttonComprarCasco1, &A::buttonUsarCasco1, &A::buttonQuitarCasco1},
    {&A::buttonComprarCasco2, &A::buttonUsarCasco2, &A::buttonQuitarCasco2},
    {&A::buttonComprarCasco3, &A::buttonUsarCasco3, &A::buttonQuitarCasco3},
    {&A::buttonComprarCasco4, &A::buttonUsarCasco4, &A::buttonQuitarCasco4},
    {&A::buttonComprarCasco5, &A::buttonUsarCasco5, &A::buttonQuitarCasco5},
    {&A::buttonComprarCasco6, &A::buttonUsarCasco6, &A::buttonQuitarCasco6},
    {&A::buttonComprarCasco7, &A::buttonUsarCasco7, &A::buttonQuitarCasco7},
}};
constexpr std::array<const char*, 7> kHelmetPrices{"150", "3500", "3500", "3500", "3500", "3500", "10000"};

// The first cannon has no buy button, so its member pointer is null and must not be applied to the
// panel. That is why the loop over the buy buttons starts at cannon 2.
struct CannonButtons {
  eng::GameObject* A::*buy; // none for the first
  eng::GameObject* A::*use;
  eng::GameObject* A::*equipped;
};
// Row k - 1 holds cannon k, and k - 1 is also what cannonActual stores once it is mounted: cannon
// 2 is stored as 1, and 0 means the first cannon, not none.
const std::array<CannonButtons, 6> kCannons{{
    {nullptr, &A::buttonUsarCannon1, &A::buttonEquipadoCannon1},
    {&A::buttonComprarCannon2, &A::buttonUsarCannon2, &A::buttonEquipadoCannon2},
    {&A::buttonComprarCannon3, &A::buttonUsarCannon3, &A::buttonEquipadoCannon3},
    {&A::buttonComprarCannon4, &A::buttonUsarCannon4, &A::buttonEquipadoCannon4},
    {&A::buttonComprarCannon5, &A::buttonUsarCannon5, &A::buttonEquipadoCannon5},
    {&A::buttonComprarCannon6, &A::buttonUsarCannon6, &A::buttonEquipadoCannon6},
}};
// The first entry only keeps the indexes in step with kCannons, as the loop that reads the prices
// starts at cannon 2.
constexpr std::array<const char*, 6> kCannonPrices{"", "2500", "8000", "14000", "20000", "30000"};

// Finds a button's price label by taking the first direct child that carries a Text. It looks no
// deeper, and gives null for a null object or when no child has one, so callers pass the result
// through must().
eng::Text* labelIn(eng::GameObject* o) {
  if (o == nullptr) {
    return nullptr;
  }
  for (eng::GameObject* c : o->children()) {
    if (auto* t = c->getComponent<eng::Text>()) {
      return t;
    }
  }
  return nullptr;
}

class ShopItems : public ShopRun {
protected:
  using HelmetButton = eng::GameObject* A::*HelmetButtons::*;
  using CannonButton = eng::GameObject* A::*CannonButtons::*;
  // Two member pointers are applied in turn: the first picks a column of the row, the second reads
  // that member of army(). So helmet(3, &HelmetButtons::wear) gives buttonUsarCasco3. k must be at
  // least 1, since k - 1 is unsigned and would wrap to a huge index from 0.
  eng::GameObject* helmet(std::size_t k, HelmetButton which) { return army().*(kHelmets[k - 1].*which); }
  eng::GameObject* cannon(std::size_t k, CannonButton which) { return army().*(kCannons[k - 1].*which); }
  // Helmet k's panel, its buttons pressed where the player sees them.
  void tapHelmet(std::size_t k, HelmetButton which) {
    // Pages count from 0, so helmet 1 is on page 0. Nothing here picks the tab, so the test must
    // have tapped it first.
    showPage(static_cast<int>(k) - 1);
    tapObject(army().*(kHelmets[k - 1].*which));
  }
  void tapCannon(std::size_t k, CannonButton which) {
    showPage(static_cast<int>(k) - 1);
    tapObject(army().*(kCannons[k - 1].*which));
  }
  int events(std::string_view name) { return engine().service<Analytics>().count(name); }
};

TEST_F(ShopItems, ANewGameOffersEveryHelmetAndCannonAtItsPriceWithTheFirstCannonMounted) {
  startFresh();
  openFromMenu();
  tapTab(army().cascosButton);
  for (std::size_t k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    // activeSelf() asks for the button's own switch, so all seven helmets can be checked without
    // walking to each panel.
    EXPECT_TRUE(helmet(k, &HelmetButtons::buy)->activeSelf());
    EXPECT_FALSE(helmet(k, &HelmetButtons::wear)->activeSelf());
    EXPECT_FALSE(helmet(k, &HelmetButtons::takeOff)->activeSelf());
    EXPECT_EQ(must(labelIn(helmet(k, &HelmetButtons::buy))).text, kHelmetPrices[k - 1]);
  }
  tapTab(army().cannonButton);
  EXPECT_TRUE(shown(army().buttonEquipadoCannon1));
  EXPECT_FALSE(army().buttonUsarCannon1->activeSelf());
  for (std::size_t k = 2; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(cannon(k, &CannonButtons::buy)->activeSelf());
    EXPECT_FALSE(cannon(k, &CannonButtons::use)->activeSelf());
    EXPECT_FALSE(cannon(k, &CannonButtons::equipped)->activeSelf());
    EXPECT_EQ(must(labelIn(cannon(k, &CannonButtons::buy))).text, kCannonPrices[k - 1]);
  }
}

TEST_F(ShopItems, TheSoldierHelmetForExactlyItsPriceIsOwnedButNotWorn) {
  // The balance meets the price exactly, which pins the boundary: 150 - 150 leaves 0 and the
  // purchase still goes through.
  startWith([](EstadoJuego& e) { e.coinsActual = 150; });
  openFromMenu();
  tapTab(army().cascosButton);
  tapHelmet(1, &HelmetButtons::buy);
  EXPECT_EQ(estado().coinsActual, 0);
  EXPECT_EQ(army().coinsActual, 0);
  EXPECT_EQ(must(army().coinsGeneralText).text, "0");
  EXPECT_TRUE(estado().gotCasco1);
  EXPECT_EQ(estado().cascoActual, 0);
  EXPECT_EQ(events("Compra casco soldado"), 1);
  EXPECT_EQ(starts["upgrade"], 1);
  EXPECT_FALSE(helmet(1, &HelmetButtons::buy)->activeSelf());
  EXPECT_TRUE(helmet(1, &HelmetButtons::wear)->activeSelf());
  EXPECT_TRUE(helmet(1, &HelmetButtons::takeOff)->activeSelf());
  // A second tap where the buy button was meets the wear button: bought once.
  press(eng::Key::Enter);
  EXPECT_EQ(events("Compra casco soldado"), 1);
  EXPECT_EQ(estado().cascoActual, 1);
}

TEST_F(ShopItems, EveryHelmetRecordsItsOwnEventAndIsSaved) {
  constexpr std::array<const char*, 7> kEvents{
      "Compra casco soldado",   "Compra casco rugby",        "Compra casco vikingo",   "Compra casco aviador",
      "Compra casco caballero", "Compra casco especialista", "Compra casco astronauta"};
  // The sum of all seven prices, 150 + 17500 + 10000 = 27650, so the balance of 0 at the end shows
  // that together they cost just that.
  startWith([](EstadoJuego& e) { e.coinsActual = 150 + 5 * 3500 + 10000; });
  openFromMenu();
  tapTab(army().cascosButton);
  for (std::size_t k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    tapHelmet(k, &HelmetButtons::buy);
    EXPECT_EQ(events(kEvents[k - 1]), 1);
  }
  EXPECT_EQ(estado().coinsActual, 0);
  // The second start reads the saves back, so the flags below come from the file and not from the
  // memory of the first run.
  stop();
  start();
  for (bool got : {estado().gotCasco1, estado().gotCasco2, estado().gotCasco3, estado().gotCasco4, estado().gotCasco5,
                   estado().gotCasco6, estado().gotCasco7}) {
    EXPECT_TRUE(got);
  }
}

TEST_F(ShopItems, WearingOneHelmetFreesTheOtherAndTakingItOffNeedsNoSound) {
  startWith([](EstadoJuego& e) {
    e.gotCasco3 = true;
    e.gotCasco5 = true;
  });
  openFromMenu();
  tapTab(army().cascosButton);
  tapHelmet(3, &HelmetButtons::wear);
  EXPECT_EQ(estado().cascoActual, 3);
  EXPECT_FALSE(helmet(3, &HelmetButtons::wear)->activeSelf());
  EXPECT_TRUE(helmet(3, &HelmetButtons::takeOff)->activeSelf());
  tapHelmet(5, &HelmetButtons::wear);
  EXPECT_EQ(estado().cascoActual, 5);
  EXPECT_TRUE(helmet(3, &HelmetButtons::wear)->activeSelf());
  EXPECT_FALSE(helmet(5, &HelmetButtons::wear)->activeSelf());
  // One sound for each of the two helmets put on. The count must still be 2 after the helmet comes
  // off.
  EXPECT_EQ(starts["upgrade"], 2);
  tapHelmet(5, &HelmetButtons::takeOff);
  EXPECT_EQ(estado().cascoActual, 0);
  EXPECT_EQ(starts["upgrade"], 2);
  EXPECT_TRUE(helmet(3, &HelmetButtons::wear)->activeSelf());
  EXPECT_TRUE(helmet(5, &HelmetButtons::wear)->activeSelf());
  // Helmets not owned keep only their buy button.
  EXPECT_TRUE(helmet(1, &HelmetButtons::buy)->activeSelf());
  EXPECT_FALSE(helmet(1, &HelmetButtons::wear)->activeSelf());
  // Taking a helmet off is saved too: the next run must not bring helmet 5 back.
  stop();
  start();
  EXPECT_EQ(estado().cascoActual, 0);
}

TEST_F(ShopItems, CannonTwoBoughtAndMountedFreesTheFirstOne) {
  startWith([](EstadoJuego& e) { e.coinsActual = 2500; });
  openFromMenu();
  tapTab(army().cannonButton);
  tapCannon(2, &CannonButtons::buy);
  EXPECT_TRUE(estado().gotCannon2);
  EXPECT_EQ(estado().cannonActual, 0); // bought, not mounted
  EXPECT_EQ(events("Compra cannon 2"), 1);
  EXPECT_TRUE(cannon(2, &CannonButtons::use)->activeSelf());
  // Only the use button tells whether a cannon is mounted. The equipped one is active here before
  // mounting, and stays active for cannon 1 after it has been freed.
  EXPECT_TRUE(cannon(2, &CannonButtons::equipped)->activeSelf());
  tapCannon(2, &CannonButtons::use);
  EXPECT_EQ(estado().cannonActual, 1);
  EXPECT_FALSE(cannon(2, &CannonButtons::use)->activeSelf());
  EXPECT_TRUE(army().buttonUsarCannon1->activeSelf());
  EXPECT_TRUE(army().buttonEquipadoCannon1->activeSelf());
  tapCannon(1, &CannonButtons::use);
  EXPECT_EQ(estado().cannonActual, 0);
  EXPECT_FALSE(army().buttonUsarCannon1->activeSelf());
}

TEST_F(ShopItems, OneCoinUnderTheLaserCannonShakesItsPriceAndBuysNothing) {
  startWith([](EstadoJuego& e) { e.coinsActual = 29999; });
  openFromMenu();
  tapTab(army().cannonButton);
  // The label is held from before the tap, so the same object is seen red during the shake and
  // white half a second later.
  eng::Text& price = must(labelIn(cannon(6, &CannonButtons::buy)));
  tapCannon(6, &CannonButtons::buy);
  EXPECT_EQ(price.color, (eng::Color{255, 0, 0, 255}));
  EXPECT_EQ(starts["wrong"], 1);
  EXPECT_FALSE(estado().gotCannon6);
  EXPECT_EQ(estado().coinsActual, 29999);
  EXPECT_EQ(events("Compra cannon 6"), 0);
  engine().stepSeconds(0.5f);
  EXPECT_EQ(price.color, (eng::Color{255, 255, 255, 255}));
}

TEST_F(ShopItems, WhatIsChosenInTheMenusShopIsOnTheChickenAndTheLaunchAtOnce) {
  startWith([](EstadoJuego& e) {
    e.gotCasco4 = true;
    e.gotCannon3 = true;
  });
  openFromMenu();
  tapTab(army().cascosButton);
  tapHelmet(4, &HelmetButtons::wear);
  tapTab(army().cannonButton);
  tapCannon(3, &CannonButtons::use);
  tap("BotonCerrar");
  // The same scene, without a reload: the chicken wears it and the third cannon stands ready.
  EXPECT_TRUE(chicken().cascosChicken[4]->activeSelf());
  EXPECT_FALSE(chicken().cascosChicken[0]->activeSelf());
  EXPECT_TRUE(chicken().cascoAviador);
  EXPECT_EQ(ctrl().cannonActual, 2);
  EXPECT_TRUE(ctrl().cannons[2]->activeSelf());
  EXPECT_FALSE(ctrl().cannons[0]->activeSelf());
}

} // namespace
} // namespace game::shop_test
