/*
 * Runs particle effects inside a real engine, stepped by frames or seconds, and reads back their
 * live particles. The tests cover repeatable randomness, when an effect's object goes away,
 * emission over time, following a parent, and the values particles end with. An effect is a
 * component on a game object, so a test that expects it to end keeps the object's id and asks the
 * engine for it afterwards.
 */
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"

namespace {

using eng::ParticleEffect;
using eng::ParticleTemplate;
using eng::Vec2;

// The effect of a spawned object (the null check keeps the compiler's null analysis quiet).
ParticleEffect& fx(eng::GameObject& o) {
  auto* p = o.getComponent<ParticleEffect>();
  if (p == nullptr) {
    std::abort();
  }
  return *p;
}

// The positions are copied out because the engine, and the particles with it, end when this
// returns. Each call builds its own engine, so two calls differ only in what they are given.
std::vector<Vec2> positionsAfter(std::uint64_t seed, int frames) {
  eng::Engine engine(seed);
  auto& obj = ParticleEffect::spawn(engine, ParticleTemplate::splash(), {1, 2});
  engine.stepFrames(frames);
  std::vector<Vec2> out;
  for (const auto& p : fx(obj).particles()) {
    out.push_back(p.position);
  }
  return out;
}

TEST(ParticleEffectTest, SameSeedSameParticles) {
  const auto a = positionsAfter(7, 10);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, positionsAfter(7, 10));
  EXPECT_NE(a, positionsAfter(8, 10));
}

TEST(ParticleEffectTest, BurstEmitsItsCountOnceAndTheObjectGoesAfterItsDuration) {
  eng::Engine engine;
  auto t = ParticleTemplate::burst();
  t.count = 12;
  auto& obj = ParticleEffect::spawn(engine, t, {0, 0});
  // Taken while the object is alive: after the last step below, the reference must not be used,
  // and only the id can still be looked up.
  const std::uint64_t id = obj.id();
  engine.stepFrames(1);
  EXPECT_EQ(fx(obj).particles().size(), 12u);
  engine.stepSeconds(t.duration() * 0.5f);
  // Only an upper bound, since some of the twelve may have died by now.
  EXPECT_LE(fx(obj).particles().size(), 12u);
  engine.stepSeconds(t.duration() + 0.2f);
  EXPECT_EQ(engine.findById(id), nullptr);
}

TEST(ParticleEffectTest, ExplicitLifetimeWins) {
  eng::Engine engine;
  // The lifetime of 0.25 s and the 0.1 s margin end at 0.35 s, between the two checks at 0.3 s and
  // 0.4 s.
  const std::uint64_t id = ParticleEffect::spawn(engine, ParticleTemplate::smoke(), {0, 0}, nullptr, 0.25f).id();
  engine.stepSeconds(0.3f);
  EXPECT_NE(engine.findById(id), nullptr); // a tenth of a second of margin for the last fade
  engine.stepSeconds(0.1f);
  EXPECT_EQ(engine.findById(id), nullptr);
}

TEST(ParticleEffectTest, StreamEmitsOverTimeAndLoopingNeverEnds) {
  eng::Engine engine;
  auto t = ParticleTemplate::smoke();
  t.count = 10; // per second
  t.loop = true;
  // Far longer than the 3 seconds run, so no particle dies and the live count is the number
  // emitted: 10 x 3 = 30, give or take one at the frame edges.
  t.particleLife = 100.f;
  auto& obj = ParticleEffect::spawn(engine, t, {0, 0});
  engine.stepSeconds(3.f);
  const auto n = fx(obj).particles().size();
  EXPECT_GE(n, 29u);
  EXPECT_LE(n, 31u);
  EXPECT_TRUE(fx(obj).emitting());
  EXPECT_FALSE(obj.destroyed());
}

TEST(ParticleEffectTest, AttachedEffectMovesWithItsObjectAndPauseFreezesIt) {
  eng::Engine engine;
  eng::GameObject* chicken = nullptr;
  engine.build([&] { chicken = &engine.createObject("Chicken"); });
  chicken->transform().setPosition({5, 0});
  auto t = ParticleTemplate::sparkle();
  t.loop = true;
  // The spawn position is in world space even with a parent: (5, 1) beside a parent at (5, 0) is
  // an offset of (0, 1), which gives (20, 1) once the parent moves to (20, 0).
  auto& fxObj = ParticleEffect::spawn(engine, t, {5, 1}, chicken);
  EXPECT_EQ(fxObj.parent(), chicken);
  chicken->transform().setPosition({20, 0});
  EXPECT_EQ(fxObj.transform().position(), (Vec2{20, 1}));

  engine.stepFrames(30);
  engine.time().timeScale = 0.f;
  // A copy, so the frames that follow cannot change it; the list read after them is the live one.
  const auto before = fx(fxObj).particles();
  engine.stepFrames(30);
  const auto& after = fx(fxObj).particles();
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].position, after[i].position);
  }
  // Destroying the object it is attached to takes the effect with it.
  chicken->destroy();
  // The count is read after a step, and 0 means the effect went too, as these were the only two
  // objects.
  engine.stepFrames(1);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(ParticleEffectTest, ParticlesFadeAndShrinkTowardsTheirEndValues) {
  eng::Engine engine;
  auto t = ParticleTemplate::burst();
  auto& effect = fx(ParticleEffect::spawn(engine, t, {0, 0}));
  // Made by hand and never part of the effect's list. With a life of 1 its age is the fraction of
  // life spent, so 0 and 1 are the two ends of the fade.
  ParticleEffect::Particle p;
  p.life = 1.f;
  p.age = 0.f;
  EXPECT_FLOAT_EQ(effect.sizeOf(p), t.size);
  EXPECT_EQ(effect.colorOf(p), t.color);
  p.age = 1.f;
  EXPECT_FLOAT_EQ(effect.sizeOf(p), t.endSize);
  EXPECT_EQ(effect.colorOf(p).a, t.endColor.a);
}

TEST(ParticleEffectTest, PrefabSpawnsThroughTheEngine) {
  eng::Engine engine;
  const eng::Prefab prefab = ParticleEffect::prefab(ParticleTemplate::splash());
  auto& obj = engine.spawn(prefab, {3, 4});
  ASSERT_NE(obj.getComponent<ParticleEffect>(), nullptr);
  EXPECT_EQ(obj.transform().position(), (Vec2{3, 4}));
}

} // namespace
