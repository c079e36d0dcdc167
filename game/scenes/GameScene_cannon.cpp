// The six cannons of "GameScene", each with its barrel and firing animation, the operators who
// light them, and the muzzle effect of the shot.
#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/CtrlCannon.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

// What sets one cannon apart: its art, its aim limits (the z of the barrel's rotation
// quaternion, sin(angle / 2)) and its power range.
//
// The first cannon has the values the game was built around. Each dearer one reaches higher
// and hits harder, so that it clearly flies farther than the one before: at the first speed
// level the chicken's horizontal speed is capped near 17 m/s, so more power alone would be
// cut off at the muzzle, and the steeper top angle turns the extra power into height and
// time in the air. A perfect shot at the top of the swing, left to land and slide, rests at
// about 26, 37, 50, 63, 79 and 95 m. The bar's minimum stays a tenth of its maximum, so every
// bar runs from end to end in the same 18 frames.
struct CannonModel {
  const char* base;
  eng::Vec2 baseSize;
  eng::Vec2 hingeOnBase; // the barrel's pivot, from the base's centre
  const char* barrel;
  eng::Vec2 barrelSize;
  float pivotOnBarrel;  // the pivot (the breech's hub), from the barrel's centre along it
  float maximaRotacion; // 0.2 is 23 degrees up, 0.34 about 40
  float minimaRotacion;
  float minPower;
  float maxPower;
};

constexpr std::array<CannonModel, 6> kCannons{{
    {"cannons/cannon1_base",
     {1.27f, 1.06f},
     {0.12f, 0.35f},
     "cannons/cannon1_barrel",
     {2.40f, 0.67f},
     -0.83f,
     0.20f,
     -0.07f,
     7.f,
     70.f},
    {"cannons/cannon2_base",
     {1.50f, 1.15f},
     {0.16f, 0.38f},
     "cannons/cannon2_barrel",
     {2.64f, 0.75f},
     -0.92f,
     0.24f,
     -0.07f,
     8.f,
     80.f},
    {"cannons/cannon3_base",
     {2.06f, 1.35f},
     {0.f, 0.32f},
     "cannons/cannon3_barrel",
     {2.80f, 0.77f},
     -1.05f,
     0.27f,
     -0.07f,
     9.f,
     90.f},
    {"cannons/cannon4_base",
     {1.85f, 1.19f},
     {0.f, 0.46f},
     "cannons/cannon4_barrel",
     {2.91f, 1.02f},
     -1.08f,
     0.30f,
     -0.07f,
     10.f,
     100.f},
    {"cannons/cannon5_base",
     {2.15f, 1.29f},
     {0.f, 0.39f},
     "cannons/cannon5_barrel",
     {3.16f, 0.94f},
     -1.12f,
     0.32f,
     -0.07f,
     11.f,
     110.f},
    {"cannons/cannon6_base",
     {2.06f, 1.62f},
     {0.f, 0.46f},
     "cannons/cannon6_barrel",
     {3.31f, 0.81f},
     -1.25f,
     0.34f,
     -0.07f,
     12.f,
     120.f},
}};

// The operators: their size and where their feet are, from the picture's centre.
struct OperatorModel {
  eng::Vec2 size;
  eng::Vec2 feet;
};
constexpr std::array<OperatorModel, 6> kOperators{{
    {{1.79f, 1.93f}, {-0.32f, -0.94f}},
    {{1.64f, 1.89f}, {-0.39f, -0.92f}},
    {{1.66f, 1.93f}, {-0.38f, -0.94f}},
    {{1.64f, 2.14f}, {-0.39f, -1.04f}},
    {{1.64f, 2.02f}, {-0.39f, -0.98f}},
    {{1.56f, 1.94f}, {-0.32f, -0.94f}},
}};
// The muzzle flash, whose root goes on the muzzle and which turns with the barrel.
constexpr eng::Vec2 kFlashSize{1.17f, 1.02f};
constexpr float kFlashRoot = -0.49f; // from its centre
constexpr float kFlashSeconds = 0.12f;

// The firing animation: the fuse burns while the barrel swells, the shot, then the recoil.
constexpr float kFuseSeconds = 0.3f;
constexpr float kRecoilSeconds = 0.3f;
constexpr float kRecoilDistance = 0.3f; // metres the barrel jumps back at the shot

// The operator's torch stays at the fuse for as long as the shot takes.
constexpr float kOperatorFireSeconds = 0.9f;

// The muzzle effect: sparks and a puff of smoke (the flash is the barrel's own).
eng::Prefab muzzleEffect() {
  return [](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject("EfectoCannon");
    auto sparks = eng::ParticleTemplate::burst(palette::kButter);
    sparks.count = 18;
    sparks.speed = 6.f;
    sparks.particleLife = 0.45f;
    sparks.size = 0.18f;
    auto smoke = eng::ParticleTemplate::smoke({235, 230, 225, 220});
    smoke.count = 14;
    smoke.emitting = 0.35f;
    smoke.speed = 1.2f;
    smoke.spread = 0.3f;
    smoke.size = 0.45f;
    smoke.endSize = 1.4f;
    float longest = 0.f;
    for (const eng::ParticleTemplate* t : {&smoke, &sparks}) {
      eng::GameObject& part = e.createObject("Particulas", &root);
      part.addComponent<eng::ParticleEffect>(*t);
      longest = std::max(longest, t->duration());
    }
    // The controller spawns the effect and forgets it: it goes when its smoke has cleared.
    root.destroy(longest + 0.2f);
    return root;
  };
}

void buildBarrel(GameSceneParts& s, eng::GameObject& cannon, const CannonModel& m, eng::Vec2 hinge,
                 const eng::ClipRef& shot) {
  eng::Engine& e = s.engine;
  // Child 2 of the cannon: the barrel, which turns about its pivot, the breech's hub.
  eng::GameObject& barrel = e.createObject("Barril", &cannon);
  barrel.transform().setLocalPosition(hinge);
  auto& canon = barrel.addComponent<CtrlCannon>();
  canon.maximaRotacion = m.maximaRotacion;
  canon.minimaRotacion = m.minimaRotacion;
  canon.minPower = m.minPower;
  canon.maxPower = m.maxPower;
  canon.cannonSfx = shot;

  eng::GameObject& picture =
      scene::sprite(e, &barrel, "Imagen", m.barrel, {-m.pivotOnBarrel, 0.f}, m.barrelSize, scene::kLayerBarrel)
          .gameObject();
  const float muzzleX = m.barrelSize.x * 0.5f - m.pivotOnBarrel;
  eng::GameObject& muzzle = e.createObject("FirePosition", &barrel);
  muzzle.transform().setLocalPosition({muzzleX, 0.f});
  canon.firePosition = &muzzle;
  eng::SpriteRenderer& flash = scene::sprite(e, &muzzle, "Fogonazo", "cannons/muzzle_flash", {-kFlashRoot, 0.f},
                                             kFlashSize, scene::kLayerChicken + 1);
  flash.visible = false;

  // The controller enables the animator at the power tap: it then plays its first state.
  auto& anim = barrel.addComponent<eng::Animator>();
  anim.addState("CannonDispara", kFuseSeconds + kRecoilSeconds);
  anim.addState("CannonReposo", 1.f, true);
  anim.addTransitionAtEnd("CannonDispara", "CannonReposo");
  anim.addEvent("CannonDispara", kFuseSeconds, [&canon] { canon.disparaCannon(); });
  anim.setEnabled(false);

  auto& view = barrel.addComponent<AnimatorView>();
  view.animator = &anim;
  const eng::Vec2 rest = picture.transform().localPosition();
  view.pose = [&picture, &flash, rest](const eng::Animator& a, float /*dt*/) {
    eng::Transform& t = picture.transform();
    float back = 0.f;
    float swell = 1.f;
    bool flashing = false;
    if (a.enabled() && a.isPlaying("CannonDispara")) {
      const float time = a.stateTime();
      if (time < kFuseSeconds) {
        // The fuse: the barrel trembles and swells a little.
        swell = 1.f + 0.05f * (time / kFuseSeconds) * (1.f + std::sin(time * 90.f)) * 0.5f;
      } else {
        const float k = (time - kFuseSeconds) / kRecoilSeconds;
        back = kRecoilDistance * (1.f - k) * (1.f - k);
        flashing = time - kFuseSeconds < kFlashSeconds;
      }
    }
    t.setLocalPosition({rest.x - back, rest.y});
    t.setLocalScale({1.f, swell});
    flash.visible = flashing;
  };
}

void buildOperator(GameSceneParts& s, int number, eng::Vec2 foot) {
  eng::Engine& e = s.engine;
  const std::string n = std::to_string(number);
  const OperatorModel& m = kOperators[static_cast<std::size_t>(number - 1)];
  eng::GameObject& paleto = e.createObject("Paleto" + n);
  // Left of the cannon, facing it, the torch held out to the breech.
  paleto.transform().setPosition({foot.x - 1.5f - m.feet.x, foot.y - m.feet.y});
  auto& picture = paleto.addComponent<eng::SpriteRenderer>("operators/operator" + n + "_idle", m.size);
  picture.sortingLayer = scene::kLayerOperator;

  auto& anim = paleto.addComponent<eng::Animator>();
  anim.addState("PaletoEspera", 2.f, true);
  anim.addState("PaletoDispara", kOperatorFireSeconds);
  anim.addTransition("PaletoEspera", "PaletoDispara", "paletoDispara");

  auto& view = paleto.addComponent<AnimatorView>();
  view.animator = &anim;
  const std::string idle = "operators/operator" + n + "_idle";
  const std::string fire = "operators/operator" + n + "_fire";
  view.pose = [&picture, idle, fire](const eng::Animator& a, float /*dt*/) {
    const bool firing = a.isPlaying("PaletoDispara");
    picture.sprite = firing ? fire : idle;
    // Waiting, the operator breathes.
    const float breath = firing ? 0.f : 0.012f * std::sin(a.stateTime() * eng::kPi);
    picture.gameObject().transform().setLocalScale({1.f, 1.f + breath});
  };
  s.ctrl.paletos.push_back(&paleto);
}

} // namespace

void buildCannons(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  const GameSounds& sounds = GameSounds::of(e);
  for (std::size_t i = 0; i < kCannons.size(); ++i) {
    const CannonModel& m = kCannons[i];
    const int number = static_cast<int>(i) + 1;
    eng::GameObject& cannon = e.createObject("Cannon" + std::to_string(number));
    cannon.transform().setPosition(scene::kCannonFoot);
    // The base stands on the ground; the barrel rests on it at its pivot.
    const eng::Vec2 baseCentre{0.f, m.baseSize.y * 0.5f};
    scene::sprite(e, &cannon, "Base", m.base, baseCentre, m.baseSize, scene::kLayerCannonBase);
    scene::sprite(e, &cannon, "Sombra", "fx/dot", {0.f, 0.02f}, {m.baseSize.x * 1.1f, 0.18f}, scene::kLayerGround, 2)
        .color = {61, 44, 62, 70};
    buildBarrel(s, cannon, m, baseCentre + m.hingeOnBase, sounds.cannonSfx);
    s.ctrl.cannons.push_back(&cannon);
    buildOperator(s, number, scene::kCannonFoot);
  }
  s.ctrl.efectoCannon = muzzleEffect();
}

} // namespace game
