// The chicken of "GameScene": its body, wings, helmets, mud stains and gear, its physics, and
// the readouts and controls of its flight (energy bar, speed, flap and turbo), with the
// first-time guides of the vehicles, weapon X and the final attack.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/ChickenTuning.h"
#include "game/chicken/CtrlChicken.h"
#include "game/chicken/CtrlMagnet.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/CameraRig.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using eng::UiRect;
using eng::Vec2;
using scene::Piece;

// The chicken's parts, all drawn in the body's frame (assets/sprites/INDEX.md).
constexpr Piece kBody{"chicken/body", {1.20f, 1.03f}, {0.f, 0.f}};
constexpr Piece kWings{"chicken/wings_down", {0.54f, 0.89f}, {-0.18f, 0.01f}};
constexpr Piece kMudWings{"chicken/mud_wings", {0.54f, 0.89f}, {0.f, 0.f}}; // on the wing itself
constexpr Piece kMudFace{"chicken/mud_face", {0.43f, 0.53f}, {0.20f, 0.04f}};
constexpr Piece kMudBody{"chicken/mud_body", {0.68f, 0.42f}, {-0.04f, -0.22f}};
constexpr Piece kRocket{"chicken/rocket", {1.03f, 0.49f}, {-0.33f, -0.06f}};
constexpr Piece kMagnet{"chicken/magnet", {0.54f, 0.40f}, {0.50f, -0.33f}};
constexpr Piece kTurboFlame{"chicken/turbo_flame", {0.72f, 0.36f}, {-0.49f, -0.11f}};
// By helmet number: 0 is none, then soldier, rugby, viking, aviator, knight, specialist and
// astronaut, the shop's order.
constexpr std::array<Piece, 7> kHelmets{{
    {"chicken/helmet_soldier", {0.83f, 0.52f}, {0.15f, 0.28f}},
    {"chicken/helmet_rugby", {0.77f, 0.65f}, {0.18f, 0.24f}},
    {"chicken/helmet_viking", {0.86f, 0.67f}, {0.14f, 0.35f}},
    {"chicken/helmet_aviator", {0.73f, 0.69f}, {0.18f, 0.19f}},
    {"chicken/helmet_knight", {0.93f, 0.77f}, {0.07f, 0.40f}},
    {"chicken/helmet_moto", {0.78f, 0.74f}, {0.16f, 0.19f}},
    {"chicken/helmet_astronaut", {0.83f, 0.89f}, {0.17f, 0.06f}},
}};

// The body: a circle a little inside the drawing, so that the chicken slides on the ground
// rather than tumbling, with its rotation left to the recovery that levels it after the shot.
constexpr float kBodyRadius = 0.47f;
// The normal body bounces a little on landing, which reads as a soft, feathered hit; the
// rugby helmet's material bounces most of the way back up. Both start with a friction the
// friction upgrade then replaces.
constexpr eng::PhysicsMaterial2D kNormalMaterial{.friction = 2.2f, .bounciness = 0.2f};
constexpr eng::PhysicsMaterial2D kBouncyMaterial{.friction = 2.2f, .bounciness = 0.75f};

// Where the chicken waits before the shot: inside the cannon, out of sight.
constexpr Vec2 kWaitingAt{scene::kCannonFoot.x, 0.9f};
// The camera looks ahead of the chicken and above it (see GameScene_world.cpp).
constexpr Vec2 kCameraLead{6.2f, 3.75f - kWaitingAt.y};
// In flight the view's centre stays 3.5 m under the chicken once it is high enough to lift the
// camera at all: the ground stays in view up to about 10 m (with the flight's zoom).
constexpr float kCameraDrop = kCameraLead.y + 3.5f;

constexpr float kWingBeat = 0.08f; // seconds per wing stroke of a flap
constexpr float kFlapSeconds = 4.f * kWingBeat;

// Hides the chicken until it leaves the cannon: its body animator is enabled at the shot.
void poseChicken(GameSceneParts& s, eng::GameObject& chicken, eng::GameObject& graphics) {
  auto& anim = chicken.addComponent<eng::Animator>();
  anim.addState("ChickenSale", 0.25f);
  anim.addState("ChickenVuela", 1.f, true);
  anim.addTransitionAtEnd("ChickenSale", "ChickenVuela");
  CtrlChicken* ctrl = s.chicken;
  anim.addEvent("ChickenSale", 0.f, [ctrl] { ctrl->disparado(); });
  anim.setEnabled(false);

  auto& view = chicken.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&graphics](const eng::Animator& a, float /*dt*/) {
    float sx = 0.f;
    float sy = 0.f;
    if (a.enabled()) {
      sx = 1.f;
      sy = 1.f;
      if (a.isPlaying("ChickenSale")) {
        // Squeezed out of the barrel: long and thin, then round again.
        const float k = 1.f - a.normalizedTime();
        sx = 1.f + 0.25f * k;
        sy = 1.f - 0.2f * k;
      }
    }
    graphics.transform().setLocalScale({sx, sy});
  };
}

eng::GameObject& buildWings(GameSceneParts& s, eng::GameObject& graphics) {
  eng::Engine& e = s.engine;
  eng::SpriteRenderer& picture = scene::piece(e, &graphics, "Alas", kWings, {}, scene::kLayerChicken, 2);
  eng::GameObject& wings = picture.gameObject();
  // The mud on the wings shares their frame: a child that sits on the wing exactly.
  eng::SpriteRenderer& mudPicture = scene::piece(e, &wings, "BarroAlas", kMudWings, {}, scene::kLayerChicken, 3);
  eng::GameObject& mud = mudPicture.gameObject();
  mud.setActive(false);
  s.chicken->barroAlas = &mud;

  auto& anim = wings.addComponent<eng::Animator>();
  anim.addState("AlasIdle", 0.6f, true);
  anim.addState("AlasFly", kFlapSeconds);
  anim.addTransitionAtEnd("AlasFly", "AlasIdle");

  auto& view = wings.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture, &mudPicture](const eng::Animator& a, float /*dt*/) {
    // A flap beats the wings twice; gliding, they stay down.
    bool up = false;
    if (a.isPlaying("AlasFly")) {
      up = static_cast<int>(a.stateTime() / kWingBeat) % 2 == 0;
    }
    picture.sprite = up ? "chicken/wings_up" : "chicken/wings_down";
    mudPicture.sprite = up ? "chicken/mud_wings_up" : "chicken/mud_wings";
  };
  return wings;
}

void buildHelmets(GameSceneParts& s, eng::GameObject& graphics) {
  eng::Engine& e = s.engine;
  eng::GameObject& none = e.createObject("SinCasco", &graphics);
  s.chicken->cascosChicken.push_back(&none);
  int number = 1;
  for (const Piece& helmet : kHelmets) {
    eng::GameObject& model =
        scene::piece(e, &graphics, "Casco" + std::to_string(number++), helmet, {}, scene::kLayerChicken, 4)
            .gameObject();
    s.chicken->cascosChicken.push_back(&model);
  }
  for (eng::GameObject* model : s.chicken->cascosChicken) {
    model->setActive(false);
  }
}

// The turbo's flame: it flares behind the chicken and dies down.
eng::Prefab turboFlame() {
  return [](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject("EfectoTurbo");
    // The flame's right end is the nozzle, at the spawning point; it grows out to the left.
    eng::SpriteRenderer& picture =
        scene::sprite(e, &root, "Llama", kTurboFlame.sprite, {-kTurboFlame.size.x * 0.5f, 0.f}, kTurboFlame.size,
                      scene::kLayerChicken, -1);
    eng::GameObject& flame = picture.gameObject();
    auto& anim = root.addComponent<eng::Animator>();
    anim.addState("Llama", 0.9f);
    auto& view = root.addComponent<AnimatorView>();
    view.animator = &anim;
    view.pose = [&picture, &flame](const eng::Animator& a, float /*dt*/) {
      const float k = a.normalizedTime();
      const float flicker = 1.f + 0.12f * std::sin(a.stateTime() * 60.f);
      const float grow = k < 0.15f ? k / 0.15f : 1.f - (k - 0.15f) / 0.85f;
      const float length = (0.6f + 0.9f * grow) * flicker;
      flame.transform().setLocalScale({length, 0.7f + 0.5f * grow});
      flame.transform().setLocalPosition({-kTurboFlame.size.x * 0.5f * length, 0.f});
      picture.color.a = static_cast<unsigned char>(255.f * std::min(1.f, 1.5f * (1.f - k)));
    };
    auto sparks = eng::ParticleTemplate::burst(palette::kOrange);
    sparks.count = 16;
    sparks.speed = 3.5f;
    sparks.size = 0.16f;
    e.createObject("Chispas", &root).addComponent<eng::ParticleEffect>(sparks);
    root.destroy(1.f);
    return root;
  };
}

eng::Prefab pickUpSparkle() {
  auto sparkle = eng::ParticleTemplate::sparkle();
  sparkle.sortingLayer = scene::kLayerChicken + 1;
  return [sparkle](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject("EfectoBrillo");
    root.addComponent<eng::ParticleEffect>(sparkle);
    root.destroy(sparkle.duration() + 0.2f);
    return root;
  };
}

void buildBody(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::GameObject& chicken = e.createObject("Chicken");
  chicken.setTag("Chicken");
  chicken.transform().setPosition(kWaitingAt);
  auto& ctrl = chicken.addComponent<CtrlChicken>();
  s.chicken = &ctrl;
  ctrl.chicken = &chicken;
  s.ctrl.chicken = &chicken;

  auto& body = chicken.addComponent<eng::Rigidbody2D>();
  body.setMass(ChickenTuning::mass);
  // No gravity until the controller sets the launch's: the chicken waits in the cannon.
  body.setGravityScale(0.f);
  // Tumbling would fight the rotation recovery that levels the chicken after the shot.
  body.setFixedRotation(true);
  chicken.addComponent<eng::CircleCollider2D>(kBodyRadius);
  ctrl.normalMaterial = std::make_shared<eng::PhysicsMaterial2D>(kNormalMaterial);
  ctrl.bouncyMaterial = std::make_shared<eng::PhysicsMaterial2D>(kBouncyMaterial);
  body.setSharedMaterial(ctrl.normalMaterial);

  // Everything drawn sits under one object that the launch reveals.
  eng::GameObject& graphics = e.createObject("Grafico", &chicken);
  eng::GameObject& rocket = scene::piece(e, &graphics, "Cohete", kRocket, {}, scene::kLayerChicken, 1).gameObject();
  rocket.setActive(false);
  scene::loopingSound(rocket, GameSounds::of(e).rocketLoop); // its roar while it burns
  ctrl.rocket = &rocket;
  scene::piece(e, &graphics, "Cuerpo", kBody, {}, scene::kLayerChicken, 0);
  eng::GameObject& mudBody =
      scene::piece(e, &graphics, "BarroCuerpo", kMudBody, {}, scene::kLayerChicken, 1).gameObject();
  eng::GameObject& mudFace =
      scene::piece(e, &graphics, "BarroCara", kMudFace, {}, scene::kLayerChicken, 1).gameObject();
  mudBody.setActive(false);
  mudFace.setActive(false);
  ctrl.barroCuerpo = &mudBody;
  ctrl.barroCara = &mudFace;
  ctrl.alas = &buildWings(s, graphics);
  buildHelmets(s, graphics);
  eng::GameObject& magnet = scene::piece(e, &graphics, "Iman", kMagnet, {}, scene::kLayerChicken, 5).gameObject();
  // The coins fly to a circle round the chicken, not round the magnet's picture; the magnet
  // upgrade sets its radius the first time the magnet shows.
  magnet.setTag("MagnetRadius");
  auto& pull = magnet.addComponent<eng::CircleCollider2D>(CtrlMagnet::kRadius[0]);
  pull.setOffset(Vec2{0.f, 0.f} - kMagnet.offset);
  pull.setTrigger(true);
  magnet.addComponent<CtrlMagnet>();
  scene::loopingSound(magnet, GameSounds::of(e).magnetLoop); // its hum while it pulls
  magnet.setActive(false);
  ctrl.magnet = &magnet;

  eng::GameObject& fire = e.createObject("TurboFire", &chicken);
  // The flame's nozzle: the right end of the flame's picture, at the tail.
  fire.transform().setLocalPosition(kTurboFlame.offset + Vec2{kTurboFlame.size.x * 0.5f, 0.f});
  ctrl.turboFire = &fire;
  eng::GameObject& mudSplash = e.createObject("EfectoBarroPos", &chicken);
  mudSplash.transform().setLocalPosition({0.f, -kBodyRadius});
  ctrl.efectoBarroPos = &mudSplash;
  ctrl.turboFireEffect = turboFlame();
  ctrl.itemPickUpEffect = pickUpSparkle();

  poseChicken(s, chicken, graphics);

  eng::GameObject& rig = e.createObject("CameraRig");
  rig.transform().setPosition(kWaitingAt);
  auto& follow = rig.addComponent<CameraRig>();
  follow.target = &chicken;
  follow.lowest = kWaitingAt.y;
  follow.drop = kCameraDrop;
  follow.gameCtrl = &s.ctrl;
  follow.camera = s.camera;
  follow.home = kWaitingAt;
  s.camera->followTarget = &rig;
  s.camera->followOffset = kCameraLead;
  s.camera->transform().setPosition(kWaitingAt + kCameraLead);
}

void buildEnergyBar(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  CtrlChicken& ctrl = *s.chicken;
  // Top left, under the distance: shown at the launch.
  eng::Slider& bar = kit::bar(e, *s.hud, "EnergyBar", UiRect::at({0.f, 0.f}, {96.f, 92.f}, {300.f, 40.f}),
                              "ui/bar_fill_energy", ChickenTuning::energyMin, ChickenTuning::energyMax);
  bar.setValue(ChickenTuning::energyStart);
  kit::picture(e, bar.gameObject(), "Icono", "ui/icon_flap", UiRect::at({0.f, 0.5f}, {-60.f, 0.f}, {56.f, 56.f}));
  ctrl.energyBar = &bar;

  auto& anim = bar.gameObject().addComponent<eng::Animator>();
  anim.addState("EnergyBar", 1.f, true);
  anim.addState("EnergyBarSinEnergia", 0.5f, true);
  anim.addState("EnergyBarConsumo", 0.25f);
  anim.addState("EnergyBarRecarga", 0.4f);
  anim.addTransitionAtEnd("EnergyBarConsumo", "EnergyBar");
  anim.addTransitionAtEnd("EnergyBarRecarga", "EnergyBar");

  auto& view = bar.gameObject().addComponent<AnimatorView>();
  view.animator = &anim;
  // The chicken asks for its steady state on every physics step, so a flap's flash is timed
  // here from the moment it is seen, not by the animator's state.
  view.pose = [&bar, flash = 0.f](const eng::Animator& a, float dt) mutable {
    if (a.isPlaying("EnergyBarConsumo") || a.isPlaying("EnergyBarRecarga")) {
      flash = 0.25f;
    }
    flash = std::max(0.f, flash - dt);
    eng::Color c = palette::kWhite;
    if (flash > 0.f) {
      c = palette::kButter;
    } else if (a.isPlaying("EnergyBarSinEnergia")) {
      // Not enough for a flap: the bar blinks red.
      c = a.normalizedTime() < 0.5f ? palette::kCoral : eng::Color{255, 200, 190, 255};
    }
    bar.fillColor = c;
  };
  bar.gameObject().setActive(false);
}

void buildSpeedText(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  // Top centre: the speed against its cap, coloured by the chicken (white, red over the cap,
  // yellow during the perfect-shot bonus), on a dark plate that keeps each colour readable.
  // Plate and text are one object, the one the launch shows.
  eng::GameObject& o = e.createObject("TextSpeed", s.hud);
  const UiRect plateRect = UiRect::at({0.5f, 0.f}, {0.f, 16.f}, {260.f, 70.f});
  auto& plate = o.addComponent<eng::Image>("ui/panel_dark", plateRect);
  plate.sliceBorder = 28.f;
  plate.color = {255, 255, 255, 215};
  plate.raycastTarget = false;
  UiRect textRect = plateRect;
  textRect.position = {-40.f, 16.f};
  textRect.size = {170.f, 66.f};
  auto& speed = o.addComponent<eng::Text>("0/45", textRect, 38);
  speed.bold = true;
  kit::label(e, o, "Unidad", "km/h", UiRect::at({1.f, 0.5f}, {-16.f, 3.f}, {76.f, 40.f}),
             kit::Style{.size = 22, .color = palette::kCream, .align = eng::HAlign::Right});
  s.chicken->textSpeed = &speed;
  o.setActive(false);
}

void buildFlightButtons(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  CtrlChicken* ctrl = s.chicken;
  eng::Button& flap =
      kit::roundButton(e, *s.hud, "ButtonAlas", "ui/icon_flap", UiRect::at({1.f, 1.f}, {-28.f, -28.f}, {150.f, 150.f}),
                       palette::kButter, [ctrl] { ctrl->aleteo(); });
  flap.gameObject().setActive(false);
  ctrl->buttonAlas = &flap.gameObject();
  s.ctrl.buttonAlas = &flap.gameObject();

  eng::Button& turbo =
      kit::roundButton(e, *s.hud, "ButtonTurbo", "", UiRect::at({1.f, 1.f}, {-200.f, -40.f}, {116.f, 116.f}),
                       palette::kCream, [ctrl] { ctrl->activaTurbo(); });
  // The gauge: a ring that empties by half with each of the two turbos.
  eng::Image& gauge = kit::picture(e, turbo.gameObject(), "Carga", "ui/button_round",
                                   UiRect::at({0.5f, 0.5f}, {0.f, -3.f}, {100.f, 100.f}), palette::kCoral);
  gauge.fillMethod = eng::FillMethod::Radial;
  gauge.setFillAmount(ChickenTuning::turboGaugeStart);
  kit::picture(e, turbo.gameObject(), "Icono", "ui/icon_turbo", UiRect::at({0.5f, 0.5f}, {0.f, -4.f}, {64.f, 64.f}));
  turbo.gameObject().setActive(false);
  ctrl->buttonTurbo = &turbo.gameObject();
  ctrl->buttonImage = &gauge;
  s.ctrl.buttonTurbo = &turbo.gameObject();
}

// A first-time guide: a card in one language with a picture, a few words and a button that
// closes it. The chicken picks the card of the player's language.
eng::GameObject& guideCard(GameSceneParts& s, std::string name, bool english, std::string title, std::string text,
                           std::string picture, std::function<void()> onClose) {
  eng::Engine& e = s.engine;
  eng::Image& card =
      kit::panel(e, *s.overlay, std::move(name), UiRect::at({0.5f, 0.5f}, {}, {820.f, 440.f}), "ui/panel_paper");
  kit::label(e, card.gameObject(), "Titulo", std::move(title), UiRect::at({0.5f, 0.f}, {0.f, 28.f}, {760.f, 54.f}),
             kit::Style{.size = 40, .bold = true});
  eng::Image& frame =
      kit::panel(e, card.gameObject(), "Marco", UiRect::at({0.f, 0.f}, {44.f, 100.f}, {330.f, 224.f}), "ui/panel_dark");
  frame.raycastTarget = false;
  kit::picture(e, frame.gameObject(), "Imagen", std::move(picture), UiRect::fill(8.f));
  kit::label(e, card.gameObject(), "Texto", std::move(text), UiRect::at({0.f, 0.f}, {400.f, 100.f}, {380.f, 224.f}),
             kit::Style{.size = 27, .align = eng::HAlign::Left});
  kit::labelButton(e, card.gameObject(), "BotonCerrar", english ? "Got it!" : "¡Entendido!",
                   UiRect::at({0.5f, 1.f}, {0.f, -28.f}, {270.f, 74.f}), palette::kGrass, std::move(onClose),
                   "ui/icon_check")
      .answersKeys = true;
  card.gameObject().setActive(false);
  return card.gameObject();
}

void buildChickenGuides(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  CtrlChicken* c = s.chicken;
  // Under every guide: the guides pause the game, and the veil keeps the taps off it.
  eng::Image& base = kit::veil(e, *s.overlay, "BaseGuide");
  base.gameObject().setActive(false);
  c->baseGuide = &base.gameObject();
  s.modals.push_back(c->baseGuide);

  c->howToFlyEs = &guideCard(s, "HowToFlyEs", false, "¡Un avión!",
                             "Mantén pulsado el botón, Arriba o Espacio para subir. Cuando se acabe el combustible, el "
                             "avión te lanzará lejos.",
                             "ui/guide_plane", [c] { c->finHowToFly(); });
  c->howToFlyEN = &guideCard(s, "HowToFlyEN", true, "A plane!",
                             "Hold the button, Up or Space to climb. When the fuel runs out, the plane throws you far "
                             "ahead.",
                             "ui/guide_plane", [c] { c->finHowToFly(); });
  c->howToDriveEs =
      &guideCard(s, "HowToDriveEs", false, "¡La furgoneta de helados!",
                 "Mantén la flecha o la tecla Derecha para acelerar. El ala, Arriba o Espacio saltan. Sin "
                 "combustible, ¡sales disparada!",
                 "ui/guide_van", [c] { c->finHowToDrive(); });
  c->howToDriveEN = &guideCard(s, "HowToDriveEN", true, "The ice-cream van!",
                               "Hold the arrow or the Right key to speed up. The wing, Up or Space jumps. Out of fuel, "
                               "off you fly!",
                               "ui/guide_van", [c] { c->finHowToDrive(); });
  c->howToArmaXEs = &guideCard(s, "HowToArmaXEs", false, "¡El arma X!",
                               "El arma X te lleva hasta el final. Mantén pulsado para subir y quema todo lo que se "
                               "cruce.",
                               "ui/guide_weapon_x", [c] { c->finHowToArmaX(); });
  c->howToArmaXEN = &guideCard(s, "HowToArmaXEN", true, "Weapon X!",
                               "Weapon X carries you to the end. Hold to climb and burn whatever stands in your way.",
                               "ui/guide_weapon_x", [c] { c->finHowToArmaX(); });
  c->howToFinalAtack = &guideCard(s, "HowToFinalAtack", false, "¡El reactor!",
                                  "Toca para disparar tus huevos dorados contra el reactor 'Chicken Energy'. ¡Cada "
                                  "huevo cuenta!",
                                  "ui/guide_final", [c] { c->finHowToFinalAtack(); });
  c->howToFinalAtackEn = &guideCard(s, "HowToFinalAtackEn", true, "The reactor!",
                                    "Tap to fire your golden eggs at the 'Chicken Energy' reactor. Every egg counts!",
                                    "ui/guide_final", [c] { c->finHowToFinalAtack(); });
}

} // namespace

void buildChicken(GameSceneParts& s) {
  buildBody(s);
  buildEnergyBar(s);
  buildSpeedText(s);
  buildFlightButtons(s);
  buildChickenGuides(s);
}

} // namespace game
