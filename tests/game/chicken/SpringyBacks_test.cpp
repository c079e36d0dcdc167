// The chicken of ChickenScene against the world's real springy prefabs (game/scenes/WorldPrefabs.cpp):
// the back the physics meets and the chicken's bounce row together.
#include <cmath>
#include <string>
#include <vector>

#include "ChickenScene.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::chicken_test {
namespace {

using eng::Vec2;

// The body as the scene makes it: a ball of 0.47 m that grips and bounces a little.
class SpringyBack : public ChickenScene {
protected:
  SpringyBack() {
    engine.build([&] {
      auto& circle = *body->getComponent<eng::CircleCollider2D>();
      circle.setRadius(0.47f);
      normal->friction = 2.2f;
      normal->bounciness = 0.2f;
      rigid->setSharedMaterial(normal);
    });
    engine.stepFrames(1);
  }

  // Places `prefab` by its foot at x 0 on the ground line; returns the object with its back.
  eng::GameObject& animal(const std::string& prefab, Vec2 foot = {0.f, 0.f}) {
    eng::GameObject* o = nullptr;
    engine.build([&] {
      world::Placement p;
      p.prefab = prefab;
      p.position = foot;
      o = world::place(engine, nullptr, p).front();
    });
    return *o;
  }

  // Sends the chicken from `from` at `velocity` and steps until its back is switched off (the
  // bounce row ran) or the chicken is well past; returns whether it was met.
  bool fly(const eng::GameObject& a, Vec2 from, Vec2 velocity, int maxSteps = 150) {
    body->transform().setPosition(from);
    rigid->setVelocity(velocity);
    const std::uint64_t id = a.id();
    const auto* back = a.getComponent<eng::EdgeCollider2D>();
    if (back == nullptr) {
      ADD_FAILURE() << a.name() << " has no back";
      return false;
    }
    for (int i = 0; i < maxSteps; ++i) {
      engine.step(engine.time().fixedDeltaTime);
      // A smashed animal goes at the end of the step that met it.
      if (engine.findById(id) == nullptr || !back->enabled()) {
        return true;
      }
    }
    return false;
  }
};

const char* const kSpringy[] = {"cow",   "pig",      "sheep",       "mushroom", "fish",
                                "moose", "camel",    "zombie",      "ghost",    "skeleton",
                                "lion",  "elephant", "pixelSpring", "monster",  "energyShop"};

// The world point of the back's left end.
Vec2 leftEnd(const eng::GameObject& a) {
  const auto* back = a.getComponent<eng::EdgeCollider2D>();
  if (back == nullptr || back->points().empty()) {
    ADD_FAILURE() << a.name() << " has no back";
    return {};
  }
  Vec2 end = back->points().front();
  for (const Vec2 p : back->points()) {
    end = p.x < end.x ? p : end;
  }
  return a.transform().position() + back->offset() + end;
}

// ---- a landing ----

struct Landing {
  const char* prefab;
  float divisor; // the bounce adds vx / divisor
  float lift;
};

class LandingOnTheBack : public SpringyBack, public ::testing::WithParamInterface<Landing> {};

// A chicken falling onto the middle of the back keeps its speed along it and is thrown on and
// up: vx grows by a third (the sheep: by 1 / 2.5), vy gains the lift.
TEST_P(LandingOnTheBack, ThrowsTheChickenUpAndOn) {
  const Landing& c = GetParam();
  eng::GameObject& a = animal(c.prefab, {0.f, 0.f});
  const Vec2 top = a.transform().position() + Vec2{0.f, leftEnd(a).y - a.transform().position().y};
  ASSERT_TRUE(fly(a, top + Vec2{-0.6f, 1.5f}, {6.f, -10.f})) << "never met";
  const Vec2 v = rigid->velocity();
  EXPECT_NEAR(v.x, 6.f + 6.f / c.divisor, 1e-3f) << "the flat back keeps vx; the bounce adds to it";
  EXPECT_GT(v.y, c.lift) << "up off the back, and the lift on top";
}

INSTANTIATE_TEST_SUITE_P(
    Springy, LandingOnTheBack,
    ::testing::Values(Landing{"cow", 3.f, 6.f}, Landing{"pig", 3.f, 6.f}, Landing{"sheep", 2.5f, 7.f},
                      Landing{"mushroom", 3.f, 6.f}, Landing{"fish", 3.f, 6.f}, Landing{"moose", 3.f, 6.f},
                      Landing{"camel", 3.f, 6.f}, Landing{"zombie", 3.f, 6.f}, Landing{"ghost", 3.f, 6.f},
                      Landing{"skeleton", 3.f, 6.f}, Landing{"lion", 3.f, 6.f}, Landing{"elephant", 3.f, 6.f},
                      Landing{"pixelSpring", 3.f, 6.f}, Landing{"monster", 3.f, 6.f}, Landing{"energyShop", 3.f, 6.f}),
    [](const ::testing::TestParamInfo<Landing>& p) { return std::string(p.param.prefab); });

// ---- the back end ----

// A chicken that comes in at the back end of an animal, low or steep, must never be thrown
// back the way it came: the bounce multiplies the speed the contact left, whatever its sign.
// Each case aims the chicken's middle at a point a little under or over the back's left end
// ("low_at" is the one first seen: low from the left at 12 m/s, at the cow's back end).
struct EndCase {
  const char* name;
  Vec2 velocity;
  float aimAbove; // from the back's height at its end
};

class AtTheBackEnd : public SpringyBack, public ::testing::WithParamInterface<std::tuple<const char*, EndCase>> {};

TEST_P(AtTheBackEnd, NeverThrowsTheChickenBackwards) {
  const auto& [prefab, c] = GetParam();
  eng::GameObject& a = animal(prefab);
  const Vec2 aim = leftEnd(a) + Vec2{0.f, c.aimAbove};
  // Gravity is off in this scene: the chicken comes along a straight line, from 3 m away.
  const Vec2 from = aim - c.velocity * (3.f / c.velocity.length());
  const bool met = fly(a, from, c.velocity);
  const Vec2 v = rigid->velocity();
  EXPECT_GE(v.x, 0.f) << (met ? "met" : "passed") << ", left at (" << v.x << ", " << v.y << ")";
  for (int i = 0; i < 60; ++i) {
    engine.step(engine.time().fixedDeltaTime);
  }
  EXPECT_GT(body->transform().position().x, aim.x) << "the chicken went back";
}

const EndCase kEnds[] = {
    {"low_under", {12.f, -2.f}, -0.35f},  {"low_at", {12.f, -2.f}, 0.f},       {"low_over", {12.f, -2.f}, 0.3f},
    {"low_high", {12.f, -2.f}, 0.6f},     {"slant_under", {4.f, -8.f}, -0.2f}, {"slant_at", {4.f, -8.f}, 0.2f},
    {"slant_over", {4.f, -8.f}, 0.5f},    {"steep_at", {2.f, -16.f}, 0.f},     {"steep_over", {2.f, -16.f}, 0.5f},
    {"diagonal_at", {16.f, -16.f}, 0.3f}, {"flat_at", {20.f, 0.f}, 0.f},       {"flat_over", {20.f, 0.f}, 0.3f},
};

INSTANTIATE_TEST_SUITE_P(Springy, AtTheBackEnd,
                         ::testing::Combine(::testing::ValuesIn(kSpringy), ::testing::ValuesIn(kEnds)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param)) + "_" + std::get<1>(p.param).name;
                         });

} // namespace
} // namespace game::chicken_test
