// The missions in "GameScene": the menu's mission panel the play button opens before a game,
// the results' mission strip under the results card once they are done, the "visit the shop"
// card of the first reward of the third slot, the quest controller with its references and the
// skip advert. CtrlQuests and MissionSkip do the work; this builds what they show.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/quests/CtrlQuests.h"
#include "game/quests/MissionSkip.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SparkBurst.h"
#include "game/scenes/UiKit.h"
#include "game/services/GameSounds.h"
#include "game/services/Settings.h"

namespace game {

namespace {

using eng::UiRect;

// Shows one object while another shows: the menu's skip buttons go with the results' ones,
// which the controller hides after a skip.
class FollowShown : public eng::Behaviour {
public:
  eng::GameObject* leader = nullptr;
  eng::GameObject* follower = nullptr;
  void onLateFrame(float /*dt*/) override {
    if (leader != nullptr && follower != nullptr && follower->activeSelf() != leader->activeSelf()) {
      follower->setActive(leader->activeSelf());
    }
  }
};

// Shows the results' missions once the results are done and nothing else is over them.
class ShowWhen : public eng::Behaviour {
public:
  eng::GameObject* target = nullptr;
  std::function<bool()> when;
  void onLateFrame(float /*dt*/) override {
    const bool show = when && when();
    if (target != nullptr && target->activeSelf() != show) {
      target->setActive(show);
    }
  }
};

struct SlotLook {
  eng::Vec2 size; // of the slot's card
  int textSize;   // of the mission's words
  float button;   // side of the collect button
  eng::Vec2 skip; // size of the skip button
  bool row;       // text, collect and skip side by side (the menu) or the buttons under the text
};

struct Slot {
  eng::Text* text = nullptr;
  eng::GameObject* collect = nullptr;
  eng::GameObject* skip = nullptr;
};

// One slot: the mission's text with its count, the collect button (its icon, the reward, and
// third the marker that shows while it can be collected) and the skip button.
Slot buildSlot(eng::Engine& e, eng::GameObject& parent, int slot, const std::string& suffix, UiRect rect,
               const SlotLook& look, CtrlQuests& quests, MissionSkip& skip) {
  const std::string n = std::to_string(slot + 1);
  eng::Image& card = kit::panel(e, parent, "Mision" + n + suffix, rect, "ui/panel");
  eng::GameObject& c = card.gameObject();
  Slot out;
  const kit::Style words{.size = look.textSize, .color = palette::kInk, .bold = true};
  const UiRect textRect = look.row ? UiRect::at({0.f, 0.5f}, {24.f, 0.f}, {look.size.x * 0.58f, look.size.y - 16.f})
                                   : UiRect::at({0.5f, 0.f}, {0.f, 8.f}, {look.size.x - 20.f, look.size.y * 0.56f});
  out.text = &kit::label(e, c, "TextoMision" + n + suffix, "", textRect, words);

  const UiRect collectRect = look.row ? UiRect::at({1.f, 0.5f}, {-look.skip.x - 36.f, 0.f}, {look.button, look.button})
                                      : UiRect::at({0.f, 1.f}, {18.f, -8.f}, {look.button, look.button});
  eng::Button& collect = kit::roundButton(e, c, "ButtonCompletada" + n + suffix, "ui/chest_closed", collectRect,
                                          palette::kButter, [&quests, slot] {
                                            if (slot == 0) {
                                              quests.confirmaCompletada1();
                                            } else if (slot == 1) {
                                              quests.confirmaCompletada2();
                                            } else {
                                              quests.confirmaCompletada3();
                                            }
                                          });
  collect.interactable = false;
  eng::GameObject& b = collect.gameObject();
  // The reward under the button, or beside it where the card has no room below.
  const UiRect prizeRect = look.row ? UiRect::at({0.5f, 1.f}, {0.f, 16.f}, {look.button + 20.f, 26.f})
                                    : UiRect::at({1.f, 0.5f}, {54.f, 0.f}, {52.f, 26.f});
  kit::label(e, b, "Premio", "+250", prizeRect, kit::Style{.size = 18, .color = palette::kCoral, .bold = true});
  eng::Image& marker =
      kit::picture(e, b, "Marca", "ui/icon_check", UiRect::at({1.f, 0.f}, {8.f, -8.f}, {34.f, 34.f}), palette::kGrass);
  marker.gameObject().setActive(false);
  out.collect = &b;

  const UiRect skipRect =
      look.row ? UiRect::at({1.f, 0.5f}, {-14.f, 0.f}, look.skip) : UiRect::at({1.f, 1.f}, {-14.f, -12.f}, look.skip);
  out.skip = &kit::textButton(
                  e, c, "ButtonSkip" + n + suffix, "Saltar", "Skip", skipRect, palette::kSky,
                  [&skip, slot] { skip.showAdAndSkip(slot); }, "ui/icon_video", 20)
                  .gameObject();
  return out;
}

// Before a game: the three missions, then on to the aim.
void buildMenuPanel(GameSceneParts& s, CtrlQuests& quests, MissionSkip& skip) {
  eng::Engine& e = s.engine;
  eng::GameObject& panel = *s.ctrl.panelQuestFirst;
  kit::veil(e, panel, "Velo");
  eng::Image& card =
      kit::panel(e, panel, "Tarjeta", UiRect::at({0.5f, 0.5f}, {0.f, -10.f}, {900.f, 600.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  kit::labelPair(e, c, "Titulo", "Misiones", "Missions", UiRect::at({0.5f, 0.f}, {0.f, 22.f}, {600.f, 60.f}),
                 kit::Style{.size = 46, .bold = true});
  const SlotLook look{{820.f, 124.f}, 24, 84.f, {150.f, 58.f}, true};
  std::array<Slot, CtrlQuests::kSlots> slots;
  for (int i = 0; i < CtrlQuests::kSlots; ++i) {
    const float y = 96.f + static_cast<float>(i) * 136.f;
    slots[static_cast<std::size_t>(i)] =
        buildSlot(e, c, i, "Pre", UiRect::at({0.5f, 0.f}, {0.f, y}, look.size), look, quests, skip);
  }
  quests.textoMision1Pre = slots[0].text;
  quests.textoMision2Pre = slots[1].text;
  quests.textoMision3Pre = slots[2].text;
  quests.buttonCompletada1Pre = slots[0].collect;
  quests.buttonCompletada2Pre = slots[1].collect;
  quests.buttonCompletada3Pre = slots[2].collect;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto& follow = slots[i].skip->parent()->addComponent<FollowShown>();
    follow.follower = slots[i].skip;
    follow.leader = i == 0 ? quests.buttonSkip1 : (i == 1 ? quests.buttonSkip2 : quests.buttonSkip3);
  }
  eng::GameObject* p = &panel;
  kit::textButton(
      e, c, "BotonJugarMisiones", "¡A volar!", "Let's fly!", UiRect::at({0.5f, 1.f}, {0.f, -24.f}, {340.f, 84.f}),
      palette::kGrass,
      [p] {
        scene::click();
        p->setActive(false);
      },
      "ui/icon_play")
      .answersKeys = true;
  s.modals.push_back(&panel);
}

// After a game: a strip of the three missions under the results card, right of the balances.
void buildResultsStrip(GameSceneParts& s, CtrlQuests& quests, MissionSkip& skip) {
  eng::Engine& e = s.engine;
  GameCtrl& g = s.ctrl;
  eng::GameObject& end = *g.panelEndFly->child(0);
  eng::GameObject& strip = kit::group(e, end, "PanelMisiones", UiRect::at({1.f, 1.f}, {-14.f, -6.f}, {850.f, 164.f}));
  const SlotLook look{{276.f, 164.f}, 19, 64.f, {112.f, 46.f}, false};
  std::array<Slot, CtrlQuests::kSlots> slots;
  for (int i = 0; i < CtrlQuests::kSlots; ++i) {
    const float x = static_cast<float>(i) * 287.f;
    slots[static_cast<std::size_t>(i)] =
        buildSlot(e, strip, i, "", UiRect::at({0.f, 0.f}, {x, 0.f}, look.size), look, quests, skip);
  }
  quests.textoMision1 = slots[0].text;
  quests.textoMision2 = slots[1].text;
  quests.textoMision3 = slots[2].text;
  quests.buttonCompletada1 = slots[0].collect;
  quests.buttonCompletada2 = slots[1].collect;
  quests.buttonCompletada3 = slots[2].collect;
  quests.buttonSkip1 = slots[0].skip;
  quests.buttonSkip2 = slots[1].skip;
  quests.buttonSkip3 = slots[2].skip;

  // The collect buttons wait for the results to finish counting: the results write the
  // balances back as they end, and a reward paid during the count would be counted over.
  strip.setActive(false);
  auto& reveal = end.addComponent<ShowWhen>();
  reveal.target = &strip;
  GameCtrl* ctrl = &g;
  reveal.when = [ctrl] {
    for (eng::GameObject* over : resultsCovers(*ctrl)) {
      if (over != nullptr && over->activeInHierarchy()) {
        return false;
      }
    }
    return ctrl->buttonMain != nullptr && ctrl->buttonMain->activeSelf();
  };
}

// The first reward of the third slot: the coins are there to be spent.
eng::GameObject& buildFirstShop(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::Image& veil = kit::veil(e, *s.overlay, "PanelFirstShop");
  eng::GameObject& panel = veil.gameObject();
  eng::Image& card = kit::panel(e, panel, "Tarjeta", UiRect::at({0.5f, 0.5f}, {}, {660.f, 440.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  kit::labelPair(e, c, "Titulo", "¡A la tienda!", "To the shop!", UiRect::at({0.5f, 0.f}, {0.f, 30.f}, {600.f, 60.f}),
                 kit::Style{.size = 42, .bold = true});
  kit::picture(e, c, "Imagen", "ui/icon_shop", UiRect::at({0.5f, 0.f}, {0.f, 100.f}, {120.f, 120.f}));
  kit::labelPair(e, c, "Texto", "Con las monedas de las misiones mejora tu gallina en la tienda.",
                 "Spend your mission coins in the shop to make your chicken fly farther.",
                 UiRect::at({0.5f, 0.f}, {0.f, 236.f}, {580.f, 90.f}), kit::Style{.size = 26});
  eng::GameObject* p = &panel;
  kit::textButton(
      e, c, "BotonCerrar", "¡Vale!", "OK!", UiRect::at({0.5f, 1.f}, {0.f, -26.f}, {300.f, 80.f}), palette::kGrass,
      [p] {
        scene::click();
        p->setActive(false);
      },
      "ui/icon_check")
      .answersKeys = true;
  panel.setActive(false);
  s.modals.push_back(&panel);
  return panel;
}

} // namespace

void buildQuests(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  GameCtrl& g = s.ctrl;
  if (g.panelQuestFirst == nullptr || g.panelEndFly == nullptr || g.panelEndFly->child(0) == nullptr) {
    return; // a scene without the menus has no missions to show
  }
  const Settings& settings = e.service<SettingsStore>().values;
  auto& skip = e.createObject("missionSkip").addComponent<MissionSkip>();
  skip.gameId = settings.adsGameId;
  skip.testMode = settings.adsTestMode;
  skip.myPlacementId = settings.skipPlacement;

  auto& quests = e.createObject("CtrlQuests").addComponent<CtrlQuests>();
  quests.myGameCtrl = &g;
  quests.myChickenCtrl = s.chicken;
  quests.coinsTextValue = g.coinsActualText;
  quests.huevosActualText = g.huevosActualText;
  quests.completadaSFX = GameSounds::of(e).completadaSFX;
  quests.coinsSfx = GameSounds::of(e).coinsSfx;
  quests.efectoCompletada = scene::sparkBurst(
      {"EfectoCompletada", 14, 120.f, 30.f, 0.7f, {palette::kButter, palette::kGrass, palette::kWhite}});

  buildResultsStrip(s, quests, skip);
  buildMenuPanel(s, quests, skip);
  quests.panelFirstShop = &buildFirstShop(s);
  // The guide to the shop is a card of its own, shown instead of the results' card, not on it.
  resultsMakeWayFor(g, *quests.panelFirstShop);
}

} // namespace game
