// The readouts and controls of the aim and the flight that are not the chicken's own: the
// power bar with its perfect-shot badge, the distance, the pause button, the balance bar at
// the bottom, the surprise egg's mark and the reactor's bar.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AimHint.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using eng::UiRect;

// The power bar runs between the mounted cannon's bounds; the first cannon's until then.
void buildPowerBar(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  // Bottom centre, where the thumb of a player holding a phone in landscape rests. Taps on it
  // reach the world: the power tap may land anywhere.
  eng::Slider& bar = kit::bar(e, *s.hud, "PowerBar", UiRect::at({0.5f, 1.f}, {0.f, -38.f}, {460.f, 50.f}),
                              "ui/bar_fill_power", 7.f, 70.f);
  eng::GameObject& o = bar.gameObject();
  // Child 0: its title. Child 1: the mark of full power at its end. Child 2: the badge.
  kit::labelPair(
      e, o, "Titulo", "POTENCIA", "POWER", UiRect::at({0.f, 0.f}, {6.f, -40.f}, {300.f, 36.f}),
      kit::Style{.size = 26, .color = palette::kCream, .bold = true, .align = eng::HAlign::Left, .shadow = true});
  kit::picture(e, o, "Maximo", "ui/pip_on", UiRect::at({1.f, 0.5f}, {2.f, 0.f}, {34.f, 34.f}));
  eng::Image& badge =
      kit::picture(e, o, "PerfectShot", "ui/badge_perfect", UiRect::at({1.f, 0.5f}, {150.f, -34.f}, {150.f, 150.f}));
  kit::labelPair(e, badge.gameObject(), "Texto", "¡PERFECTO!", "PERFECT!",
                 UiRect::at({0.5f, 1.f}, {0.f, 18.f}, {260.f, 44.f}),
                 kit::Style{.size = 32, .color = palette::kButter, .bold = true, .shadow = true});
  badge.gameObject().setActive(false);
  s.ctrl.powerBar = &bar;

  // What the next tap does, for a player who has not read the guide.
  eng::Text& hint = kit::label(e, *s.hud, "AimHint", "", UiRect::at({0.5f, 0.f}, {0.f, 196.f}, {900.f, 56.f}),
                               kit::Style{.size = 40, .color = palette::kWhite, .bold = true, .shadow = true});
  auto& aim = hint.gameObject().addComponent<AimHint>();
  aim.gameCtrl = &s.ctrl;
  aim.text = &hint;
  s.aimHint = &aim;
}

void buildTopBar(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  s.ctrl.textDistancia = &kit::label(
      e, *s.hud, "TextDistancia", "0 m", UiRect::at({0.f, 0.f}, {28.f, 14.f}, {420.f, 70.f}),
      kit::Style{.size = 54, .color = palette::kWhite, .bold = true, .align = eng::HAlign::Left, .shadow = true});

  eng::Button& pause =
      kit::roundButton(e, *s.hud, "ButtonPause", "ui/icon_pause", UiRect::at({1.f, 0.f}, {-24.f, 20.f}, {88.f, 88.f}),
                       palette::kSky, [ctrl = &s.ctrl] { ctrl->pauseGame(); });
  pause.gameObject().setActive(false);
  s.ctrl.buttonPause = &pause.gameObject();

  // The mark of a surprise egg caught in this flight: its prizes wait at the results.
  eng::Image& egg = kit::picture(e, *s.hud, "HuevoSorpresa", "world/common/surprise_egg",
                                 UiRect::at({1.f, 0.f}, {-132.f, 24.f}, {64.f, 78.f}));
  egg.gameObject().setActive(false);
  s.ctrl.huevoSorpresa = &egg.gameObject();

  // The reactor's power, shown from the final shooting position on.
  eng::Slider& reactor = kit::bar(e, *s.hud, "ReactorLifeBar", UiRect::at({0.5f, 0.f}, {0.f, 104.f}, {520.f, 44.f}),
                                  "ui/bar_fill_reactor", 0.f, 50000.f);
  s.ctrl.reactorLifeAmount =
      &kit::label(e, reactor.gameObject(), "ReactorLifeAmount", "", UiRect::fill(),
                  kit::Style{.size = 24, .color = palette::kWhite, .bold = true, .shadow = true});
  reactor.gameObject().setActive(false);
  s.ctrl.reactorLifeBar = &reactor;
}

// The balance bar: the coins and eggs the player owns, on a wooden plank at the bottom.
void buildBalanceBar(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::Image& wood =
      kit::panel(e, *s.hud, "MaderaDown", UiRect::at({0.f, 1.f}, {20.f, -20.f}, {380.f, 76.f}), "ui/panel_wood");
  wood.raycastTarget = false; // a tap on it still aims: it is a readout, not a control
  eng::GameObject& o = wood.gameObject();
  const kit::Style amount{
      .size = 32, .color = palette::kCream, .bold = true, .align = eng::HAlign::Left, .shadow = true};
  kit::picture(e, o, "IconoMonedas", "ui/icon_coin", UiRect::at({0.f, 0.5f}, {18.f, 0.f}, {48.f, 48.f}));
  s.ctrl.coinsActualText =
      &kit::label(e, o, "CoinsActual", "0", UiRect::at({0.f, 0.5f}, {74.f, 0.f}, {120.f, 50.f}), amount);
  kit::picture(e, o, "IconoHuevos", "ui/icon_egg", UiRect::at({0.f, 0.5f}, {200.f, 0.f}, {44.f, 48.f}));
  s.ctrl.huevosActualText =
      &kit::label(e, o, "HuevosActual", "0", UiRect::at({0.f, 0.5f}, {252.f, 0.f}, {116.f, 50.f}), amount);
  o.setActive(false);
  s.ctrl.maderaDown = &o;
}

} // namespace

void buildHud(GameSceneParts& s) {
  buildPowerBar(s);
  buildTopBar(s);
  buildBalanceBar(s);
}

} // namespace game
