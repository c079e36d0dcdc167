// One physics step with one moving body among 10,000 inactive objects that each carry a body
// and a box, against the same step in plain Box2D holding only the moving body. Inactive
// objects hold nothing in Box2D, so the two should cost about the same: the counter
// `vs_plain_box2d` is the ratio of the two steps (1.0 = no cost at all for the inactive ones).
//
// The same moving body among 10,000 static triggers (the zones and coins of a long world),
// fifteen of them moved by hand every step (the clouds): held outside Box2D (the default) and,
// as before, as Box2D static sensors; `vs_plain_box2d` as above.
#include <chrono>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int kInactive = 10'000;
constexpr float kDt = 0.02f;
double plainNanosPerStep = 0.0; // set by the plain Box2D benchmark, which runs first

template <class Step> double timedLoop(benchmark::State& state, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    step();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(state.iterations());
}

// Spread out, two units apart, so that no two boxes touch.
b2Vec2 gridPoint(int i) {
  const auto column = static_cast<float>(i % 100);
  const int rowIndex = i / 100;
  const auto row = static_cast<float>(rowIndex);
  return {column * 2.f, row * 2.f + 10.f};
}

b2Body* addBox(b2World& world, b2Vec2 at, bool enabled) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = at;
  def.enabled = enabled;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  body->CreateFixture(&box, 1.f);
  return body;
}

void BM_PlainBox2D_OneBody(benchmark::State& state) {
  b2World world(b2Vec2(0.f, -9.81f));
  world.SetAllowSleeping(false);
  addBox(world, {0.f, 0.f}, true);
  plainNanosPerStep = timedLoop(state, [&] { world.Step(kDt, 8, 3); });
}
BENCHMARK(BM_PlainBox2D_OneBody);

// What the inactive objects would cost if they were kept in Box2D as disabled bodies.
void BM_PlainBox2D_OneBodyAmongDisabledBodies(benchmark::State& state) {
  b2World world(b2Vec2(0.f, -9.81f));
  world.SetAllowSleeping(false);
  for (int i = 0; i < kInactive; ++i) {
    addBox(world, gridPoint(i), false);
  }
  addBox(world, {0.f, 0.f}, true);
  const double mine = timedLoop(state, [&] { world.Step(kDt, 8, 3); });
  state.counters["vs_plain_box2d"] = mine / plainNanosPerStep;
}
BENCHMARK(BM_PlainBox2D_OneBodyAmongDisabledBodies);

// state.range(0): 0 = the objects were never active, 1 = they were active once and then
// deactivated (their bodies were made and let go of).
void BM_Engine_OneBodyAmongInactiveObjects(benchmark::State& state) {
  const bool wereActive = state.range(0) == 1;
  eng::Engine engine;
  auto& world = engine.service<eng::PhysicsWorld>();
  std::vector<eng::GameObject*> idle;
  idle.reserve(kInactive);
  engine.build([&] {
    for (int i = 0; i < kInactive; ++i) {
      eng::GameObject& o = engine.createObject("idle");
      const b2Vec2 at = gridPoint(i);
      o.transform().setPosition({at.x, at.y});
      o.addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
      o.addComponent<eng::BoxCollider2D>();
      o.setActive(wereActive);
      idle.push_back(&o);
    }
    eng::GameObject& mover = engine.createObject("mover");
    mover.addComponent<eng::Rigidbody2D>();
    mover.addComponent<eng::BoxCollider2D>();
  });
  if (wereActive) {
    world.fixedStep(kDt);
    for (eng::GameObject* o : idle) {
      o->setActive(false);
    }
  }
  if (world.bodyCount() != 1) {
    state.SkipWithError("inactive objects still hold Box2D bodies");
    return;
  }
  const double mine = timedLoop(state, [&] { world.fixedStep(kDt); });
  state.counters["vs_plain_box2d"] = mine / plainNanosPerStep;
}
BENCHMARK(BM_Engine_OneBodyAmongInactiveObjects)->Arg(0)->Arg(1);

// state.range(0): 1 = the triggers are held outside Box2D, 0 = as Box2D static sensors.
void BM_Engine_OneBodyAmongStaticTriggers(benchmark::State& state) {
  constexpr int kMoved = 15;
  eng::Engine engine;
  auto& world = engine.service<eng::PhysicsWorld>();
  world.setTriggersOutsideBox2D(state.range(0) == 1);
  std::vector<eng::GameObject*> moved;
  engine.build([&] {
    for (int i = 0; i < kInactive; ++i) {
      eng::GameObject& o = engine.createObject("zone");
      const b2Vec2 at = gridPoint(i);
      o.transform().setPosition({at.x, at.y});
      o.addComponent<eng::BoxCollider2D>().setTrigger(true);
      if (i < kMoved) {
        moved.push_back(&o);
      }
    }
    eng::GameObject& mover = engine.createObject("mover");
    mover.addComponent<eng::Rigidbody2D>();
    mover.addComponent<eng::BoxCollider2D>();
  });
  float drift = 0.f;
  const double mine = timedLoop(state, [&] {
    drift += 0.01f;
    for (eng::GameObject* o : moved) {
      o->transform().translate({drift > 1.f ? -1.f : 0.01f, 0.f});
    }
    drift = drift > 1.f ? 0.f : drift;
    world.fixedStep(kDt);
  });
  state.counters["vs_plain_box2d"] = mine / plainNanosPerStep;
  state.counters["box2d_bodies"] = world.box2d().GetBodyCount();
}
BENCHMARK(BM_Engine_OneBodyAmongStaticTriggers)->Arg(1)->Arg(0);

} // namespace
