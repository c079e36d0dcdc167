/*
 * Builds the child objects of the final area's many-part pieces under an object that is already
 * placed, and tells where those children will stand without making them. buildFinalPiece picks a
 * builder by prefab name, and the builder adds pictures, animators, colliders and behaviours to
 * the item. Children are made in a fixed order, numbered from 0 in the comments, and parts meant
 * to appear later are left inactive. finalPieceParts reads the same position constants, so a part
 * added, moved or dropped in a builder must be changed there too. The poses are callbacks that
 * keep references to the objects built here.
 */
#include "game/scenes/WorldPrefabs_final.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlFireArmaX.h"
#include "game/chicken/EnemyAlienFinal.h"
#include "game/chicken/MissilCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/services/GameSounds.h"

namespace game::world {

namespace {

using eng::Vec2;
using scene::sprite;

constexpr int kLayerPieces = scene::kLayerGround + 1;

// Weapon X is placed where the chicken will sit: its saddle (assets/sprites/INDEX.md) under
// the chicken's ball, whose radius is 0.47.
constexpr Vec2 kWeaponSize{3.95f, 1.71f};
// The picture's centre comes to (0.32, -1.06): 0.59 and the ball's radius of 0.47 below the seat.
constexpr Vec2 kWeaponAt{0.32f, -0.59f - 0.47f};
constexpr Vec2 kFlameSize{3.19f, 1.11f};
constexpr Vec2 kFlameAt{kWeaponAt.x + kWeaponSize.x * 0.5f + kFlameSize.x * 0.5f - 0.1f, kWeaponAt.y};
// The hull rides on the ground and on what it lands on: the chicken keeps its seat.
constexpr Vec2 kHullSize{3.4f, 1.3f};

// Three cores in a row and two below them, centred on the gaps: 0.73 is half of the 1.46 between
// neighbours.
constexpr std::array<Vec2, 5> kCores{
    {{-1.46f, -0.17f}, {0.f, -0.17f}, {1.46f, -0.17f}, {-0.73f, -1.11f}, {0.73f, -1.11f}}};
constexpr Vec2 kCoreSize{0.73f, 0.73f};

constexpr Vec2 kCellSize{1.31f, 1.78f};
constexpr Vec2 kChickSize{0.97f, 1.09f};
constexpr Vec2 kBarSize{0.18f, 1.2f};

constexpr Vec2 kAlienSize{1.73f, 1.23f};
constexpr Vec2 kMissileSize{0.99f, 0.51f};
// Used for both the fire point and the missile, so that the missile rests exactly on the point it
// is given.
constexpr Vec2 kMissileRest{0.13f, 0.1f};

// Where the smaller pieces sit on their parents.
constexpr Vec2 kExhaustAt{kWeaponAt.x - kWeaponSize.x * 0.5f + 0.2f, kWeaponAt.y - 0.1f}; // on the engine
// Towards the weapon from the flame's centre: 3.19 * 0.3 puts it 0.957 to the left.
constexpr Vec2 kSparksAt{-kFlameSize.x * 0.3f, 0.f};                                      // on the flame
constexpr Vec2 kChickAt{0.f, -0.25f};                                                     // in its cell
constexpr std::array<float, 3> kBarsX{-0.38f, 0.f, 0.38f};
constexpr float kBarsY = -0.1f;
// The left edge of the missile's picture, half its width from the centre.
constexpr Vec2 kMotorAt{-kMissileSize.x * 0.5f, 0.f}; // on the missile

// A looping emitter whose particles shrink to a fifth of their size. It is returned by value, so a
// caller can change its copy, as the flame's sparks do with their speed.
eng::ParticleTemplate exhaust(eng::Color c, float size) {
  eng::ParticleTemplate t = eng::ParticleTemplate::smoke(c);
  t.loop = true;
  t.count = 40;
  t.emitting = 1.f;
  t.speed = 2.5f;
  t.spread = 0.12f;
  t.size = size;
  t.endSize = size * 0.2f;
  t.particleLife = 0.35f;
  // The same red, green and blue with alpha 0: a particle fades out without changing hue.
  t.endColor = {c.r, c.g, c.b, 0};
  return t;
}

// The emitter gets an object of its own, so that it can be offset and turned without moving the
// parent.
void addParticles(eng::Engine& e, eng::GameObject& parent, const char* name, const eng::ParticleTemplate& t, Vec2 at,
                  float rotation = 0.f) {
  eng::GameObject& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalRotation(rotation);
  o.addComponent<eng::ParticleEffect>(t);
}

// A picture that breathes while its object shows: the flame flickers, the exhaust throbs.
void flicker(eng::GameObject& o, eng::SpriteRenderer& picture, Vec2 size, float rate) {
  auto& anim = o.addComponent<eng::Animator>();
  // One loop of the state is one flicker, so its length is the inverse of the rate: 9 gives about
  // 0.11.
  anim.addState("Llama", 1.f / rate, true);
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  // The picture is held by reference and must live as long as this pose; the size is copied, since
  // the parameter is gone by the time the pose runs.
  view.pose = [&picture, size](const eng::Animator& a, float /*dt*/) {
    const float t = a.normalizedTime() * 2.f * eng::kPi;
    // Width swings from 0.84 to 1.00 of the size and height from 0.78 to 1.02. Both make whole
    // waves in a loop, one and two, so there is no jump where it restarts. Working from the fixed
    // size keeps the changes from piling up.
    picture.size = {size.x * (0.92f + 0.08f * std::sin(t)), size.y * (0.9f + 0.12f * std::sin(2.f * t + 1.f))};
  };
}

void buildWeapon(eng::Engine& e, eng::GameObject& weapon) {
  const GameSounds& sounds = GameSounds::of(e);
  // The weapon's own hum, enabled by its start-up; its animator keeps the final shot's states.
  scene::loopingSound(weapon, sounds.planeEngineLoop);
  auto& anim = weapon.addComponent<eng::Animator>();
  // The states differ in name only; the pose below gives each its movement.
  for (const char* state : {"ArmaXIdle", "ArmaXFinalShot", "ArmaXFinalShotON", "ArmaXFinalShotInverted"}) {
    anim.addState(state, 0.6f, true);
  }

  // 0: the drawing, which bobs gently while the weapon waits and shakes while it fires.
  eng::GameObject& drawing = e.createObject("Grafico", &weapon);
  drawing.transform().setLocalPosition(kWeaponAt);
  eng::SpriteRenderer& body =
      sprite(e, &drawing, "ArmaXCuerpo", "world/lab/weapon_x", {}, kWeaponSize, scene::kLayerChicken, -2);
  auto& view = weapon.addComponent<AnimatorView>();
  view.animator = &anim;
  // The offset is worked out afresh from kWeaponAt, never added to the last position, so the
  // drawing returns to its seat when the animator is off or in ArmaXFinalShot, which has no branch
  // here.
  view.pose = [&drawing, &body](const eng::Animator& a, float /*dt*/) {
    const float t = a.normalizedTime() * 2.f * eng::kPi;
    float dx = 0.f;
    float dy = 0.f;
    if (a.enabled() && a.isPlaying("ArmaXIdle")) {
      dy = 0.12f * std::sin(t);
    } else if (a.enabled() && a.isPlaying("ArmaXFinalShotON")) {
      // The absolute value keeps the kick to the left, and four sine waves make eight kicks in a
      // loop.
      dx = -0.06f * std::abs(std::sin(4.f * t)); // the recoil of the volleys
    } else if (a.enabled() && a.isPlaying("ArmaXFinalShotInverted")) {
      dy = -0.05f * std::sin(t);
    }
    drawing.transform().setLocalPosition({kWeaponAt.x + dx, kWeaponAt.y + dy});
    // Set on every call, so the warm tint goes away as soon as the volleys end.
    body.color = a.enabled() && a.isPlaying("ArmaXFinalShotON") ? eng::Color{255, 250, 225, 255} : eng::Color::white();
  };

  // 1: the exhaust and the hull, shown by the start-up.
  eng::GameObject& engineOn = e.createObject("Propulsor", &weapon);
  addParticles(e, engineOn, "Escape", exhaust({120, 200, 255, 230}, 0.45f), kExhaustAt, 180.f);
  // Solid, unlike the flame's trigger. It hangs under the exhaust's object, so one activation
  // brings both.
  eng::GameObject& hull = e.createObject("Casco", &engineOn);
  hull.transform().setLocalPosition(kWeaponAt);
  hull.addComponent<eng::BoxCollider2D>(kHullSize);
  engineOn.setActive(false);

  // 2: the flame, shown while the fire control is held.
  eng::GameObject& flame = e.createObject("FuegoArmaX", &weapon);
  flame.transform().setLocalPosition(kFlameAt);
  eng::SpriteRenderer& fire =
      sprite(e, &flame, "Llama", "world/lab/weapon_x_flame", {}, kFlameSize, scene::kLayerChicken, 7);
  flicker(flame, fire, kFlameSize, 9.f);
  eng::ParticleTemplate sparks = exhaust(palette::kButter, 0.3f);
  sparks.speed = 6.f;
  addParticles(e, flame, "Chispas", sparks, kSparksAt);
  // A trigger, so the flame overlaps what it touches instead of pushing it.
  flame.addComponent<eng::BoxCollider2D>(kFlameSize).setTrigger(true);
  auto& burn = flame.addComponent<CtrlFireArmaX>();
  burn.explosionSfx = sounds.explosionSfx;
  burn.manDamageSfx = sounds.manDamageSfx;
  scene::loopingSound(flame, sounds.flameLoop);
  flame.setActive(false);
}

// Each core holds two pictures in the same place, child 0 whole and child 1 broken and inactive,
// so breaking it means swapping which one is active.
void buildReactor(eng::Engine& e, eng::GameObject& reactor) {
  for (std::size_t k = 0; k < kCores.size(); ++k) {
    eng::GameObject& core = e.createObject("Nucleo" + std::to_string(k), &reactor);
    core.transform().setLocalPosition(kCores[k]);
    sprite(e, &core, "Entero", "world/lab/reactor_core", {}, kCoreSize, kLayerPieces, 3);
    sprite(e, &core, "Roto", "world/lab/reactor_core_broken", {}, kCoreSize, kLayerPieces, 3)
        .gameObject()
        .setActive(false);
  }
}

void buildChickCell(eng::Engine& e, eng::GameObject& cell) {
  // 0: the chick, which dances once its cell breaks.
  eng::GameObject& chick = e.createObject("Pollito", &cell);
  chick.transform().setLocalPosition(kChickAt);
  eng::SpriteRenderer& picture = sprite(e, &chick, "Figura", "world/lab/chick", {}, kChickSize, kLayerPieces, 4);
  auto& anim = chick.addComponent<eng::Animator>();
  anim.addState("PollitoIdle", 1.f, true);
  anim.addState("PollitoLevelUp", 0.5f, true);
  // Until something enables the animator, the pose takes the chick as not dancing and keeps the
  // plain picture at rest.
  anim.setEnabled(false);
  auto& view = chick.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture](const eng::Animator& a, float /*dt*/) {
    const bool dancing = a.enabled() && a.isPlaying("PollitoLevelUp");
    const float t = a.normalizedTime();
    // The two dance pictures take half a loop each, and the change falls at the top of the hop.
    picture.sprite = !dancing ? "world/lab/chick" : (t < 0.5f ? "world/lab/chick_dance1" : "world/lab/chick_dance2");
    // The hop moves the figure inside the chick, so the chick's own place stays at kChickAt. The
    // height is 0 at both ends of the loop and 0.35 in the middle.
    picture.gameObject().transform().setLocalPosition({0.f, dancing ? 0.35f * std::abs(std::sin(t * eng::kPi)) : 0.f});
  };
  // 1: the cage; 2 to 4: its bars, which the victory breaks.
  sprite(e, &cell, "Jaula", "world/lab/chick_cell", {}, kCellSize, kLayerPieces, 3);
  // Order 5 draws the bars over the chick at 4, which is itself over the cage at 3.
  for (float x : kBarsX) {
    sprite(e, &cell, "Barra", "world/lab/chick_cell_bar", {x, kBarsY}, kBarSize, kLayerPieces, 5);
  }
}

// `type` runs from 0 to 2 and indexes the sprites without a check; buildFinalPiece passes no other
// value.
void buildAlien(eng::Engine& e, eng::GameObject& alien, int type) {
  static constexpr std::array<const char*, 3> kSprites{"world/lab/alien1", "world/lab/alien2", "world/lab/alien3"};
  // 0: the figure, whose sprite flashes red when hit.
  eng::GameObject& figure = e.createObject("Figura", &alien);
  auto& picture = figure.addComponent<eng::SpriteRenderer>(kSprites[static_cast<std::size_t>(type)], kAlienSize);
  picture.sortingLayer = scene::kLayerChicken;
  picture.sortingOrder = 1;
  auto& anim = alien.addComponent<eng::Animator>();
  for (const char* state : {"EnemyAlienAppears", "EnemyAlienAppears2", "EnemyAlienAppears3"}) {
    anim.addState(state, 1.6f, true);
  }
  anim.addState("EnemyAlienStand", 1.f, true);
  // The pose scales the figure to nothing in this state, so an alien stays unseen until one of the
  // appearing states plays.
  anim.setDefaultState("EnemyAlienStand");
  auto& view = alien.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&figure, type](const eng::Animator& a, float /*dt*/) {
    const bool standing = a.currentState() == "EnemyAlienStand";
    const float t = a.stateTime();
    // Appearing, it grows in within a third of a second and then hovers; a destroyed one is gone.
    const float grow = standing ? 0.f : std::min(1.f, t * 3.f);
    figure.transform().setLocalScale({grow, grow});
    // 0, 1.3 or 2.6 by type, so that the three aliens do not hover in step.
    const float phase = static_cast<float>(type) * 1.3f;
    figure.transform().setLocalPosition({0.25f * std::sin(t * 1.7f + phase), 0.3f * std::sin(t * 2.6f + phase)});
  };
  auto& ctrl = alien.addComponent<EnemyAlienFinal>();
  ctrl.alienType = type;

  eng::GameObject& firePos = e.createObject("FirePos", &alien);
  firePos.transform().setLocalPosition(kMissileRest);
  eng::GameObject& missile = e.createObject("Misil", &alien);
  missile.transform().setLocalPosition(kMissileRest);
  addParticles(e, missile, "Motor", exhaust({255, 170, 80, 230}, 0.3f), kMotorAt, 180.f);
  sprite(e, &missile, "Cohete", "world/lab/missile", {}, kMissileSize, scene::kLayerChicken, 2);
  // Child 0 is the motor and child 1 the picture, by the order they were made in. With both off,
  // activating the missile alone shows neither.
  missile.child(0)->setActive(false);
  missile.child(1)->setActive(false);
  missile.addComponent<eng::BoxCollider2D>(Vec2{0.8f, 0.4f}).setTrigger(true);
  auto& homing = missile.addComponent<MissilCtrl>();
  homing.firePos = &firePos;
  homing.explosionSfx = GameSounds::of(e).explosionSfx;
  missile.setActive(false);
  ctrl.missil = &missile;
  ctrl.explosionSfx = GameSounds::of(e).explosionSfx;
  ctrl.toqueSfx = GameSounds::of(e).toqueSfx;
}

void buildTurbine(eng::Engine& e, eng::GameObject& turbine, bool flipX) {
  // The placed picture gives way to two children: the turbine, and its wreck behind it.
  eng::Vec2 size{1.95f, 2.04f};
  // The wreck and the turbine take the placed picture's size; the default serves only an item
  // without one.
  if (auto* own = turbine.getComponent<eng::SpriteRenderer>()) {
    size = own->size;
    own->visible = false;
  }
  // The flip has to be set on both children, since the item's own picture is now hidden.
  sprite(e, &turbine, "Entera", "world/lab/turbine", {}, size, scene::kLayerScenery, 1).flipX = flipX;
  eng::SpriteRenderer& wreck =
      sprite(e, &turbine, "Rota", "world/lab/turbine_broken", {}, size, scene::kLayerScenery, 1);
  wreck.flipX = flipX;
  wreck.gameObject().setActive(false);
}

} // namespace

// These names must match the branches of buildFinalPiece and finalPieceParts: a name missing there
// builds nothing and yields no positions.
bool isFinalPiece(std::string_view prefab) {
  return prefab == "armaX" || prefab == "reactor" || prefab == "chickCell" || prefab == "alien1" ||
         prefab == "alien2" || prefab == "alien3" || prefab == "turbine";
}

// Positions are those at building time, inactive parts included, before a pose moves anything. An
// unknown name gives an empty list.
std::vector<Vec2> finalPieceParts(std::string_view prefab) {
  // Each as the transforms reckon it: a child's place plus its own on that child.
  if (prefab == "armaX") {
    return {kWeaponAt,         kWeaponAt + Vec2{},  Vec2{}, Vec2{} + kExhaustAt, Vec2{} + kWeaponAt, kFlameAt,
            kFlameAt + Vec2{}, kFlameAt + kSparksAt};
  }
  std::vector<Vec2> at;
  if (prefab == "reactor") {
    for (const Vec2 core : kCores) {
      // The core, its whole picture and its broken one: 15 entries for the five cores.
      at.insert(at.end(), {core, core + Vec2{}, core + Vec2{}});
    }
  } else if (prefab == "chickCell") {
    at = {kChickAt, kChickAt + Vec2{}, Vec2{}};
    for (float x : kBarsX) {
      at.emplace_back(x, kBarsY);
    }
  } else if (prefab == "alien1" || prefab == "alien2" || prefab == "alien3") {
    // In order: the figure, the fire point, the missile, its motor and its picture.
    at = {Vec2{}, kMissileRest, kMissileRest, kMissileRest + kMotorAt, kMissileRest + Vec2{}};
  } else if (prefab == "turbine") {
    at = {Vec2{}, Vec2{}};
  }
  return at;
}

void buildFinalPiece(eng::Engine& engine, eng::GameObject& item, std::string_view prefab, bool flipX) {
  if (prefab == "armaX") {
    buildWeapon(engine, item);
  } else if (prefab == "reactor") {
    buildReactor(engine, item);
  } else if (prefab == "chickCell") {
    buildChickCell(engine, item);
  } else if (prefab == "alien1" || prefab == "alien2" || prefab == "alien3") {
    // The last digit becomes an index from 0: "alien3" gives 2.
    buildAlien(engine, item, prefab.back() - '1');
  } else if (prefab == "turbine") {
    buildTurbine(engine, item, flipX);
  }
}

} // namespace game::world
