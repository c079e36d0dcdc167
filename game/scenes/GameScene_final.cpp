// The final area of "GameScene": weapon X and its controls, the reactor, its chick cells, its
// belt and its aliens (all placed by the world file at the world's end, and wired here), the
// final-shot panel, the eggs flying at the reactor, the victory's fireworks, and the ending
// with its chest, its eight prizes and its end message.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/chicken/ArmaXControls.h"
#include "game/chicken/CtrlChicken.h"
#include "game/chicken/CtrlFireArmaX.h"
#include "game/chicken/EnemyAlienFinal.h"
#include "game/chicken/MissilCtrl.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

using eng::UiRect;
using eng::Vec2;

void collectNamed(eng::GameObject& o, std::string_view name, std::vector<eng::GameObject*>& out) {
  for (eng::GameObject* c : o.children()) {
    if (c->name() == name) {
      out.push_back(c);
    }
    collectNamed(*c, name, out);
  }
}

std::vector<eng::GameObject*> allNamed(eng::GameObject& root, std::string_view name) {
  std::vector<eng::GameObject*> out;
  collectNamed(root, name, out);
  std::sort(out.begin(), out.end(), [](const eng::GameObject* a, const eng::GameObject* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  return out;
}

// --- the eggs at the reactor ---------------------------------------------------------------

// A golden egg flying from the weapon to a core; it bursts there.
class HuevoDisparado : public eng::Behaviour {
public:
  Vec2 destino;
  eng::Prefab estallido;

  void onFixedStep(float dt) override {
    eng::Transform& t = transform();
    t.setPosition(Vec2::moveTowards(t.position(), destino, kSpeed * dt));
    if ((t.position() - destino).length() < 0.05f) {
      if (estallido) {
        engine().spawn(estallido, destino);
      }
      engine().destroy(gameObject());
    }
  }

private:
  static constexpr float kSpeed = 40.f;
};

// The final shot fires its eggs ten at a time in a single frame: this shows them. Each volley
// sends an egg from the weapon's nozzle to the core under fire, and every twelfth one hits an
// alien, in turn (they are in the line of fire): at sixty volleys a second each alien lasts
// long enough to fire its missile.
class LluviaDeHuevos : public eng::Behaviour {
public:
  GameCtrl* ctrl = nullptr;
  eng::GameObject* boquilla = nullptr;
  eng::Prefab estallido;

  void onFrame(float /*dt*/) override {
    if (ctrl == nullptr || !ctrl->finalReached) {
      return;
    }
    if (ultimos_ < 0 || ctrl->huevosActual > ultimos_) {
      ultimos_ = ctrl->huevosActual;
      return;
    }
    const int disparados = ultimos_ - ctrl->huevosActual;
    ultimos_ = ctrl->huevosActual;
    if (disparados <= 0) {
      return;
    }
    lanzaHuevo();
    golpeaAlien();
  }

private:
  void lanzaHuevo() {
    if (boquilla == nullptr || ctrl->nucleosReactor.empty()) {
      return;
    }
    // The core under fire is the first one still whole.
    eng::GameObject* target = ctrl->nucleosReactor.back();
    for (eng::GameObject* core : ctrl->nucleosReactor) {
      if (core->child(0) != nullptr && core->child(0)->activeSelf()) {
        target = core;
        break;
      }
    }
    eng::GameObject& egg = engine().createObject("HuevoDisparado");
    egg.transform().setPosition(boquilla->transform().position());
    const Vec2 to = target->transform().position() - boquilla->transform().position();
    egg.transform().setRotation(std::atan2(to.y, to.x) * eng::kRadToDeg);
    auto& picture = egg.addComponent<eng::SpriteRenderer>("world/lab/egg_shot", Vec2{1.1f, 0.65f});
    picture.sortingLayer = scene::kLayerChicken;
    picture.sortingOrder = 8;
    auto& flight = egg.addComponent<HuevoDisparado>();
    // A little spread, so that a stream of eggs reads as a barrage.
    const float spread = 0.25f * static_cast<float>((volley_ % 5) - 2);
    flight.destino = target->transform().position() + Vec2{0.f, spread};
    flight.estallido = estallido;
    egg.destroy(2.f);
  }

  void golpeaAlien() {
    ++volley_;
    if (volley_ % kVolleysPerHit != 0) {
      return;
    }
    if (ctrl->enemyAliens == nullptr || !ctrl->enemyAliens->activeInHierarchy()) {
      return;
    }
    const std::size_t n = ctrl->enemyAliens->childCount();
    for (std::size_t tried = 0; tried < n; ++tried) {
      eng::GameObject* a = ctrl->enemyAliens->child((next_ + tried) % n);
      auto* alien = a != nullptr ? a->getComponent<EnemyAlienFinal>() : nullptr;
      if (alien != nullptr && alien->disparando && alien->alienLife > 0) {
        alien->recibeDisparo();
        next_ = (next_ + tried + 1) % n;
        return;
      }
    }
  }

  static constexpr int kVolleysPerHit = 12;
  int ultimos_ = -1;
  int volley_ = 0;
  std::size_t next_ = 0;
};

// --- the victory's fireworks ---------------------------------------------------------------

// Rockets of colour burst over the lab, one after another, for as long as the group shows.
class FuegosArtificiales : public eng::Behaviour {
public:
  eng::ClipRef sonido;

  void onEnable() override { cuenta_ = 0.f; }

  void onFrame(float dt) override {
    cuenta_ -= dt;
    if (cuenta_ > 0.f) {
      return;
    }
    cuenta_ = kEvery;
    // A fixed pattern, so that the ending draws nothing from the game's random numbers.
    static constexpr std::array<Vec2, 7> kWhere{
        {{-6.f, 7.f}, {3.f, 9.5f}, {-1.5f, 11.f}, {7.f, 7.5f}, {-9.f, 10.f}, {0.5f, 6.5f}, {5.f, 12.f}}};
    static constexpr std::array<eng::Color, 5> kColours{
        {palette::kCoral, palette::kButter, palette::kDeepSky, palette::kGrass, {200, 120, 255, 255}}};
    const Vec2 at = transform().position() + kWhere[static_cast<std::size_t>(n_) % kWhere.size()];
    const eng::Color c = kColours[static_cast<std::size_t>(n_) % kColours.size()];
    ++n_;
    eng::ParticleTemplate burst = eng::ParticleTemplate::burst(c);
    burst.sprite = "fx/spark";
    burst.count = 46;
    burst.speed = 7.5f;
    burst.size = 0.32f;
    burst.endSize = 0.12f;
    burst.particleLife = 1.3f;
    burst.gravity = -2.5f;
    burst.endColor = {c.r, c.g, c.b, 0};
    eng::ParticleTemplate glitter = eng::ParticleTemplate::sparkle({255, 250, 230, 255});
    glitter.count = 18;
    glitter.speed = 3.f;
    glitter.particleLife = 1.6f;
    for (const eng::ParticleTemplate* t : {&burst, &glitter}) {
      eng::GameObject& o = eng::ParticleEffect::spawn(engine(), *t, at);
      o.destroy(2.f);
    }
    if (n_ % 2 == 0) {
      playSfx(sonido, 0.25f);
    }
  }

private:
  static constexpr float kEvery = 0.35f;
  float cuenta_ = 0.f;
  int n_ = 0;
};

// --- the pieces ----------------------------------------------------------------------------

// The final area's pieces are placed by the world file, in a block that may make them only when
// the flight first shows it: they are wired to the scene's controls then, each the first time
// it is met (the reactor, weapon X, the final shot's place, the belt), the cells and the
// aliens as they come.
struct FinalWiring {
  eng::Engine& engine;
  GameCtrl& ctrl;
  CtrlChicken& chicken;
  eng::GameObject& world;
  LluviaDeHuevos* rain = nullptr;

  void wire(eng::GameObject& pieces) {
    if (ctrl.armaX == nullptr) {
      if (eng::GameObject* weapon = pieces.findDescendant("ArmaX")) {
        wireWeapon(*weapon);
      }
    }
    if (chicken.finalShotPos == nullptr) {
      chicken.finalShotPos = pieces.findDescendant("FinalShotPos");
    }
    wireReactor(pieces);
  }

  void wireWeapon(eng::GameObject& weapon) {
    chicken.armaX = &weapon;
    ctrl.armaX = &weapon;
    chicken.fuegoArmaX = weapon.findChild("FuegoArmaX");
    if (chicken.fuegoArmaX != nullptr) {
      if (auto* burn = chicken.fuegoArmaX->getComponent<CtrlFireArmaX>()) {
        burn->efectoLabMan = chicken.efectoZombiRoto;
        burn->efectoBomba = chicken.efectoBomba;
        burn->efectoExplosion = ctrl.explosionFinal;
        burn->efectoDisparo = ctrl.efectoShot;
      }
    }
    if (auto* anim = weapon.getComponent<eng::Animator>()) {
      anim->play("ArmaXIdle"); // it hovers, waiting
    }
    rain->boquilla = chicken.fuegoArmaX;
  }

  void wireReactor(eng::GameObject& pieces) {
    const std::vector<eng::GameObject*> reactors = allNamed(pieces, "Reactor");
    if (ctrl.nucleosReactor.empty() && !reactors.empty()) {
      for (int k = 0; k < 5; ++k) {
        if (eng::GameObject* core = reactors.front()->findChild("Nucleo" + std::to_string(k))) {
          ctrl.nucleosReactor.push_back(core);
        }
      }
      // The fireworks burst over the reactor.
      ctrl.fireWorks->transform().setPosition(reactors.front()->transform().position());
      ctrl.actualizaReactorState(); // its cores as the saved power has them
    }
    const std::vector<eng::GameObject*> cells = allNamed(pieces, "CeldaPollito");
    ctrl.celdasPollitos.insert(ctrl.celdasPollitos.end(), cells.begin(), cells.end());
    if (ctrl.cintaMecanica == nullptr) {
      const std::vector<eng::GameObject*> belts = allNamed(pieces, "CintaMecanica");
      ctrl.cintaMecanica = belts.empty() ? nullptr : belts.front();
    }
    // The aliens wait, hidden, in one group that the final shot shows.
    for (eng::GameObject* a : allNamed(pieces, "EnemyAlien")) {
      a->setParent(ctrl.enemyAliens, true);
      if (auto* alien = a->getComponent<EnemyAlienFinal>()) {
        alien->efectoExplosion = chicken.efectoBomba;
        alien->efectoDisparo = ctrl.efectoShot;
      }
      if (auto* missile = a->findChild("Misil"); missile != nullptr) {
        if (auto* homing = missile->getComponent<MissilCtrl>()) {
          homing->objetivo = chicken.chicken;
          homing->efectoExplosion = chicken.efectoBomba;
        }
      }
    }
  }
};

// Bottom left the climb, bottom right the flame: where the flap and turbo buttons were.
void buildWeaponControls(GameSceneParts& s) {
  CtrlChicken& c = *s.chicken;
  eng::Engine& e = s.engine;
  eng::GameObject& controls = kit::group(e, *s.hud, "ButtonArmaX", UiRect::fill(0.f));
  eng::Button& climb = kit::roundButton(e, controls, "Subir", "ui/icon_flap",
                                        UiRect::at({0.f, 1.f}, {28.f, -112.f}, {150.f, 150.f}), palette::kCream, [] {});
  eng::Button& fire = kit::roundButton(e, controls, "Fuego", "ui/icon_turbo",
                                       UiRect::at({1.f, 1.f}, {-28.f, -28.f}, {170.f, 170.f}), palette::kCoral, [] {});
  controls.setActive(false);
  c.buttonArmaX = &controls;
  auto& held = e.createObject("ArmaXControls").addComponent<ArmaXControls>();
  held.chicken = &c;
  held.climb = &climb;
  held.fire = &fire;
}

// The scene's own parts of the final area: the aliens' group, the fireworks and the eggs' rain.
LluviaDeHuevos& buildFinalEffects(GameSceneParts& s, eng::GameObject& world) {
  GameCtrl& g = s.ctrl;
  eng::GameObject& aliens = s.engine.createObject("EnemyAliens", &world);
  aliens.setActive(false);
  g.enemyAliens = &aliens;

  eng::GameObject& fireworks = s.engine.createObject("FireWorks", &world);
  fireworks.addComponent<FuegosArtificiales>().sonido = GameSounds::of(s.engine).explosionSfx;
  fireworks.setActive(false);
  g.fireWorks = &fireworks;

  auto& rain = s.engine.createObject("LluviaDeHuevos").addComponent<LluviaDeHuevos>();
  rain.ctrl = &g;
  rain.estallido = g.efectoShot;
  return rain;
}

// The final-shot panel: its texts over the reactor, the start button (its child 2) and the
// ammunition at the bottom left.
void buildFinalShotPanel(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  GameCtrl& g = s.ctrl;
  eng::GameObject& finalShot = kit::group(e, *s.hud, "PanelFinalShot", UiRect::fill());
  finalShot.setActive(false);
  g.panelFinalShot = &finalShot;
  const kit::Style light{.size = 34, .color = palette::kWhite, .bold = true, .shadow = true};
  g.armaReady1 =
      &kit::label(e, finalShot, "ArmaReady1", "", UiRect::at({0.5f, 0.f}, {0.f, 160.f}, {600.f, 48.f}), light);
  g.armaReady2 = &kit::label(e, finalShot, "ArmaReady2", "", UiRect::at({0.5f, 0.f}, {0.f, 210.f}, {600.f, 48.f}),
                             kit::Style{.size = 40, .color = palette::kButter, .bold = true, .shadow = true});
  kit::textButton(
      e, finalShot, "ButtonStart", "¡FUEGO!", "FIRE!", UiRect::at({0.5f, 1.f}, {0.f, -40.f}, {320.f, 110.f}),
      palette::kCoral, [ctrl = &g] { ctrl->finalShotStart(); }, "ui/icon_egg");
  g.municionHuevos = &kit::label(
      e, finalShot, "MunicionHuevos", "", UiRect::at({0.f, 0.f}, {30.f, 96.f}, {460.f, 48.f}),
      kit::Style{.size = 32, .color = palette::kWhite, .bold = true, .align = eng::HAlign::Left, .shadow = true});
}

// The chest: each tap wobbles it; the last one throws it open.
void animateChest(eng::Button& chest) {
  auto& anim = chest.gameObject().addComponent<eng::Animator>();
  anim.addState("FinalChestIdle", 1.2f, true);
  anim.addState("FinalChestTouch", 0.25f);
  anim.addState("FinalChestEnd", 0.25f);
  anim.addTransitionAtEnd("FinalChestTouch", "FinalChestIdle");
  auto& view = chest.gameObject().addComponent<AnimatorView>();
  view.animator = &anim;
  const UiRect rest = chest.rect;
  view.pose = [&chest, rest](const eng::Animator& a, float /*dt*/) {
    const float t = a.normalizedTime();
    float grow = 1.f + 0.03f * std::sin(t * 2.f * eng::kPi);
    if (a.isPlaying("FinalChestTouch")) {
      grow = 1.f + 0.12f * std::sin(t * eng::kPi);
    } else if (a.isPlaying("FinalChestEnd")) {
      grow = 1.f + 0.25f * t;
    }
    chest.rect.size = rest.size * grow;
    chest.sprite = a.isPlaying("FinalChestEnd") ? "world/lab/final_chest_open" : "world/lab/final_chest";
  };
}

void buildEnding(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  GameCtrl& g = s.ctrl;
  eng::GameObject& ending = kit::group(e, *s.overlay, "EndingGroup", UiRect::fill());
  ending.setActive(false);
  g.endingGroup = &ending;
  s.modals.push_back(&ending);

  // 0: the chest's backdrop and its call.
  eng::GameObject& scene = kit::group(e, ending, "EscenaCofre", UiRect::fill());
  kit::veil(e, scene, "Velo", eng::Color{61, 44, 62, 120});
  kit::picture(e, scene, "Brillo", "ui/egg_glow", UiRect::at({0.5f, 0.5f}, {0.f, 30.f}, {560.f, 560.f}),
               eng::Color{255, 235, 150, 200});
  kit::labelPair(e, scene, "Titulo", "¡Reactor destruido! Toca el cofre", "Reactor destroyed! Tap the chest",
                 UiRect::at({0.5f, 0.f}, {0.f, 70.f}, {1000.f, 70.f}),
                 kit::Style{.size = 50, .color = palette::kButter, .bold = true, .shadow = true});

  // 1: the final chest; its child 0, the lock on it, goes on the last tap.
  eng::GameObject& chestObject = e.createObject("CofreFinal", &ending);
  auto& chest = chestObject.addComponent<eng::Button>("world/lab/final_chest",
                                                      UiRect::at({0.5f, 0.5f}, {0.f, 30.f}, {330.f, 350.f}));
  chest.preserveAspect = true;
  chest.onClick = [ctrl = &g] { ctrl->openLastChest(); };
  kit::picture(e, chestObject, "Candado", "ui/icon_lock", UiRect::at({0.5f, 0.5f}, {0.f, 40.f}, {70.f, 70.f}));
  animateChest(chest);

  // 2: the eight prizes, in two rows.
  eng::GameObject& prizes = kit::group(e, ending, "Premios", UiRect::fill());
  kit::labelPair(e, prizes, "Titulo", "¡Recoge tus premios!", "Collect your prizes!",
                 UiRect::at({0.5f, 0.f}, {0.f, 90.f}, {1000.f, 70.f}),
                 kit::Style{.size = 50, .color = palette::kButter, .bold = true, .shadow = true});
  for (int k = 0; k < 8; ++k) {
    const float x = (static_cast<float>(k % 4) - 1.5f) * 200.f;
    const float y = k < 4 ? -60.f : 150.f;
    eng::Button& prize = kit::roundButton(e, prizes, "Premio" + std::to_string(k + 1), "ui/icon_coin",
                                          UiRect::at({0.5f, 0.5f}, {x, y}, {160.f, 160.f}), palette::kButter, [] {});
    prize.onClick = [ctrl = &g, o = &prize.gameObject()] { ctrl->getPrize(o); };
    kit::label(e, prize.gameObject(), "Monedas", "2500", UiRect::at({0.5f, 1.f}, {0.f, 30.f}, {200.f, 44.f}),
               kit::Style{.size = 34, .color = palette::kWhite, .bold = true, .shadow = true});
  }
  prizes.setActive(false);

  // 3: the end message in the player's language, and the new game.
  eng::GameObject& message = kit::group(e, ending, "MensajeFinal", UiRect::fill());
  kit::veil(e, message, "Velo");
  kit::panel(e, message, "Carta", UiRect::at({0.5f, 0.5f}, {}, {900.f, 480.f}), "ui/panel_paper");
  const kit::Style say{.size = 38, .color = palette::kInk, .bold = true};
  g.endingTextEs =
      &kit::label(e, message, "EndingTextEs",
                  "¡Has destruido el reactor 'Chicken Energy'!\nLos pollitos ya son libres.\n+20000 monedas",
                  UiRect::at({0.5f, 0.5f}, {0.f, -70.f}, {820.f, 240.f}), say)
           .gameObject();
  g.endingTextEn = &kit::label(e, message, "EndingTextEn",
                               "You destroyed the 'Chicken Energy' reactor!\nThe chicks are free.\n+20000 coins",
                               UiRect::at({0.5f, 0.5f}, {0.f, -70.f}, {820.f, 240.f}), say)
                        .gameObject();
  kit::textButton(
      e, message, "ButtonNuevaPartida", "Nueva partida", "New game",
      UiRect::at({0.5f, 0.5f}, {0.f, 150.f}, {360.f, 100.f}), palette::kGrass, [ctrl = &g] { ctrl->acceptNewGame(); },
      "ui/icon_play");
  message.setActive(false);
}

} // namespace

void buildFinalArea(GameSceneParts& s) {
  buildFinalShotPanel(s);
  buildEnding(s);
  eng::GameObject* world = s.engine.find("Mundo");
  if (world == nullptr || s.finalArea.empty()) {
    eng::log::warning("GameScene: the world has no final area");
    return;
  }
  buildWeaponControls(s);
  auto wiring = std::make_shared<FinalWiring>(FinalWiring{s.engine, s.ctrl, *s.chicken, *world});
  wiring->rain = &buildFinalEffects(s, *world);
  for (eng::GameObject* pieces : s.finalArea) {
    pieces->afterContents([wiring](eng::GameObject& made) { wiring->wire(made); });
  }
}

} // namespace game
