// The panels of "GameScene" that open over the game: pause, loading, the results screen with
// its buttons, the shop, and the places of the panels that later parts of the game fill (the
// missions before a game, the surprise egg, the level-up chest, the final shot, the ending).
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/services/CtrlLoadingPanel.h"

namespace game {

namespace {

using eng::UiRect;

eng::GameObject& hiddenGroup(eng::Engine& e, eng::GameObject& parent, const char* name) {
  eng::GameObject& o = kit::group(e, parent, name, UiRect::fill());
  o.setActive(false);
  return o;
}

void buildPause(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  GameCtrl* ctrl = &s.ctrl;
  eng::Image& veil = kit::veil(e, *s.overlay, "PausePanel");
  eng::GameObject& panel = veil.gameObject();
  eng::Image& card = kit::panel(e, panel, "Tarjeta", UiRect::at({0.5f, 0.5f}, {}, {460.f, 380.f}), "ui/panel_paper");
  kit::labelPair(e, card.gameObject(), "Titulo", "Pausa", "Paused", UiRect::at({0.5f, 0.f}, {0.f, 34.f}, {400.f, 70.f}),
                 kit::Style{.size = 56, .bold = true});
  kit::textButton(
      e, card.gameObject(), "BotonSeguir", "Seguir", "Resume", UiRect::at({0.5f, 0.f}, {0.f, 138.f}, {340.f, 96.f}),
      palette::kButter, [ctrl] { ctrl->pauseGame(); }, "ui/icon_play");
  kit::textButton(
      e, card.gameObject(), "BotonSalir", "Salir", "Quit", UiRect::at({0.5f, 0.f}, {0.f, 254.f}, {340.f, 86.f}),
      palette::kCoral, [ctrl] { ctrl->cierraJuego(); }, "ui/icon_quit");
  panel.setActive(false);
  s.ctrl.pausePanel = &panel;
  s.modals.push_back(&panel);
}

void buildLoading(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::Image& back = kit::veil(e, *s.overlay, "PanelLoading", palette::kPlum);
  eng::GameObject& panel = back.gameObject();
  kit::picture(e, panel, "Gallina", "chicken/body", UiRect::at({0.5f, 0.5f}, {0.f, -150.f}, {150.f, 129.f}));
  kit::picture(e, panel, "Alas", "chicken/wings_up", UiRect::at({0.5f, 0.5f}, {-18.f, -156.f}, {66.f, 110.f}));
  auto& loading = panel.addComponent<CtrlLoadingPanel>();
  loading.loadingText = &kit::label(e, panel, "LoadingText", "", UiRect::at({0.5f, 0.5f}, {0.f, -20.f}, {800.f, 80.f}),
                                    kit::Style{.size = 60, .color = palette::kButter, .bold = true});
  loading.tipText = &kit::label(e, panel, "TipText", "", UiRect::at({0.5f, 0.5f}, {0.f, 120.f}, {1000.f, 170.f}),
                                kit::Style{.size = 30, .color = palette::kCream});
  panel.setActive(false);
  s.ctrl.panelLoading = &panel;
  s.modals.push_back(&panel);
}

// The results: what the flight earned and the ways on. The counting and the reveals are the
// controller's; the buttons wait hidden until it shows them.
eng::GameObject& buildResults(GameSceneParts& s, eng::GameObject& endFly) {
  eng::Engine& e = s.engine;
  GameCtrl* ctrl = &s.ctrl;
  eng::Image& veil = kit::veil(e, endFly, "PanelEnd");
  eng::GameObject& end = veil.gameObject();
  eng::Image& card =
      kit::panel(e, end, "Resultados", UiRect::at({0.5f, 0.f}, {0.f, 30.f}, {760.f, 520.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  const kit::Style caption{.size = 28, .color = palette::kPlum, .align = eng::HAlign::Left};
  const kit::Style value{.size = 36, .bold = true, .align = eng::HAlign::Right};
  auto row = [&](int i, const char* name, const char* es, const char* en, const char* initial) {
    const float y = 110.f + static_cast<float>(i) * 62.f;
    std::string labelName = name;
    labelName += "Etiqueta";
    kit::labelPair(e, c, labelName, es, en, UiRect::at({0.f, 0.f}, {60.f, y}, {380.f, 50.f}), caption);
    return &kit::label(e, c, name, initial, UiRect::at({1.f, 0.f}, {-60.f, y}, {280.f, 50.f}), value);
  };
  kit::labelPair(e, c, "Titulo", "¡Buen vuelo!", "Nice flight!", UiRect::at({0.5f, 0.f}, {0.f, 28.f}, {600.f, 64.f}),
                 kit::Style{.size = 48, .bold = true});
  s.ctrl.distanciaFinalText = row(0, "DistanciaFinal", "Distancia", "Distance", "0 m");
  s.ctrl.mejorVueloText = row(1, "MejorVuelo", "Mejor vuelo", "Best flight", "0 m");
  s.ctrl.monedasRecogidasText = row(2, "MonedasRecogidas", "Monedas", "Coins", "0");
  s.ctrl.distanciaAcumuladaText = row(3, "DistanciaAcumulada", "Distancia total", "Total distance", "0 m");

  // The record highlight: off until a flight beats the best.
  eng::GameObject& best = s.ctrl.mejorVueloText->gameObject();
  auto& record = best.addComponent<eng::Animator>();
  record.addState("NuevoRecord", 0.6f, true);
  record.setEnabled(false);
  auto& glow = best.addComponent<AnimatorView>();
  glow.animator = &record;
  eng::Text* bestText = s.ctrl.mejorVueloText;
  glow.pose = [bestText](const eng::Animator& a, float /*dt*/) {
    bestText->color = a.enabled() && a.normalizedTime() < 0.5f ? palette::kCoral : palette::kInk;
  };

  // The coins' children: 0 the coin, 1 the doubling badge.
  eng::GameObject& coins = s.ctrl.monedasRecogidasText->gameObject();
  kit::picture(e, coins, "Moneda", "ui/icon_coin", UiRect::at({1.f, 0.5f}, {48.f, 0.f}, {40.f, 40.f}));
  eng::Text& doubled = kit::label(e, coins, "Doble", "x2", UiRect::at({0.f, 0.5f}, {-10.f, 0.f}, {70.f, 46.f}),
                                  kit::Style{.size = 34, .color = palette::kCoral, .bold = true});
  doubled.gameObject().setActive(false);

  // The level: its text, its bar and the metres to its goal.
  s.ctrl.playerLevelText = &kit::label(e, c, "PlayerLevel", "", UiRect::at({0.f, 0.f}, {60.f, 368.f}, {220.f, 50.f}),
                                       kit::Style{.size = 24, .bold = true, .align = eng::HAlign::Left});
  s.ctrl.distanceBar = &kit::bar(e, c, "DistanceBar", UiRect::at({0.f, 0.f}, {270.f, 372.f}, {430.f, 40.f}),
                                 "ui/bar_fill_level", 0.f, 1000.f);
  s.ctrl.distanceLevelObjetive =
      &kit::label(e, s.ctrl.distanceBar->gameObject(), "DistanceLevelObjetive", "", UiRect::fill(),
                  kit::Style{.size = 22, .color = palette::kWhite, .bold = true, .shadow = true});

  // The dancing chick of the results.
  eng::Image& chick =
      kit::picture(e, end, "PollitoBailon", "chicken/body", UiRect::at({0.5f, 0.f}, {-470.f, 380.f}, {150.f, 129.f}));
  s.ctrl.pollitoBailon = &chick.gameObject();
  chick.gameObject().setActive(false);

  // The ways on, revealed one by one: leaderboard, shop, play again, main menu. A column right
  // of the card, clear of the balance bar at the bottom left.
  eng::GameObject& row4 = kit::group(e, end, "Botones", UiRect::at({1.f, 0.5f}, {-14.f, -70.f}, {236.f, 404.f}));
  const eng::Vec2 size{236.f, 88.f};
  auto at = [&](int i) { return UiRect::at({0.5f, 0.f}, {0.f, static_cast<float>(i) * 105.f}, size); };
  constexpr int kLabel = 30;
  s.ctrl.buttonRanking = &kit::textButton(
                              e, row4, "ButtonRanking", "Ranking", "Ranking", at(0), palette::kCream,
                              [ctrl] { ctrl->muestraRanking(); }, "ui/icon_ranking", kLabel)
                              .gameObject();
  s.ctrl.buttonShop = &kit::textButton(
                           e, row4, "ButtonShop", "Tienda", "Shop", at(1), palette::kSky,
                           [ctrl] {
                             // The results' shop takes their place; it shows them again as it
                             // closes.
                             if (ctrl->panelShop != nullptr) {
                               ctrl->panelEndFly->child(0)->setActive(false);
                               ctrl->panelShop->setActive(true);
                             }
                           },
                           "ui/icon_shop", kLabel)
                           .gameObject();
  s.ctrl.buttonPlay = &kit::textButton(
                           e, row4, "ButtonPlay", "Otra vez", "Again", at(2), palette::kButter,
                           [ctrl] { ctrl->cargaJuego(); }, "ui/icon_play", kLabel)
                           .gameObject();
  s.ctrl.buttonMain = &kit::textButton(
                           e, row4, "ButtonMain", "Menú", "Menu", at(3), palette::kCream,
                           [ctrl] { ctrl->toMainMenu(); }, "ui/icon_home", kLabel)
                           .gameObject();
  for (eng::GameObject* b : {s.ctrl.buttonRanking, s.ctrl.buttonShop, s.ctrl.buttonPlay, s.ctrl.buttonMain}) {
    b->setActive(false);
  }
  return end;
}

void buildLaterPanels(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  s.ctrl.panelQuestFirst = &hiddenGroup(e, *s.menus, "PanelQuestFirst");
  s.ctrl.panelHuevoSorpresa = &hiddenGroup(e, *s.menus, "PanelHuevoSorpresa");
  eng::GameObject& levelUp = hiddenGroup(e, *s.menus, "PanelLevelUp");
  s.ctrl.panelLevelUp = &levelUp;
  s.ctrl.coinsLevelUpPrizeText =
      &kit::label(e, levelUp, "CoinsLevelUpPrize", "", UiRect::at({0.5f, 0.5f}, {}, {300.f, 50.f}));
  s.ctrl.egssLevelUpPrizeText =
      &kit::label(e, levelUp, "EgssLevelUpPrize", "", UiRect::at({0.5f, 0.5f}, {0.f, 60.f}, {300.f, 50.f}));
  s.ctrl.efectoFillingBar = &hiddenGroup(e, *s.menus, "EfectoFillingBar");
  s.ctrl.panelFirstTimePresent = &hiddenGroup(e, *s.overlay, "PanelFirstTimePresent");
  s.ctrl.firstDoubler = &hiddenGroup(e, *s.overlay, "FirstDoubler");
  // The final shot's panel and the ending are built with the final area (GameScene_final.cpp).
}

} // namespace

void buildPanels(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  // The results and the shop share a container: the shop is opened over, or instead of, them.
  eng::GameObject& endFly = hiddenGroup(e, *s.menus, "PanelEndFly");
  s.ctrl.panelEndFly = &endFly;
  s.modals.push_back(&endFly);
  eng::GameObject& end = buildResults(s, endFly);
  buildShop(s, endFly, end);
  buildLaterPanels(s);
  buildPause(s);
  buildLoading(s);
}

} // namespace game
