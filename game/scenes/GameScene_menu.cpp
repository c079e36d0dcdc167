// The main menu of "GameScene": a panel over the world, where the cannon already swings.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using eng::UiRect;

// A mute button: child 0 is the muted icon, child 1 the sound-on icon; the controller shows
// the one of the current state.
eng::GameObject& muteButton(GameSceneParts& s, eng::GameObject& parent, const char* name, const char* mutedIcon,
                            const char* onIcon, UiRect rect, std::function<void()> onClick) {
  eng::Engine& e = s.engine;
  eng::Button& b = kit::roundButton(e, parent, name, "", rect, palette::kSky, std::move(onClick));
  const float side = rect.size.x * 0.58f;
  const UiRect icon = UiRect::at({0.5f, 0.5f}, {0.f, -4.f}, {side, side});
  kit::picture(e, b.gameObject(), "Silencio", mutedIcon, icon).gameObject().setActive(false);
  kit::picture(e, b.gameObject(), "Sonido", onIcon, icon);
  return b.gameObject();
}

} // namespace

void buildMenu(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  GameCtrl* ctrl = &s.ctrl;
  // A light veil: the world stays in sight, but every tap meets the menu.
  eng::Image& veil = kit::veil(e, *s.menus, "PanelMain", {61, 44, 62, 60});
  eng::GameObject& menu = veil.gameObject();
  s.ctrl.panelMain = &menu;
  s.modals.push_back(&menu);

  // The title, over the sky.
  eng::GameObject& title = kit::group(e, menu, "Titulo", UiRect::at({0.f, 0.f}, {40.f, 30.f}, {720.f, 150.f}));
  kit::picture(e, title, "Gallina", "chicken/body", UiRect::at({0.f, 0.5f}, {0.f, 0.f}, {150.f, 129.f}));
  kit::picture(e, title, "Casco", "chicken/helmet_aviator", UiRect::at({0.f, 0.5f}, {96.f, -52.f}, {72.f, 68.f}));
  kit::label(
      e, title, "Nombre", "Vortelan", UiRect::at({0.f, 0.5f}, {170.f, -10.f}, {540.f, 120.f}),
      kit::Style{.size = 104, .color = palette::kButter, .bold = true, .align = eng::HAlign::Left, .shadow = true});
  kit::labelPair(
      e, title, "Lema", "¡Dispara, aletea y vuela lejos!", "Shoot, flap and fly far!",
      UiRect::at({0.f, 1.f}, {178.f, 4.f}, {540.f, 40.f}),
      kit::Style{.size = 28, .color = palette::kCream, .bold = true, .align = eng::HAlign::Left, .shadow = true});

  // The main choices, on a paper card to the right of the cannon.
  eng::Image& card =
      kit::panel(e, menu, "Opciones", UiRect::at({1.f, 0.5f}, {-70.f, 26.f}, {420.f, 404.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  const eng::Vec2 wide{350.f, 88.f};
  kit::textButton(
      e, c, "BotonJugar", "¡Jugar!", "Play!", UiRect::at({0.5f, 0.f}, {0.f, 34.f}, {350.f, 110.f}), palette::kButter,
      [ctrl] { ctrl->playFromMain(); }, "ui/icon_play");
  kit::textButton(
      e, c, "BotonTienda", "Tienda", "Shop", UiRect::at({0.5f, 0.f}, {0.f, 166.f}, wide), palette::kSky,
      [ctrl] { ctrl->abreShop(); }, "ui/icon_shop");
  kit::textButton(
      e, c, "BotonComoJugar", "Cómo jugar", "How to play", UiRect::at({0.5f, 0.f}, {0.f, 270.f}, wide), palette::kCream,
      [ctrl] { ctrl->firstTimeGuide(); }, "ui/icon_next");

  // Round buttons along the bottom of the card: leaderboard, music, effects, rate, quit.
  eng::GameObject& row = kit::group(e, menu, "Botones", UiRect::at({1.f, 1.f}, {-70.f, -20.f}, {420.f, 92.f}));
  const eng::Vec2 round{84.f, 84.f};
  auto slot = [&](int i) { return UiRect::at({0.f, 0.5f}, {static_cast<float>(i) * 84.f, 0.f}, round); };
  kit::roundButton(e, row, "BotonRanking", "ui/icon_ranking", slot(0), palette::kCream,
                   [ctrl] { ctrl->muestraRanking(); });
  s.ctrl.buttonMusic = &muteButton(s, row, "ButtonMusic", "ui/icon_music_off", "ui/icon_music_on", slot(1),
                                   [ctrl] { ctrl->muteMusic(); });
  s.ctrl.buttonSfx =
      &muteButton(s, row, "ButtonSfx", "ui/icon_sfx_off", "ui/icon_sfx_on", slot(2), [ctrl] { ctrl->muteSFX(); });
  s.ctrl.buttonRate = &kit::roundButton(e, row, "ButtonRate", "ui/icon_rate", slot(3), palette::kButter, [ctrl] {
                         ctrl->rateAPP();
                       }).gameObject();
  kit::roundButton(e, row, "BotonSalir", "ui/icon_quit", slot(4), palette::kCoral, [ctrl] { ctrl->cierraJuego(); });
}

} // namespace game
