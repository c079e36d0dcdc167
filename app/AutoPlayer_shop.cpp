// The bot in the shop of the results: what it buys, and the taps that buy it.
#include <array>
#include <string>

#include "app/AutoPlayer.h"
#include "app/BotLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/EstadoJuego.h"
#include "game/shop/CtrlArmy.h"

namespace app {

namespace {

using game::CtrlArmy;
using game::EstadoJuego;

// Cap on the count in shopTaps_. shop() raises the count before comparing it, so step 200 still
// runs and the next one closes the shop instead.
constexpr int kMostShopTaps = 200;

// One upgrade track as pointers to members, so that a single loop in nextGoal() can read them all:
// the level comes from EstadoJuego, the panel, button and price from CtrlArmy.
struct TrackRef {
  const char* name;
  std::int32_t EstadoJuego::*level;
  eng::GameObject* CtrlArmy::*panel;
  eng::GameObject* CtrlArmy::*button;
  std::int32_t CtrlArmy::*price;
};

// The tracks that carry a flight farther, in the bot's order for equal prices.
constexpr std::array<TrackRef, 10> kFlightTracks{{
    {"chickenSpeed", &EstadoJuego::chickenMaxSpeedLevel, &CtrlArmy::mejora4, &CtrlArmy::buttonMejora4,
     &CtrlArmy::precioChickenSpeed},
    {"wingPower", &EstadoJuego::wingPowerLevel, &CtrlArmy::mejora1, &CtrlArmy::buttonMejora1,
     &CtrlArmy::precioWingPower},
    {"energyDrain", &EstadoJuego::energyDrainLevel, &CtrlArmy::mejora3, &CtrlArmy::buttonMejora3,
     &CtrlArmy::precioEnergyDrain},
    {"energyRecovery", &EstadoJuego::energyRecoverLevel, &CtrlArmy::mejora2, &CtrlArmy::buttonMejora2,
     &CtrlArmy::precioEnergyRecovery},
    {"friction", &EstadoJuego::frictionLevel, &CtrlArmy::mejora10, &CtrlArmy::buttonMejora10,
     &CtrlArmy::precioFriction},
    {"food", &EstadoJuego::energyItemLevel, &CtrlArmy::mejora9, &CtrlArmy::buttonMejora9, &CtrlArmy::precioFood},
    {"rocketPower", &EstadoJuego::rocketPowerLevel, &CtrlArmy::mejora7, &CtrlArmy::buttonMejora7,
     &CtrlArmy::precioRocketPower},
    {"rocketTime", &EstadoJuego::rocketTimeLevel, &CtrlArmy::mejora8, &CtrlArmy::buttonMejora8,
     &CtrlArmy::precioRocketTime},
    {"magnetTime", &EstadoJuego::magnetTimeLevel, &CtrlArmy::mejora5, &CtrlArmy::buttonMejora5,
     &CtrlArmy::precioMagnetTime},
    {"magnetPower", &EstadoJuego::magnetPowerLevel, &CtrlArmy::mejora6, &CtrlArmy::buttonMejora6,
     &CtrlArmy::precioMagnetPower},
}};

// Every track's level as a game flies with it, by the names of the report.
constexpr std::array<std::pair<const char*, std::int32_t EstadoJuego::*>, 14> kAllLevels{{
    {"wingPower", &EstadoJuego::wingPowerLevel},
    {"energyRecovery", &EstadoJuego::energyRecoverLevel},
    {"energyDrain", &EstadoJuego::energyDrainLevel},
    {"chickenSpeed", &EstadoJuego::chickenMaxSpeedLevel},
    {"magnetTime", &EstadoJuego::magnetTimeLevel},
    {"magnetPower", &EstadoJuego::magnetPowerLevel},
    {"rocketPower", &EstadoJuego::rocketPowerLevel},
    {"rocketTime", &EstadoJuego::rocketTimeLevel},
    {"food", &EstadoJuego::energyItemLevel},
    {"friction", &EstadoJuego::frictionLevel},
    {"vanSpeed", &EstadoJuego::iceCreamSpeedLevel},
    {"vanFuel", &EstadoJuego::iceCreamGasLevel},
    {"planeSpeed", &EstadoJuego::planeSpeedLevel},
    {"planeFuel", &EstadoJuego::planeGasLevel},
}};

// A cannon tied to its members in the same way. Its panel has separate buttons for buying and for
// using, and got decides which of the two nextGoal() aims at.
struct CannonRef {
  bool EstadoJuego::*got;
  eng::GameObject* CtrlArmy::*panel;
  eng::GameObject* CtrlArmy::*buy;
  eng::GameObject* CtrlArmy::*use;
  std::int32_t CtrlArmy::*price;
};
// The order matters: index i stands for cannon i + 2 in the report and for the value i + 1 in
// cannonActual. The first entry is thus cannon 2, mounted when cannonActual is 1.
constexpr std::array<CannonRef, 5> kCannons{{
    {&EstadoJuego::gotCannon2, &CtrlArmy::cannon2, &CtrlArmy::buttonComprarCannon2, &CtrlArmy::buttonUsarCannon2,
     &CtrlArmy::precioCannon2},
    {&EstadoJuego::gotCannon3, &CtrlArmy::cannon3, &CtrlArmy::buttonComprarCannon3, &CtrlArmy::buttonUsarCannon3,
     &CtrlArmy::precioCannon3},
    {&EstadoJuego::gotCannon4, &CtrlArmy::cannon4, &CtrlArmy::buttonComprarCannon4, &CtrlArmy::buttonUsarCannon4,
     &CtrlArmy::precioCannon4},
    {&EstadoJuego::gotCannon5, &CtrlArmy::cannon5, &CtrlArmy::buttonComprarCannon5, &CtrlArmy::buttonUsarCannon5,
     &CtrlArmy::precioCannon5},
    {&EstadoJuego::gotCannon6, &CtrlArmy::cannon6, &CtrlArmy::buttonComprarCannon6, &CtrlArmy::buttonUsarCannon6,
     &CtrlArmy::precioCannon6},
}};
// The value cascoActual has while the helmet of casco4 is worn.
constexpr std::int32_t kAviator = 4;

// One tap's worth of a purchase: the tab it is in, the panel and the button to press.
struct Goal {
  eng::Button* tab = nullptr;
  eng::GameObject* group = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* button = nullptr;
  std::int32_t price = 0; // 0 for mounting or wearing what is owned
  std::string bought;     // what the report says, empty for mounting or wearing
};

// Reads the object's own flag and leaves its parents out, unlike shown(). A track's button must
// still count while its tab is closed, or nextGoal() would weigh just the tab that happens to be
// open.
bool shownSelf(const eng::GameObject* o) {
  return o != nullptr && o->activeSelf();
}

// Picks the goal afresh from the current state, in two stages: put on the best that is owned, then
// find the cheapest thing the coins can pay for. It changes nothing itself, and returns nothing
// when neither stage has a candidate.
std::optional<Goal> nextGoal(CtrlArmy& a, const EstadoJuego& e) {
  // What is owned and better is put on first: it costs nothing.
  for (std::size_t i = kCannons.size(); i-- > 0;) {
    const CannonRef& c = kCannons[i];
    if (e.*c.got) {
      // The search runs from the last cannon down, so the first owned one is the best. With
      // cannons 2 and 4 owned it stops at i = 2 and wants cannonActual 3; if that is mounted
      // already, the break below keeps it from going back to cannon 2.
      if (e.cannonActual != static_cast<std::int32_t>(i + 1)) {
        return Goal{a.cannonButton, a.grupoCannons, a.*c.panel, a.*c.use, 0, {}};
      }
      break;
    }
  }
  if (e.gotCasco4 && e.cascoActual != kAviator) {
    return Goal{a.cascosButton, a.grupoCascos, a.casco4, a.buttonUsarCasco4, 0, {}};
  }

  std::optional<Goal> best;
  auto consider = [&](Goal g) {
    // The strict comparison keeps the earlier candidate on equal prices, which is what gives the
    // order of kFlightTracks its meaning. With 500 coins and prices of 300, 300 and 600, the first
    // 300 wins and the 600 is passed over.
    if (g.price <= a.coinsActual && (!best || g.price < best->price)) {
      best = std::move(g);
    }
  };
  for (const TrackRef& t : kFlightTracks) {
    const std::int32_t level = e.*t.level;
    // Below the top, with its button up and the price the shop wrote on it.
    if (level >= 1 && level < 9 && shownSelf(a.*t.button) && a.*t.price > 0) {
      // The report names the level being bought: wingPower at level 1 gives "wingPower 2", and the
      // last step, from 8, gives 9.
      consider({a.mejorasButton, a.grupoMejoras, a.*t.panel, a.*t.button, a.*t.price,
                std::string(t.name) + " " + std::to_string(level + 1)});
    }
  }
  for (std::size_t i = 0; i < kCannons.size(); ++i) {
    const CannonRef& c = kCannons[i];
    if (!(e.*c.got)) {
      // Just the first cannon not yet owned is weighed, even when it costs too much, so cannons
      // are bought in order. With only cannon 2 owned, i = 1 gives "cannon 3".
      consider({a.cannonButton, a.grupoCannons, a.*c.panel, a.*c.buy, a.*c.price, "cannon " + std::to_string(i + 2)});
      break;
    }
  }
  if (!e.gotCasco4) {
    consider({a.cascosButton, a.grupoCascos, a.casco4, a.buttonComprarCasco4, a.precioCasco4, "helmet 4"});
  }
  return best;
}

} // namespace

// Works in steps over many calls: open the panel, let shopStep() tap towards a purchase, then
// close. Once shopped_ is set, each call returns false at once.
bool AutoPlayer::shop(game::GameCtrl& ctrl) {
  if (!style_.shop || shopped_) {
    return false;
  }
  if (!shown(ctrl.panelShop)) {
    if (!tapButton(ctrl.buttonShop)) {
      shopped_ = true; // no shop to be had on these results
      return false;
    }
    return true;
  }
  auto* army = ctrl.panelShop->getComponent<game::CtrlArmy>();
  // The order of the tests counts: army is checked before it is used, and the cap before another
  // step is made. A false from shopStep() is the normal way out, when nothing affordable is left
  // or a tap did not go through.
  if (army == nullptr || ++shopTaps_ > kMostShopTaps || !shopStep(*army)) {
    shopped_ = true;
    tapButton(findInside(*ctrl.panelShop, "BotonCerrar"));
  }
  return true;
}

// Makes one tap towards the goal. The goal is worked out again on each call, so the way from tab
// to panel to button needs no memory of its own, and fewer coins after a purchase change the next
// choice. False tells shop() to close.
bool AutoPlayer::shopStep(game::CtrlArmy& army) {
  const game::EstadoJuego* estado = game::EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return false;
  }
  const std::optional<Goal> goal = nextGoal(army, *estado);
  if (!goal) {
    return false;
  }
  if (!shownSelf(goal->group)) {
    return goal->tab != nullptr && tapButton(&goal->tab->gameObject());
  }
  // Moves on one tap a call until the wanted panel is active; kMostShopTaps bounds this walk if it
  // does not come up.
  if (!shownSelf(goal->panel)) {
    return tapButton(findInside(army.gameObject(), "BotonSiguiente"));
  }
  if (!tapButton(goal->button)) {
    return false;
  }
  // Noted after the tap has gone through, so a refused tap leaves no purchase in the report.
  if (!goal->bought.empty()) {
    bought_.push_back(goal->bought);
  }
  return true;
}

void AutoPlayer::noteFlownWith(GameReport& r) const {
  const game::EstadoJuego* e = game::EstadoJuego::estadoJuego;
  if (e == nullptr) {
    return;
  }
  for (const auto& [name, level] : kAllLevels) {
    r.levels[name] = e->*level;
  }
  // cannonActual counts from 0 and the report from 1, so a value of 0 is reported as cannon 1. The
  // helmet needs no such shift.
  r.cannon = e->cannonActual + 1;
  r.helmet = e->cascoActual;
}

} // namespace app
