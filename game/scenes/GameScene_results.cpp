// The results screen's own pieces: what the count-ups of a finished flight change (the coin and
// egg balances), the new-record badge, the dancing chick, the level bar's filling effect, the
// level-up burst, the chest panel, and the two guides the results may open (the first gift and
// the coin doubler). buildPanels lays out the card with the flight's rows and the buttons, and
// the empty panels these fill.
#include "game/scenes/GameScene_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/flow/ADestruir.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/ChestOpening.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/HideUnderPanels.h"
#include "game/scenes/LabelMirror.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using eng::UiRect;
constexpr float kPi = std::numbers::pi_v<float>;

// A rectangle of `size` whose `pivot` (fractions of itself) sits at `anchor` of the parent,
// moved by `position`: a badge hung to the left of a number, a label under a chest.
UiRect hung(eng::Vec2 anchor, eng::Vec2 pivot, eng::Vec2 position, eng::Vec2 size) {
  return {anchor, anchor, pivot, position, size};
}

// The balances under the flight's rows: the coins count up there as the flight pays them.
void buildBalances(GameSceneParts& s, eng::GameObject& card) {
  eng::Engine& e = s.engine;
  eng::Image& rule = kit::picture(e, card, "Linea", "ui/white", UiRect::at({0.5f, 0.f}, {0.f, 430.f}, {640.f, 3.f}),
                                  palette::kCreamShade);
  rule.preserveAspect = false;
  kit::labelPair(e, card, "SaldoEtiqueta", "Tu saldo", "Your balance",
                 UiRect::at({0.f, 0.f}, {60.f, 446.f}, {300.f, 50.f}),
                 kit::Style{.size = 28, .color = palette::kPlum, .align = eng::HAlign::Left});
  eng::GameObject& row = kit::group(e, card, "Saldo", hung({1.f, 0.f}, {1.f, 0.f}, {-60.f, 442.f}, {400.f, 58.f}));
  const kit::Style amount{.size = 34, .bold = true, .align = eng::HAlign::Left};
  kit::picture(e, row, "IconoMonedas", "ui/icon_coin", UiRect::at({0.f, 0.5f}, {0.f, 0.f}, {44.f, 44.f}));
  mirrorLabel(e, row, "Monedas", s.ctrl.coinsActualText, UiRect::at({0.f, 0.5f}, {54.f, 0.f}, {150.f, 50.f}), amount);
  kit::picture(e, row, "IconoHuevos", "ui/icon_egg", UiRect::at({0.f, 0.5f}, {222.f, 0.f}, {40.f, 46.f}));
  mirrorLabel(e, row, "Huevos", s.ctrl.huevosActualText, UiRect::at({0.f, 0.5f}, {272.f, 0.f}, {128.f, 50.f}), amount);
}

// A badge beside the best flight while its record highlight runs.
void buildRecordBadge(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::GameObject& best = s.ctrl.mejorVueloText->gameObject();
  auto* record = best.getComponent<eng::Animator>();
  if (record == nullptr) {
    return;
  }
  const UiRect at = hung({0.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {176.f, 46.f});
  eng::Image& badge = kit::panel(e, best, "NuevoRecord", at, "ui/button");
  badge.color = palette::kCoral;
  badge.sliceBorder = 20.f;
  badge.raycastTarget = false;
  kit::labelPair(e, badge.gameObject(), "Texto", "¡RÉCORD!", "RECORD!", UiRect::fill(),
                 kit::Style{.size = 24, .color = palette::kWhite, .bold = true, .shadow = true});
  badge.gameObject().setActive(false);
  // Watched from the number, which is always shown: the badge itself is hidden until then.
  auto& view = best.addComponent<AnimatorView>();
  view.animator = record;
  eng::Image* b = &badge;
  view.pose = [b, at](const eng::Animator& a, float /*dt*/) {
    b->gameObject().setActive(a.enabled());
    const float pulse = 1.f + 0.08f * std::sin(2.f * kPi * a.normalizedTime());
    b->rect.size = at.size * pulse;
  };
}

// The chick dances beside the card, and jumps for joy at a level-up.
void buildDancingChick(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::GameObject& chick = *s.ctrl.pollitoBailon;
  auto* body = chick.getComponent<eng::Image>();
  if (body == nullptr) {
    return;
  }
  eng::Image& wing =
      kit::picture(e, chick, "Ala", "chicken/wings_down", UiRect::at({0.5f, 0.5f}, {-20.f, -4.f}, {67.f, 111.f}));
  auto& dance = chick.addComponent<eng::Animator>();
  dance.addState("Baila", 0.8f, true);
  dance.addState("PollitoLevelUp", 1.2f);
  dance.addTransitionAtEnd("PollitoLevelUp", "Baila");
  auto& view = chick.addComponent<AnimatorView>();
  view.animator = &dance;
  const UiRect rest = body->rect;
  eng::Image* w = &wing;
  view.pose = [body, w, rest](const eng::Animator& a, float /*dt*/) {
    const float t = a.normalizedTime();
    float lift = 0.f;
    bool wingsUp = false;
    float squash = 0.f;
    if (a.isPlaying("PollitoLevelUp")) {
      lift = 90.f * std::sin(kPi * t);
      wingsUp = static_cast<int>(a.stateTime() / 0.08f) % 2 == 0; // flapping fast
    } else {
      // Two hops a beat, landing with a little squash.
      const float hop = std::fabs(std::sin(2.f * kPi * t));
      lift = 14.f * hop;
      wingsUp = hop > 0.6f;
      squash = 0.06f * (1.f - hop);
    }
    body->rect = rest;
    body->rect.position.y -= lift;
    body->rect.size = {rest.size.x * (1.f + squash), rest.size.y * (1.f - squash)};
    w->sprite = wingsUp ? "chicken/wings_up" : "chicken/wings_down";
  };
  chick.setActive(true);
}

// While the bar fills, a spark rides its end.
void buildFillingEffect(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::GameObject& effect = *s.ctrl.efectoFillingBar;
  eng::Slider* bar = s.ctrl.distanceBar;
  effect.setParent(&bar->gameObject(), false);
  if (auto* place = effect.getComponent<eng::Widget>()) {
    place->rect = UiRect::fill();
  }
  eng::Image& glow = kit::picture(e, effect, "Brillo", "fx/spark", UiRect::at({0.f, 0.5f}, {}, {56.f, 56.f}),
                                  eng::Color{255, 244, 170, 230});
  eng::Image& spark = kit::picture(e, effect, "Chispa", "fx/spark", UiRect::at({0.f, 0.5f}, {}, {28.f, 28.f}));
  auto& shine = effect.addComponent<eng::Animator>();
  shine.addState("Brilla", 0.3f, true);
  auto& view = effect.addComponent<AnimatorView>();
  view.animator = &shine;
  eng::Image* g = &glow;
  eng::Image* k = &spark;
  view.pose = [bar, g, k](const eng::Animator& a, float /*dt*/) {
    const float x = bar->normalizedValue();
    const float beat = std::sin(2.f * kPi * a.normalizedTime());
    for (eng::Image* i : {g, k}) {
      i->rect.anchorMin.x = x;
      i->rect.anchorMax.x = x;
    }
    g->rect.size = eng::Vec2{56.f, 56.f} * (1.f + 0.2f * beat);
    k->rect.size = eng::Vec2{28.f, 28.f} * (1.f - 0.2f * beat);
  };
}

// The level-up burst: sparks flying out from the middle of what it is spawned on (the bar, a
// chest), fading as they go.
eng::Prefab levelUpBurst() {
  return [](eng::Engine& e) -> eng::GameObject& {
    constexpr int kSparks = 14;
    constexpr float kLife = 0.9f;
    eng::GameObject& o = e.createObject("EfectoLevelUp");
    o.addComponent<eng::Widget>(UiRect::fill());
    std::vector<eng::Image*> sparks;
    for (int i = 0; i < kSparks; ++i) {
      const eng::Color c = i % 2 == 0 ? palette::kButter : palette::kCream;
      sparks.push_back(&kit::picture(e, o, "Chispa", "fx/spark", UiRect::at({0.5f, 0.5f}, {}, {30.f, 30.f}), c));
    }
    auto& burst = o.addComponent<eng::Animator>();
    burst.addState("Estalla", kLife);
    auto& view = o.addComponent<AnimatorView>();
    view.animator = &burst;
    view.pose = [sparks](const eng::Animator& a, float /*dt*/) {
      const float t = a.normalizedTime();
      const float out = 1.f - (1.f - t) * (1.f - t); // fast, then slowing
      for (std::size_t i = 0; i < sparks.size(); ++i) {
        const float angle = 2.f * kPi * static_cast<float>(i) / static_cast<float>(sparks.size());
        const float reach = (i % 2 == 0 ? 150.f : 100.f) * out;
        eng::Image& sp = *sparks[i];
        sp.rect.position = {std::cos(angle) * reach, std::sin(angle) * reach};
        sp.rect.size = eng::Vec2{30.f, 30.f} * (1.2f - 0.7f * t);
        sp.color.a = static_cast<unsigned char>(255.f * (1.f - t));
      }
    };
    o.addComponent<ADestruir>().tiempoVida = kLife;
    return o;
  };
}

// What the chest panel says at each step: open both chests, until both are tapped; then,
// once both have paid, the button that closes it.
class CofresView : public eng::Behaviour {
public:
  const GameCtrl* ctrl = nullptr;
  std::array<const eng::Button*, 2> cofres{};
  eng::GameObject* pista = nullptr;
  eng::GameObject* cerrar = nullptr;

  void onLateFrame(float /*dt*/) override {
    const bool cerrado =
        std::any_of(cofres.begin(), cofres.end(), [](const eng::Button* b) { return b != nullptr && b->enabled(); });
    pista->setActive(cerrado);
    cerrar->setActive(!cerrado && ctrl->cofresLevelUpAbiertos >= 2);
  }
};

// One chest of the level-up panel: a button bound to the chest operation with itself, whose
// opening animation swaps the closed picture for the open one; its prize is written under it.
eng::GameObject& chest(GameSceneParts& s, eng::GameObject& parent, const char* name, float x, const char* icon,
                       eng::Text* prize) {
  eng::Engine& e = s.engine;
  GameCtrl* ctrl = &s.ctrl;
  eng::GameObject& o = e.createObject(name, &parent);
  const UiRect rest = UiRect::at({0.5f, 0.5f}, {x, -6.f}, {172.f, 190.f});
  auto& button = o.addComponent<eng::Button>("ui/chest_closed", rest);
  button.preserveAspect = true;
  eng::GameObject* self = &o;
  button.onClick = [ctrl, self] { ctrl->abreCofreLevelUp(self); };

  eng::GameObject& row = kit::group(e, o, "Premio", hung({0.5f, 1.f}, {0.5f, 0.f}, {0.f, 12.f}, {200.f, 52.f}));
  kit::picture(e, row, "Icono", icon, UiRect::at({0.f, 0.5f}, {14.f, 0.f}, {44.f, 44.f}));
  if (prize != nullptr) {
    eng::GameObject& label = prize->gameObject();
    label.setParent(&row, false);
    prize->rect = UiRect::at({0.f, 0.5f}, {66.f, 0.f}, {130.f, 50.f});
    prize->fontSize = 36;
    prize->bold = true;
    prize->color = palette::kInk;
    prize->align = eng::HAlign::Left;
  }

  // The prize is a surprise until its chest opens.
  eng::GameObject* prizeRow = &row;
  prizeRow->setActive(false);
  addChestOpening(o, button, "ui/chest_closed", "ui/chest_open", 0.14f,
                  [prizeRow](bool isOpen) { prizeRow->setActive(isOpen); });
  return o;
}

void buildLevelUpPanel(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::GameObject& panel = *s.ctrl.panelLevelUp;
  kit::veil(e, panel, "Velo");
  eng::Image& card =
      kit::panel(e, panel, "Tarjeta", UiRect::at({0.5f, 0.5f}, {0.f, 30.f}, {720.f, 480.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  eng::Image& ribbon =
      kit::picture(e, panel, "Cinta", "ui/ribbon", UiRect::at({0.5f, 0.5f}, {0.f, -212.f}, {540.f, 118.f}));
  kit::labelPair(e, ribbon.gameObject(), "Titulo", "¡NUEVO NIVEL!", "LEVEL UP!",
                 UiRect::at({0.5f, 0.5f}, {0.f, -8.f}, {400.f, 60.f}),
                 kit::Style{.size = 40, .color = palette::kWhite, .bold = true, .shadow = true});
  mirrorLabel(e, c, "Nivel", s.ctrl.playerLevelText, UiRect::at({0.5f, 0.f}, {0.f, 58.f}, {400.f, 56.f}),
              kit::Style{.size = 34, .bold = true});
  auto& view = panel.addComponent<CofresView>();
  view.ctrl = &s.ctrl;
  view.cofres = {
      chest(s, c, "Cofre1", -150.f, "ui/icon_coin", s.ctrl.coinsLevelUpPrizeText).getComponent<eng::Button>(),
      chest(s, c, "Cofre2", 150.f, "ui/icon_egg", s.ctrl.egssLevelUpPrizeText).getComponent<eng::Button>()};
  view.pista = &kit::labelPair(e, c, "Pista", "¡Abre los dos cofres!", "Open both chests!",
                               UiRect::at({0.5f, 1.f}, {0.f, -40.f}, {600.f, 44.f}),
                               kit::Style{.size = 28, .color = palette::kPlum, .bold = true});
  // Once both have paid, the panel may be closed without waiting for it to go by itself.
  eng::GameObject* self = &panel;
  eng::Button& close = kit::textButton(
      e, c, "BotonCerrar", "¡Genial!", "Great!", UiRect::at({0.5f, 1.f}, {0.f, -24.f}, {300.f, 80.f}), palette::kGrass,
      [self] {
        scene::click();
        self->setActive(false);
      },
      "ui/icon_check");
  close.answersKeys = true;
  close.gameObject().setActive(false);
  view.cerrar = &close.gameObject();
  s.modals.push_back(&panel);
}

// A guide card over a veil: a title, a picture, a few words and one button.
struct GuideWords {
  const char* titleEs;
  const char* titleEn;
  const char* textEs;
  const char* textEn;
  const char* buttonEs;
  const char* buttonEn;
};

eng::GameObject& guideCard(GameSceneParts& s, eng::GameObject& panel, const char* picture, const GuideWords& w,
                           std::function<void()> close) {
  eng::Engine& e = s.engine;
  kit::veil(e, panel, "Velo");
  eng::Image& card = kit::panel(e, panel, "Tarjeta", UiRect::at({0.5f, 0.5f}, {}, {660.f, 480.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  kit::labelPair(e, c, "Titulo", w.titleEs, w.titleEn, UiRect::at({0.5f, 0.f}, {0.f, 30.f}, {600.f, 60.f}),
                 kit::Style{.size = 42, .bold = true});
  kit::picture(e, c, "Imagen", picture, UiRect::at({0.5f, 0.f}, {0.f, 100.f}, {130.f, 143.f}));
  kit::labelPair(e, c, "Texto", w.textEs, w.textEn, UiRect::at({0.5f, 0.f}, {0.f, 256.f}, {580.f, 104.f}),
                 kit::Style{.size = 26});
  kit::textButton(e, c, "BotonCerrar", w.buttonEs, w.buttonEn, UiRect::at({0.5f, 1.f}, {0.f, -28.f}, {340.f, 84.f}),
                  palette::kGrass, std::move(close), "ui/icon_check")
      .answersKeys = true;
  s.modals.push_back(&panel);
  return c;
}

void buildResultGuides(GameSceneParts& s) {
  eng::GameObject* gift = s.ctrl.panelFirstTimePresent;
  guideCard(s, *gift, "ui/chest_open",
            {"¡Tu primer regalo!", "Your first gift!",
             "Has cumplido tu primera misión. Recoge su premio en las misiones.",
             "Your first mission is done. Collect its prize from the missions.", "¡Genial!", "Great!"},
            [gift] {
              scene::click();
              gift->setActive(false);
            });

  GameCtrl* ctrl = &s.ctrl;
  eng::GameObject& doubler =
      guideCard(s, *s.ctrl.firstDoubler, "ui/chest3_open",
                {"¡Monedas dobles!", "Double coins!",
                 "El doblador del huevo sorpresa: ¡en tu próximo vuelo cada moneda vale dos!",
                 "The surprise egg's doubler: on your next flight every coin counts twice!", "¡Entendido!", "Got it!"},
                [ctrl] {
                  scene::click();
                  ctrl->finDeFirstDoubler();
                });
  kit::label(s.engine, doubler, "Doble", "x2", UiRect::at({0.5f, 0.f}, {120.f, 180.f}, {110.f, 70.f}),
             kit::Style{.size = 56, .color = palette::kCoral, .bold = true});
}

} // namespace

std::vector<eng::GameObject*> resultsCovers(const GameCtrl& g) {
  return {g.panelLevelUp, g.panelFirstTimePresent, g.firstDoubler, g.panelHuevoSorpresa};
}

namespace {

// What of the results makes way for the panels shown instead of it: the card, its dancing
// chick and its column of buttons.
std::vector<eng::GameObject*> resultsUnderCovers(const GameCtrl& g) {
  return {g.distanciaFinalText->gameObject().parent(), g.pollitoBailon, g.buttonRanking->parent()};
}

} // namespace

void resultsMakeWayFor(const GameCtrl& g, eng::GameObject& panel) {
  if (g.distanciaFinalText == nullptr || g.buttonRanking == nullptr) {
    return; // a scene without the results
  }
  for (eng::GameObject* under : resultsUnderCovers(g)) {
    if (auto* hide = under != nullptr ? under->getComponent<HideUnderPanels>() : nullptr) {
      hide->panels.push_back(&panel);
    }
  }
}

void buildResultsScreen(GameSceneParts& s) {
  GameCtrl& g = s.ctrl;
  if (g.distanciaFinalText == nullptr || g.distanciaFinalText->gameObject().parent() == nullptr ||
      g.mejorVueloText == nullptr || g.pollitoBailon == nullptr || g.distanceBar == nullptr ||
      g.efectoFillingBar == nullptr || g.panelLevelUp == nullptr || g.panelFirstTimePresent == nullptr ||
      g.firstDoubler == nullptr || g.buttonRanking == nullptr) {
    return; // a scene without the results' panel has no results to finish
  }
  buildBalances(s, *g.distanciaFinalText->gameObject().parent());
  buildRecordBadge(s);
  buildDancingChick(s);
  buildFillingEffect(s);
  g.efectoLevelUp = levelUpBurst();
  buildLevelUpPanel(s);
  buildResultGuides(s);
  // One panel at a time: the chests, the surprise egg and the guides of the results are shown
  // instead of the card and its buttons, not over them.
  for (eng::GameObject* under : resultsUnderCovers(g)) {
    under->addComponent<HideUnderPanels>().panels = resultsCovers(g);
  }
}

} // namespace game
