// The world's items that come with a behaviour, as world::place builds them, met by the chicken
// of TriggerScene: the barrel cannon, the bubble and its three items, the wing refill and the
// storm ceiling.
#include <string>
#include <vector>

#include "TriggerScene.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "game/chicken/CtrlBubbleItem.h"
#include "game/chicken/CtrlRecoveryWings.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::chicken_test {
namespace {

// The component the prefab must have built; its absence stops the test program.
template <class T> T& part(const eng::GameObject& o) {
  T* c = o.getComponent<T>();
  if (c == nullptr) {
    ADD_FAILURE() << o.name() << " lacks a part";
    std::abort();
  }
  return *c;
}

class WorldItems : public TriggerScene {
protected:
  WorldItems() {
    chicken->chickenMaxSpeed = 100.f; // the throws here are the items' business, not the cap's
    engine.build([&] {
      flap = &engine.createObject("ButtonAlas");
      chicken->buttonAlas = flap;
    });
  }

  eng::GameObject& item(const std::string& prefab, Vec2 at, float rotation = 0.f) {
    eng::GameObject* o = nullptr;
    engine.build([&] {
      world::Placement p;
      p.prefab = prefab;
      p.position = at;
      p.rotation = rotation;
      o = world::place(engine, nullptr, p).front();
    });
    engine.stepFrames(1);
    return *o;
  }

  eng::GameObject* flap = nullptr;
};

// ---- the barrel cannon ----

// The barrel catches the chicken that flies into it, hides the flap button (which it finds on
// the chicken), holds it still, then its shooting animation fires it from the open end along
// the aim, at its speed (at least 8 m/s) plus 15.
TEST_F(WorldItems, ABarrelCatchesTheChickenAndFiresItAlongItsAim) {
  flap->setActive(true);
  eng::GameObject& barrel = item("barrel", {1.5f, 0.f}, 45.f);
  rigid->setVelocity({5.f, 0.f});
  for (int i = 0; i < 30 && !chicken->specialEvent; ++i) {
    physicsStep();
  }
  ASSERT_TRUE(chicken->specialEvent) << "caught";
  EXPECT_EQ(posted("barrilUsado"), 1);
  EXPECT_FALSE(flap->activeSelf()) << "the barrel hides the flap it found on the chicken";
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  EXPECT_EQ(body->transform().position(), barrel.transform().position());

  for (int i = 0; i < 120 && chicken->specialEvent; ++i) {
    engine.stepFrames(1);
  }
  ASSERT_FALSE(chicken->specialEvent) << "never fired";
  const Vec2 v = rigid->velocity();
  EXPECT_NEAR(v.length(), 8.f + 15.f, 0.05f);
  EXPECT_NEAR(v.x, v.y, 0.05f) << "along its 45 degrees";
  EXPECT_TRUE(flap->activeSelf());
  ASSERT_NE(effect("EfectoBarril"), nullptr) << "the blast at the open end";
  const Vec2 mouth = barrel.transform().position() + Vec2{1.f, 1.f}.normalized() * (1.46f * 0.5f);
  EXPECT_NEAR(effect("EfectoBarril")->transform().position().x, mouth.x, 1e-3f);
  EXPECT_NEAR(effect("EfectoBarril")->transform().position().y, mouth.y, 1e-3f);
}

// ---- the bubble ----

// Its children are real pick-ups: their own tags and colliders, shown one at a time.
TEST_F(WorldItems, ABubbleShowsARocketAMagnetAndAWingRefillInTurn) {
  eng::GameObject& bubble = item("bubble", {30.f, 0.f});
  const auto* cycle = &part<CtrlBubbleItem>(bubble);
  ASSERT_EQ(cycle->itemsForPickUp.size(), 3u);
  const std::vector<std::string> tags{"Rocket", "Magnet", "Untagged"};
  std::vector<bool> seen(3, false);
  for (int frame = 0; frame < 40; ++frame) {
    int on = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const eng::GameObject* it = cycle->itemsForPickUp[i];
      EXPECT_EQ(it->parent(), &bubble);
      EXPECT_EQ(it->tag(), tags[i]);
      EXPECT_TRUE(part<eng::CircleCollider2D>(*it).isTrigger());
      if (it->activeSelf()) {
        ++on;
        seen[i] = true;
      }
    }
    EXPECT_LE(on, 1) << "one at a time";
    engine.stepFrames(1);
  }
  EXPECT_EQ(seen, std::vector<bool>(3, true));
  EXPECT_NE(cycle->itemsForPickUp[2]->getComponent<CtrlRecoveryWings>(), nullptr) << "a real wing refill";
}

struct BubbleCase {
  const char* name;
  std::size_t item; // the one on show when the chicken comes
};

class BubblePop : public WorldItems, public ::testing::WithParamInterface<BubbleCase> {};

// The chicken that pops the bubble gets the item on show, whichever it is, and the bubble goes.
TEST_P(BubblePop, TheChickenGetsTheItemOnShow) {
  const BubbleCase& c = GetParam();
  eng::GameObject& bubble = item("bubble", {30.f, 0.f});
  const std::uint64_t bubbleId = bubble.id();
  auto& cycle = part<CtrlBubbleItem>(bubble);
  ASSERT_EQ(cycle.itemsForPickUp.size(), 3u);
  eng::GameObject* shown = cycle.itemsForPickUp.at(c.item);
  for (int i = 0; i < 60 && !shown->activeSelf(); ++i) {
    engine.stepFrames(1);
  }
  ASSERT_TRUE(shown->activeSelf());
  // Just out of reach: the next step brings them together.
  body->transform().setPosition({30.f - 0.5f - 0.62f - 0.05f, 0.f});
  rigid->setVelocity({5.f, 0.f});
  physicsStep(2);

  EXPECT_TRUE(cycle.explotada);
  EXPECT_FALSE(part<eng::CircleCollider2D>(bubble).enabled());
  EXPECT_TRUE(part<eng::Animator>(bubble).enabled()) << "the pop";
  EXPECT_EQ(posted("coheteUsado"), c.item == 0 ? 1 : 0);
  EXPECT_EQ(posted("imanUsado"), c.item == 1 ? 1 : 0);
  if (c.item == 2) {
    EXPECT_TRUE(part<eng::Animator>(*shown).enabled()) << "the refill was taken";
    EXPECT_NE(effect("EfectoBrillo"), nullptr);
  }
  engine.stepSeconds(0.4f);
  EXPECT_TRUE(gone(bubbleId)) << "popped bubbles go";
}

INSTANTIATE_TEST_SUITE_P(Items, BubblePop,
                         ::testing::Values(BubbleCase{"rocket", 0}, BubbleCase{"magnet", 1},
                                           BubbleCase{"wing_refill", 2}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the wing refill ----

TEST_F(WorldItems, AWingRefillGivesEnergyWithItsSparkleAndSoundThenFades) {
  energyBar->setValue(ChickenTuning::energyMin);
  eng::GameObject& refill = item("wingRefill", {1.2f, 0.f});
  const auto* wings = &part<CtrlRecoveryWings>(refill);
  ASSERT_GT(wings->energyFromWings, 0.f) << "a new save's refill";
  ASSERT_TRUE(wings->itemSfx);
  rigid->setVelocity({5.f, 0.f});
  physicsStep(10);
  EXPECT_NEAR(energyBar->value(), ChickenTuning::energyMin + wings->energyFromWings, 1e-4f);
  EXPECT_EQ(playedAt(wings->itemSfx->name(), 0.5f), 1);
  EXPECT_NE(effect("EfectoBrillo"), nullptr);
  EXPECT_FALSE(part<eng::CircleCollider2D>(refill).enabled()) << "taken once";
  engine.stepSeconds(0.5f);
  EXPECT_EQ(part<eng::SpriteRenderer>(refill).color.a, 0) << "faded away";
}

// ---- the storm ceiling ----

// One strip caps the whole world: every fixed step it is put back over the camera, at the
// height the world file gave it.
TEST_F(WorldItems, TheStormCeilingStaysOverTheCamera) {
  eng::GameObject* camera = nullptr;
  engine.build([&] {
    camera = &engine.createObject("Main Camera");
    camera->addComponent<eng::Camera>();
  });
  eng::GameObject& storm = item("stormCeiling", {0.f, 48.f});
  for (const float x : {250.f, 4000.f, 11900.f, 12.f}) {
    camera->transform().setPosition({x, 20.f});
    physicsStep();
    EXPECT_FLOAT_EQ(storm.transform().position().x, x);
    EXPECT_FLOAT_EQ(storm.transform().position().y, 48.f);
  }
  const auto* box = &part<eng::BoxCollider2D>(storm);
  EXPECT_GE(box->size().x, 120.f) << "wider than the widest view";
  // Its strip is drawn across the whole collider.
  float left = 0.f;
  float right = 0.f;
  for (const eng::GameObject* tile : storm.children()) {
    const auto* picture = &part<eng::SpriteRenderer>(*tile);
    left = std::min(left, tile->transform().localPosition().x - picture->size.x * 0.5f);
    right = std::max(right, tile->transform().localPosition().x + picture->size.x * 0.5f);
  }
  EXPECT_LE(left, -box->size().x * 0.5f);
  EXPECT_GE(right, box->size().x * 0.5f);
}

// Row 18 of the collision table: the chicken that flies up into the storm is struck still,
// then thrown down and on.
TEST_F(WorldItems, TheStormCeilingStrikesTheChickenThatFliesIntoIt) {
  item("stormCeiling", {0.f, 3.f});
  rigid->setVelocity({2.f, 10.f});
  for (int i = 0; i < 30 && posted("choqueEnTormenta") == 0; ++i) {
    physicsStep();
  }
  ASSERT_EQ(posted("choqueEnTormenta"), 1) << "a solid ceiling, tagged LimiteAltura";
  EXPECT_TRUE(chicken->specialEvent);
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  engine.stepSeconds(0.6f);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_NEAR(rigid->velocity().x, 50.f, 1e-3f);
  EXPECT_NEAR(rigid->velocity().y, -50.f, 1e-3f);
}

} // namespace
} // namespace game::chicken_test
