// The effects the chicken's contacts leave in the world (splashes, debris, bursts, blasts and
// the storm's lightning) and those of the final shot. Each is a few particle effects under one
// object, gone once its particles are: the spawner clears it away after its time as well.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"

namespace game {

namespace {

using eng::Color;
using eng::ParticleTemplate;

constexpr Color kWater{110, 180, 235, 255};
constexpr Color kFoam{235, 245, 255, 200};
constexpr Color kMud{125, 86, 55, 255};
constexpr Color kWoodDark{150, 95, 55, 255};
constexpr Color kDust{225, 205, 175, 200};
constexpr Color kIce{200, 235, 250, 255};
constexpr Color kZombie{128, 170, 96, 255};
constexpr Color kBone{240, 232, 210, 255};
constexpr Color kRot{150, 170, 140, 190};
constexpr Color kFlash{255, 250, 220, 255};
constexpr Color kFire{255, 200, 80, 255};
constexpr Color kSmoke{90, 80, 95, 210};
constexpr Color kIron{79, 69, 86, 255};

constexpr Color faded(Color c) {
  return {c.r, c.g, c.b, 0};
}

// Several particle effects under one object, which goes when the last of them is over.
eng::Prefab effect(std::string name, std::vector<ParticleTemplate> parts) {
  float longest = 0.f;
  for (const ParticleTemplate& t : parts) {
    longest = std::max(longest, t.duration());
  }
  return [name = std::move(name), parts = std::move(parts), longest](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject(name);
    for (const ParticleTemplate& t : parts) {
      e.createObject("Particulas", &root).addComponent<eng::ParticleEffect>(t);
    }
    root.destroy(longest + 0.2f);
    return root;
  };
}

// Bits thrown up and falling back: splinters, shards, drops.
ParticleTemplate bits(const char* sprite, Color c, int count, float size) {
  ParticleTemplate t = ParticleTemplate::splash(c);
  t.sprite = sprite;
  t.count = count;
  t.speed = 7.f;
  t.spread = 0.35f;
  t.size = size;
  t.endSize = size * 0.6f;
  t.particleLife = 1.1f;
  t.gravity = -16.f;
  t.endColor = faded(c);
  return t;
}

// A cloud that puffs out at once and thins away.
ParticleTemplate cloud(Color c, int count, float size, float life) {
  ParticleTemplate t = ParticleTemplate::smoke(c);
  t.count = count;
  t.emitting = 0.f;
  t.speed = 1.2f;
  t.spread = 0.4f;
  t.size = size;
  t.endSize = size * 2.6f;
  t.particleLife = life;
  t.gravity = 0.2f;
  return t;
}

// Golden sparks flying out of a blast, a strike or a shot.
ParticleTemplate sparks(int count, float speed, float size, float life) {
  ParticleTemplate t = ParticleTemplate::burst(palette::kButter);
  t.sprite = "fx/spark";
  t.count = count;
  t.speed = speed;
  t.size = size;
  t.particleLife = life;
  return t;
}

// The water closing over the chicken: a column of water, drops and foam.
eng::Prefab waterSplash() {
  ParticleTemplate column = ParticleTemplate::splash(kWater);
  column.count = 34;
  column.speed = 8.f;
  column.spread = 0.4f;
  column.size = 0.28f;
  column.endSize = 0.14f;
  column.particleLife = 1.f;
  ParticleTemplate drops = bits("fx/dot", palette::kWhite, 14, 0.14f);
  drops.speed = 10.f;
  return effect("EfectoAgua", {column, drops, cloud(kFoam, 10, 0.45f, 0.9f)});
}

// Spattered from under the chicken on every step it ploughs through mud: a few drops each time.
eng::Prefab mudSpatter() {
  ParticleTemplate drops = bits("fx/dot", kMud, 3, 0.16f);
  drops.speed = 3.5f;
  drops.particleLife = 0.55f;
  drops.gravity = -12.f;
  drops.sortingLayer = scene::kLayerChicken - 1; // behind the chicken, over the ground
  return effect("EfectoBarro", {drops});
}

// A box, a pot or a block breaking: splinters of two shades and a puff of dust.
eng::Prefab boxDebris() {
  return effect("EfectoCajaRota", {cloud(kDust, 12, 0.6f, 1.f), bits("fx/chip", palette::kWood, 20, 0.42f),
                                   bits("fx/chip", kWoodDark, 10, 0.3f)});
}

// Ice breaking: shards, a glitter and a puff of snow.
eng::Prefab iceShards() {
  ParticleTemplate glitter = ParticleTemplate::sparkle();
  glitter.count = 12;
  glitter.emitting = 0.3f;
  glitter.color = palette::kWhite;
  glitter.endColor = faded(kIce);
  return effect("EfectoHieloRoto",
                {bits("fx/shard", kIce, 16, 0.36f), glitter, cloud(palette::kWhite, 8, 0.45f, 0.9f)});
}

// The undead falling apart: green bits, bones and a rotten puff.
eng::Prefab zombieBits() {
  return effect("EfectoZombiRoto",
                {bits("fx/chip", kZombie, 14, 0.32f), bits("fx/chip", kBone, 6, 0.26f), cloud(kRot, 10, 0.5f, 1.1f)});
}

// A bomb going off: a flash, a ball of fire, sparks, shrapnel and a cloud of black smoke.
eng::Prefab explosion(const char* name, float scale) {
  ParticleTemplate flash = ParticleTemplate::burst(kFlash);
  flash.count = 5;
  flash.speed = 0.6f;
  flash.spread = 0.1f;
  flash.size = 1.4f * scale;
  flash.endSize = 3.f * scale;
  flash.particleLife = 0.28f;
  flash.color = {255, 250, 220, 200};
  flash.endColor = {255, 190, 80, 0};
  ParticleTemplate fire = ParticleTemplate::burst(kFire);
  fire.count = 30;
  fire.speed = 7.f * scale;
  fire.size = 0.55f * scale;
  fire.endSize = 0.1f;
  fire.particleLife = 0.6f;
  fire.endColor = faded(palette::kCoral);
  ParticleTemplate smoke = cloud(kSmoke, 14, 0.7f * scale, 1.5f);
  smoke.speed = 1.6f;
  smoke.spread = 0.5f * scale;
  smoke.gravity = 0.3f;
  // Back to front: the flash behind, the fire over the smoke, the sparks on top.
  return effect(name, {flash, smoke, fire, bits("fx/chip", kIron, 10, 0.26f), sparks(18, 10.f * scale, 0.22f, 0.5f)});
}

// A balloon or a beach ball popping (and the van bursting into sweets): confetti and a puff.
eng::Prefab confetti() {
  std::vector<ParticleTemplate> parts;
  for (Color c : {palette::kCoral, palette::kButter, palette::kDeepSky, palette::kGrass}) {
    ParticleTemplate t = ParticleTemplate::burst(c);
    t.sprite = "fx/chip";
    t.count = 10;
    t.speed = 8.f;
    t.size = 0.34f;
    t.endSize = 0.24f;
    t.particleLife = 1.1f;
    t.gravity = -6.f;
    t.endColor = faded(c);
    parts.push_back(t);
  }
  // The pop's puff behind the confetti.
  ParticleTemplate pop = ParticleTemplate::burst(palette::kWhite);
  pop.count = 6;
  pop.speed = 1.5f;
  pop.size = 0.8f;
  pop.endSize = 1.8f;
  pop.particleLife = 0.3f;
  pop.endColor = faded(palette::kWhite);
  parts.insert(parts.begin(), pop);
  return effect("EfectoGlobo", std::move(parts));
}

// The storm strikes: a bolt from the clouds down to the chicken, flickering for the half second
// the strike holds it, and sparks where it hits.
constexpr eng::Vec2 kBolt{1.1f, 4.4f};
constexpr float kBoltSeconds = 0.5f;

eng::Prefab lightning() {
  const ParticleTemplate strikeSparks = sparks(20, 6.f, 0.26f, 0.5f);
  ParticleTemplate glow = ParticleTemplate::burst(kFlash);
  glow.count = 3;
  glow.speed = 0.3f;
  glow.size = 1.2f;
  glow.endSize = 2.2f;
  glow.particleLife = 0.35f;
  glow.endColor = {255, 214, 92, 0};
  return [glow, strikeSparks](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject("EfectoRayoNube");
    // The bolt's foot is the spawning point: it reaches up from there.
    eng::SpriteRenderer& picture =
        scene::sprite(e, &root, "Rayo", "fx/bolt", {0.f, kBolt.y * 0.5f}, kBolt, scene::kLayerChicken + 1);
    auto& anim = root.addComponent<eng::Animator>();
    anim.addState("Rayo", kBoltSeconds);
    auto& view = root.addComponent<AnimatorView>();
    view.animator = &anim;
    view.pose = [&picture](const eng::Animator& a, float /*dt*/) {
      // Two flashes, then it dies away.
      const float k = a.normalizedTime();
      const bool lit = k < 0.18f || (k > 0.3f && k < 0.62f);
      const float fade = std::clamp(1.f - (k - 0.62f) / 0.38f, 0.f, 1.f);
      picture.color.a = static_cast<unsigned char>(255.f * (lit ? 1.f : 0.35f * fade));
      picture.flipX = k > 0.3f; // the second flash forks the other way
    };
    for (const ParticleTemplate* t : {&glow, &strikeSparks}) {
      e.createObject("Particulas", &root).addComponent<eng::ParticleEffect>(*t);
    }
    root.destroy(kBoltSeconds + 0.6f);
    return root;
  };
}

// The final shot: the shot's sparks, the reactor's blast, a tap's twinkle and an egg breaking.
eng::Prefab shotSparks() {
  return effect("EfectoShot", {cloud({235, 230, 225, 220}, 8, 0.4f, 0.9f), sparks(16, 7.f, 0.2f, 0.45f)});
}

eng::Prefab tapTwinkle() {
  ParticleTemplate twinkle = ParticleTemplate::sparkle();
  twinkle.emitting = 0.2f;
  return effect("EfectoToque", {twinkle});
}

eng::Prefab eggBreaking() {
  ParticleTemplate yolk = ParticleTemplate::burst(palette::kButter);
  yolk.count = 10;
  yolk.speed = 3.f;
  return effect("ExplosionHuevo", {bits("fx/chip", palette::kCream, 14, 0.28f), yolk});
}

} // namespace

void buildEffects(GameSceneParts& s) {
  CtrlChicken& c = *s.chicken;
  c.efectoAgua = waterSplash();
  c.efectoBarro = mudSpatter();
  c.efectoCajaRota = boxDebris();
  c.efectoHieloRoto = iceShards();
  c.efectoRayoNube = lightning();
  c.efectoZombiRoto = zombieBits();
  c.efectoBomba = explosion("EfectoBomba", 1.4f);
  c.efectoGlobo = confetti();

  GameCtrl& g = s.ctrl;
  g.efectoShot = shotSparks();
  g.explosionFinal = explosion("ExplosionFinal", 2.2f);
  g.efectoToque = tapTwinkle();
  g.explosionHuevo = eggBreaking();
}

} // namespace game
