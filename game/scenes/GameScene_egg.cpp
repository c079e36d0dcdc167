// The surprise egg's prize panel: the big egg that cracks a little more with each tap over its
// glow, the taps still to go, then the burst and three chests (two egg prizes and the coin
// doubler), and the player's egg balance. CtrlHuevoSorpresa on the egg does the work; this
// builds what it shows.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"
#include "game/flow/ADestruir.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/ChestOpening.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SparkBurst.h"
#include "game/scenes/UiKit.h"
#include "game/scenes/WorldPointPin.h"
#include "game/services/GameSounds.h"
#include "game/shop/CtrlHuevoSorpresa.h"

namespace game {

eng::Prefab scene::sparkBurst(scene::SparkLook look) {
  return [look](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& o = e.createObject(look.name);
    o.addComponent<eng::Widget>(eng::UiRect::at({0.5f, 0.5f}, {}, {10.f, 10.f}));
    o.addComponent<WorldPointPin>();
    std::vector<eng::Image*> sparks;
    for (int i = 0; i < look.count; ++i) {
      const eng::Color c = look.colours[static_cast<std::size_t>(i) % look.colours.size()];
      sparks.push_back(
          &kit::picture(e, o, "Chispa", "fx/spark", eng::UiRect::at({0.5f, 0.5f}, {}, {look.size, look.size}), c));
    }
    auto& anim = o.addComponent<eng::Animator>();
    anim.addState("Estalla", look.life);
    auto& view = o.addComponent<AnimatorView>();
    view.animator = &anim;
    view.pose = [sparks, look](const eng::Animator& a, float /*dt*/) {
      const float t = a.normalizedTime();
      const float out = 1.f - (1.f - t) * (1.f - t);
      for (std::size_t i = 0; i < sparks.size(); ++i) {
        const float angle =
            2.f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.3f) / static_cast<float>(sparks.size());
        const float reach = look.reach * (i % 3 == 0 ? 1.f : 0.7f) * out;
        eng::Image& s = *sparks[i];
        s.rect.position = {std::cos(angle) * reach, std::sin(angle) * reach};
        s.rect.size = eng::Vec2{look.size, look.size} * (1.2f - 0.8f * t);
        s.color.a = static_cast<unsigned char>(255.f * (1.f - t));
      }
    };
    o.addComponent<ADestruir>().tiempoVida = look.life;
    return o;
  };
}

namespace {

using eng::UiRect;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr eng::Vec2 kEggSize{224.f, 287.f}; // the art's 186 x 238, a little bigger
constexpr float kBurstAt = 0.3f;            // the shell flies apart when the burst sequence spawns its effect

// The egg's picture for the taps still to go: whole, then ever more cracked.
const char* eggPicture(std::int32_t tapsLeft) {
  if (tapsLeft >= 6) {
    return "ui/egg_big";
  }
  if (tapsLeft >= 4) {
    return "ui/egg_cracked1";
  }
  if (tapsLeft >= 2) {
    return "ui/egg_cracked2";
  }
  return "ui/egg_cracked3";
}

// The egg: it wobbles while it waits, jumps at each tap, shakes hard and bursts after the
// last. Its burst animation starts the burst sequence, once.
CtrlHuevoSorpresa& buildEgg(eng::Engine& e, eng::GameObject& panel) {
  const UiRect rest = UiRect::at({0.5f, 0.5f}, {0.f, 10.f}, kEggSize);
  eng::Image& egg = kit::picture(e, panel, "Huevo", "ui/egg_big", rest);
  auto& ctrl = egg.gameObject().addComponent<CtrlHuevoSorpresa>();
  auto& anim = egg.gameObject().addComponent<eng::Animator>();
  anim.addState("Espera", 1.6f, true);
  anim.addState("HuevoTocado", 0.25f);
  anim.addState("huevoExplota", 0.6f);
  anim.addTransitionAtEnd("HuevoTocado", "Espera");
  CtrlHuevoSorpresa* c = &ctrl;
  anim.addEvent("huevoExplota", 0.f, [c] { c->explotaHuevo(); });

  auto& view = egg.gameObject().addComponent<AnimatorView>();
  view.animator = &anim;
  eng::Image* img = &egg;
  view.pose = [img, c, rest](const eng::Animator& a, float /*dt*/) {
    const float t = a.stateTime();
    img->sprite = eggPicture(c->numberOfTouchs);
    img->rect = rest;
    img->color.a = 255;
    if (a.isPlaying("HuevoTocado")) {
      // A hop and a squash, as if the tap had knocked it.
      const float k = std::sin(kPi * a.normalizedTime());
      img->rect.position.y -= 26.f * k;
      img->rect.size = {rest.size.x * (1.f + 0.08f * k), rest.size.y * (1.f - 0.06f * k)};
    } else if (a.isPlaying("huevoExplota")) {
      if (t < kBurstAt) {
        img->rect.position.x += 14.f * std::sin(t * 90.f); // shaking hard before it goes
        img->rect.size = rest.size * (1.f + 0.25f * t / kBurstAt);
      } else {
        img->color.a = 0; // burst: the chests stand where it was
      }
    } else {
      const float sway = std::sin(2.f * kPi * a.normalizedTime());
      img->rect.position.x += 4.f * sway;
      img->rect.position.y -= 4.f * std::fabs(sway);
    }
  };
  return ctrl;
}

// One chest of the group: a button that opens it once, and under it what it holds, shown as it
// opens.
eng::GameObject& buildChest(eng::Engine& e, eng::GameObject& group, CtrlHuevoSorpresa& egg, int index, float x,
                            const char* closed, const char* open) {
  eng::GameObject& o = e.createObject("CofreSorpresa" + std::to_string(index + 1), &group);
  const UiRect rest = UiRect::at({0.5f, 0.5f}, {x, 0.f}, {180.f, 198.f});
  auto& button = o.addComponent<eng::Button>(closed, rest);
  button.preserveAspect = true;
  CtrlHuevoSorpresa* c = &egg;
  button.onClick = [c, index] { c->abreCofre(index); };

  // The prize row under it (its first child) shows once it is open.
  eng::GameObject* chest = &o;
  addChestOpening(o, button, closed, open, 0.16f, [chest](bool isOpen) {
    if (eng::GameObject* prize = chest->child(0)) {
      prize->setActive(isOpen);
    }
  });
  return o;
}

// The row under a chest: an icon and a number (or a word).
eng::Text& prizeRow(eng::Engine& e, eng::GameObject& chest, const char* icon, const char* text) {
  eng::Image& back = kit::panel(e, chest, "Premio", UiRect::at({0.5f, 1.f}, {0.f, 40.f}, {176.f, 62.f}), "ui/button");
  back.color = palette::kCream;
  back.sliceBorder = 24.f;
  back.raycastTarget = false;
  kit::picture(e, back.gameObject(), "Icono", icon, UiRect::at({0.f, 0.5f}, {16.f, 0.f}, {46.f, 46.f}));
  eng::Text& t = kit::label(e, back.gameObject(), "Cantidad", text, UiRect::at({0.f, 0.5f}, {68.f, 0.f}, {96.f, 52.f}),
                            kit::Style{.size = 36, .bold = true, .align = eng::HAlign::Left});
  back.gameObject().setActive(false);
  return t;
}

void buildChests(eng::Engine& e, eng::GameObject& panel, CtrlHuevoSorpresa& egg) {
  eng::GameObject& group = kit::group(e, panel, "GrupoCofres", UiRect::at({0.5f, 0.5f}, {0.f, 0.f}, {760.f, 300.f}));
  eng::GameObject& first = buildChest(e, group, egg, 0, -250.f, "ui/chest1_closed", "ui/chest1_open");
  eng::GameObject& second = buildChest(e, group, egg, 1, 0.f, "ui/chest2_closed", "ui/chest2_open");
  eng::GameObject& third = buildChest(e, group, egg, 2, 250.f, "ui/chest3_closed", "ui/chest3_open");
  egg.huevosCofre1Text = &prizeRow(e, first, "ui/icon_egg", "");
  egg.huevosCofre2Text = &prizeRow(e, second, "ui/icon_egg", "");
  eng::Text& doubler = prizeRow(e, third, "ui/icon_coin", "x2");
  doubler.color = palette::kCoral;
  // The words under the chests: what to do, then what was won once all three are open.
  const kit::Style words{.size = 32, .color = palette::kCream, .bold = true, .shadow = true};
  const UiRect under = UiRect::at({0.5f, 1.f}, {0.f, 120.f}, {760.f, 48.f});
  eng::GameObject& ask =
      kit::labelPair(e, group, "Pista", "¡Abre los tres cofres!", "Open all three chests!", under, words);
  eng::GameObject& won = kit::labelPair(e, group, "Ganado", "¡Monedas dobles en tu próximo vuelo!",
                                        "Double coins on your next flight!", under, words);
  auto& clock = group.addComponent<eng::Animator>();
  clock.addState("Espera", 1.f, true);
  auto& view = group.addComponent<AnimatorView>();
  view.animator = &clock;
  std::vector<const eng::Button*> buttons;
  for (const eng::GameObject* chest : {&first, &second, &third}) {
    buttons.push_back(chest->getComponent<eng::Button>());
  }
  eng::GameObject* a = &ask;
  eng::GameObject* w = &won;
  view.pose = [buttons, a, w](const eng::Animator& /*clock*/, float /*dt*/) {
    const bool allOpen = std::ranges::none_of(buttons, [](const eng::Button* b) { return b->enabled(); });
    a->setActive(!allOpen);
    w->setActive(allOpen);
  };
  group.setActive(false);
  egg.grupoCofres = &group;
}

// Eight pips under the egg, one going out with each tap, and the words that ask for them.
void buildTapsLeft(eng::Engine& e, eng::GameObject& panel, const CtrlHuevoSorpresa& egg) {
  eng::GameObject& row = kit::group(e, panel, "Toques", UiRect::at({0.5f, 0.5f}, {0.f, 210.f}, {700.f, 90.f}));
  std::vector<eng::Image*> pips;
  const int taps = egg.numberOfTouchs;
  for (int i = 0; i < taps; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(taps - 1) / 2.f) * 34.f;
    pips.push_back(&kit::picture(e, row, "Pip", "ui/pip_on", UiRect::at({0.5f, 0.f}, {x, 0.f}, {26.f, 26.f})));
  }
  kit::labelPair(e, row, "Pista", "¡Toca el huevo!", "Tap the egg!",
                 UiRect::at({0.5f, 0.f}, {0.f, 36.f}, {600.f, 48.f}),
                 kit::Style{.size = 34, .color = palette::kCream, .bold = true, .shadow = true});
  auto& clock = row.addComponent<eng::Animator>();
  clock.addState("Cuenta", 1.f, true);
  auto& view = row.addComponent<AnimatorView>();
  view.animator = &clock;
  const CtrlHuevoSorpresa* c = &egg;
  eng::GameObject* r = &row;
  view.pose = [pips, c, r](const eng::Animator& /*a*/, float /*dt*/) {
    for (std::size_t i = 0; i < pips.size(); ++i) {
      pips[i]->sprite = static_cast<std::int32_t>(i) < c->numberOfTouchs ? "ui/pip_on" : "ui/pip_off";
    }
    if (c->numberOfTouchs <= 0) {
      r->setActive(false);
    }
  };
}

// The glow behind the egg, breathing slowly.
eng::GameObject& buildGlow(eng::Engine& e, eng::GameObject& panel) {
  const UiRect rest = UiRect::at({0.5f, 0.5f}, {0.f, 10.f}, {470.f, 470.f});
  eng::Image& glow = kit::picture(e, panel, "HighLight", "ui/egg_glow", rest);
  auto& anim = glow.gameObject().addComponent<eng::Animator>();
  anim.addState("Brilla", 2.f, true);
  auto& view = glow.gameObject().addComponent<AnimatorView>();
  view.animator = &anim;
  eng::Image* g = &glow;
  view.pose = [g, rest](const eng::Animator& a, float /*dt*/) {
    g->rect.size = rest.size * (1.f + 0.06f * std::sin(2.f * kPi * a.normalizedTime()));
  };
  return glow.gameObject();
}

// The player's eggs, in the panel's top corner.
eng::Text& buildBalance(eng::Engine& e, eng::GameObject& panel) {
  eng::Image& back =
      kit::panel(e, panel, "SaldoHuevos", UiRect::at({1.f, 0.f}, {-40.f, 36.f}, {230.f, 76.f}), "ui/panel_wood");
  back.raycastTarget = false;
  kit::picture(e, back.gameObject(), "Icono", "ui/icon_egg", UiRect::at({0.f, 0.5f}, {22.f, 0.f}, {52.f, 52.f}));
  return kit::label(
      e, back.gameObject(), "HuevosEnPanel", "", UiRect::at({0.f, 0.5f}, {86.f, 0.f}, {130.f, 56.f}),
      kit::Style{.size = 38, .color = palette::kCream, .bold = true, .align = eng::HAlign::Left, .shadow = true});
}

void assignEggSounds(eng::Engine& e, CtrlHuevoSorpresa& egg) {
  const GameSounds& k = GameSounds::of(e);
  egg.toqueSfx = k.toqueSfx;
  egg.explotaSfx = k.explotaSfx;
  egg.previoSfx = k.previoSfx;
  egg.successSfx = k.successSfx;
  egg.chestOpenning = k.chestOpenning;
}

} // namespace

void buildEggPanel(GameSceneParts& s) {
  if (s.ctrl.panelHuevoSorpresa == nullptr) {
    return;
  }
  eng::Engine& e = s.engine;
  eng::GameObject& panel = *s.ctrl.panelHuevoSorpresa;
  kit::veil(e, panel, "Velo", eng::Color{40, 28, 48, 236});
  eng::Image& ribbon =
      kit::picture(e, panel, "Cinta", "ui/ribbon", UiRect::at({0.5f, 0.f}, {0.f, 70.f}, {560.f, 122.f}));
  kit::labelPair(e, ribbon.gameObject(), "Titulo", "¡HUEVO SORPRESA!", "SURPRISE EGG!",
                 UiRect::at({0.5f, 0.5f}, {0.f, -8.f}, {440.f, 60.f}),
                 kit::Style{.size = 40, .color = palette::kWhite, .bold = true, .shadow = true});

  eng::GameObject& glow = buildGlow(e, panel);
  CtrlHuevoSorpresa& egg = buildEgg(e, panel);
  egg.highLight = &glow;
  egg.huevosActualText = &buildBalance(e, panel);
  buildTapsLeft(e, panel, egg);
  buildChests(e, panel, egg);
  egg.efectoToque =
      scene::sparkBurst({"EfectoToque", 8, 70.f, 26.f, 0.5f, {palette::kButter, palette::kWhite, palette::kCream}});
  egg.efectoExplota = scene::sparkBurst(
      {"EfectoExplota", 22, 260.f, 40.f, 1.f, {palette::kButter, palette::kCoral, eng::Color{140, 200, 75, 255}}});
  assignEggSounds(e, egg);
  s.modals.push_back(&panel);
}

} // namespace game
