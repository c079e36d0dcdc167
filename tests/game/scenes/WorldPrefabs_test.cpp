// What the world's prefabs do in the physics world: a chicken that lands on an animal's back
// keeps its speed along it (the bounce then adds a third), and one that lands on the very end
// is still thrown on, not back.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::scenes_test {
namespace {

struct Landing {
  const char* prefab;
  float fromFoot;     // where the chicken's centre comes down, from the animal's foot along x
  float keepsAtLeast; // of the 16 m/s it brings along x
};

class BackLanding : public ::testing::TestWithParam<Landing> {};

// The chicken as the scene makes it: a ball of 0.47 m with the grip of its first friction level
// and a little bounce, falling steeply at the speed cap.
TEST_P(BackLanding, ThrowsAFallingChickenOn) {
  const Landing& l = GetParam();
  eng::Engine engine;
  engine.time().targetFrameRate = 50;
  eng::Rigidbody2D* body = nullptr;
  engine.build([&] {
    world::Placement p;
    p.prefab = l.prefab;
    p.position = {0.f, 0.f};
    world::place(engine, nullptr, p);

    eng::GameObject& chicken = engine.createObject("Chicken");
    chicken.setTag("Chicken");
    chicken.transform().setPosition({l.fromFoot - 2.f, 3.f});
    body = &chicken.addComponent<eng::Rigidbody2D>();
    body->setGravityScale(0.f);
    body->setVelocity({16.f, -16.f});
    body->setSharedMaterial(
        std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{.friction = 2.2f, .bounciness = 0.2f}));
    chicken.addComponent<eng::CircleCollider2D>(0.47f);
  });
  bool met = false;
  for (int i = 0; i < 50 && !met; ++i) {
    engine.stepFrames(1);
    met = body->velocity().y > -15.f;
  }
  ASSERT_TRUE(met) << "the chicken never met the " << l.prefab;
  EXPECT_GE(body->velocity().x, l.keepsAtLeast) << l.prefab << " at " << l.fromFoot;
}

INSTANTIATE_TEST_SUITE_P(Backs, BackLanding,
                         ::testing::Values(Landing{"cow", 0.3f, 15.9f}, Landing{"pig", 0.f, 15.9f},
                                           Landing{"sheep", 0.2f, 15.9f}, Landing{"mushroom", 0.f, 15.9f},
                                           // the very ends
                                           Landing{"cow", -0.9f, 2.f}, Landing{"cow", -0.4f, 2.f},
                                           Landing{"pig", -0.65f, 2.f}, Landing{"sheep", -0.75f, 2.f},
                                           Landing{"mushroom", -0.6f, 2.f}),
                         [](const ::testing::TestParamInfo<Landing>& param) {
                           return std::string(param.param.prefab) + "_" + std::to_string(param.index);
                         });

// The animals whose landing the chicken animates: still until the contact switches their
// animator on, then squashed flat for a moment and back to their own size.
class HitAnimation : public ::testing::TestWithParam<const char*> {};

TEST_P(HitAnimation, IsOffUntilSwitchedOnThenSquashesAndSpringsBack) {
  eng::Engine engine;
  eng::GameObject* animal = nullptr;
  engine.build([&] {
    world::Placement p;
    p.prefab = GetParam();
    animal = world::place(engine, nullptr, p).front();
  });
  engine.stepFrames(2);
  auto* anim = animal->getComponent<eng::Animator>();
  const auto* picture = animal->getComponent<eng::SpriteRenderer>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(picture, nullptr);
  const eng::Vec2 rest = picture->size;
  const std::string drawing = picture->sprite;
  EXPECT_FALSE(anim->enabled());

  anim->setEnabled(true);
  engine.stepSeconds(0.17f);
  EXPECT_LT(picture->size.y, rest.y * 0.85f) << "squashed at the middle of the hit";
  EXPECT_GT(picture->size.x, rest.x);
  EXPECT_EQ(picture->sprite, drawing + (std::string(GetParam()) == "mushroom" ? "_squashed" : "_hit"));
  engine.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(picture->size.x, rest.x);
  EXPECT_FLOAT_EQ(picture->size.y, rest.y);
  EXPECT_EQ(picture->sprite, drawing);
}

// Each shows its squashed drawing during the hit (the pixel spring's is its pressed one, below).
INSTANTIATE_TEST_SUITE_P(Animals, HitAnimation, ::testing::Values("cow", "pig", "mushroom", "moose"));

TEST(HitAnimation, ThePixelSpringIsPressed) {
  eng::Engine engine;
  eng::GameObject* spring = nullptr;
  engine.build([&] {
    world::Placement p;
    p.prefab = "pixelSpring";
    spring = world::place(engine, nullptr, p).front();
  });
  engine.stepFrames(2);
  auto* anim = spring->getComponent<eng::Animator>();
  const auto* picture = spring->getComponent<eng::SpriteRenderer>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(picture, nullptr);
  anim->setEnabled(true);
  engine.stepSeconds(0.17f);
  EXPECT_EQ(picture->sprite, "world/pixel/pixel_spring_pressed");
  engine.stepSeconds(0.5f);
  EXPECT_EQ(picture->sprite, "world/pixel/pixel_spring");
}

// The bird flaps until the chicken's hit plays its dazed state, and then flaps on.
TEST(BirdAnimation, FlapsAndIsDazedByTheHit) {
  eng::Engine engine;
  eng::GameObject* bird = nullptr;
  engine.build([&] {
    world::Placement p;
    p.prefab = "bird";
    bird = world::place(engine, nullptr, p).front();
  });
  auto* anim = bird->getComponent<eng::Animator>();
  const auto* picture = bird->getComponent<eng::SpriteRenderer>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(picture, nullptr);
  std::set<std::string> drawn;
  for (int i = 0; i < 30; ++i) {
    engine.stepFrames(1);
    drawn.insert(picture->sprite);
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"world/common/bird", "world/common/bird_flap"}));
  anim->play("BouncyBirdFlyHit"); // what the chicken's row does
  engine.stepSeconds(0.2f);
  EXPECT_EQ(picture->sprite, "world/common/bird_hit");
  engine.stepSeconds(1.f);
  EXPECT_TRUE(anim->isPlaying("BouncyBirdFly"));
}

// A balloon bursts when the chicken's row sets "aExplotar": it swells and is gone before the
// row destroys it (0.2 s later).
TEST(BalloonAnimation, BurstsOnTheRowsFlag) {
  for (const char* prefab : {"balloon", "balloonBlue"}) {
    SCOPED_TRACE(prefab);
    eng::Engine engine;
    eng::GameObject* balloon = nullptr;
    engine.build([&] {
      world::Placement p;
      p.prefab = prefab;
      balloon = world::place(engine, nullptr, p).front()->child(0);
    });
    engine.stepFrames(2);
    auto* anim = balloon->getComponent<eng::Animator>();
    const auto* picture = balloon->getComponent<eng::SpriteRenderer>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->color.a, 255);
    anim->setBool("aExplotar", true);
    engine.stepSeconds(0.18f);
    EXPECT_EQ(picture->color.a, 0);
  }
}

// A pick-up swells and fades once taken: the rows switch the rocket's and the magnet's
// animator on, and only switch the vehicles' tokens' circle off.
struct PickUp {
  const char* prefab;
  bool byCircle; // the row switches the circle off, not the animator on
};

class PickUpAnimation : public ::testing::TestWithParam<PickUp> {};

TEST_P(PickUpAnimation, FadesOnceTaken) {
  eng::Engine engine;
  eng::GameObject* item = nullptr;
  engine.build([&] {
    world::Placement p;
    p.prefab = GetParam().prefab;
    item = world::place(engine, nullptr, p).front();
  });
  engine.stepFrames(2);
  auto* anim = item->getComponent<eng::Animator>();
  auto* circle = item->getComponent<eng::CircleCollider2D>();
  const auto* picture = item->getComponent<eng::SpriteRenderer>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(circle, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(anim->enabled());
  engine.stepSeconds(1.f);
  EXPECT_EQ(picture->color.a, 255) << "still there until taken";

  circle->setEnabled(false);
  if (!GetParam().byCircle) {
    anim->setEnabled(true);
  }
  engine.stepSeconds(0.5f);
  EXPECT_EQ(picture->color.a, 0);
}

INSTANTIATE_TEST_SUITE_P(Items, PickUpAnimation,
                         ::testing::Values(PickUp{"rocket", false}, PickUp{"magnet", false},
                                           PickUp{"wingRefill", false}, PickUp{"vanItem", true},
                                           PickUp{"planeItem", true}),
                         [](const ::testing::TestParamInfo<PickUp>& p) { return std::string(p.param.prefab); });

} // namespace
} // namespace game::scenes_test
