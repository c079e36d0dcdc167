// Weapon X's flame, the reactor's aliens and their homing missiles, on small scenes of their own.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlFireArmaX.h"
#include "game/chicken/EnemyAlienFinal.h"
#include "game/chicken/MissilCtrl.h"

namespace game {
namespace {

constexpr eng::Color kRed{255, 0, 0, 255};
constexpr eng::Color kWhite{255, 255, 255, 255};

// Shared ground for the flame and the alien tests: an engine without gravity, a record of the
// messages posted, and helpers to step physics and count effects.
class FinalScene : public ::testing::Test {
protected:
  FinalScene() {
    eng::log::setQuiet(true);
    // Without gravity bodies stay where they are put, so contacts depend on the positions the
    // tests choose.
    engine.service<eng::PhysicsWorld>().setGravity({0.f, 0.f});
    // The name arrives as a view and is stored as a string of its own, since the record is read
    // after the post has ended.
    engine.hub().setPostListener([this](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
  }

  // Advances by exactly one fixed time step per round, so the tests can count in physics steps.
  void physicsStep(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      engine.step(engine.time().fixedDeltaTime);
    }
  }
  int posted(std::string_view name) const { return static_cast<int>(std::count(posts.begin(), posts.end(), name)); }

  // An effect template that counts what it made.
  eng::Prefab counted(int& made) {
    // The counter is captured by reference and must outlive the template; the fixtures use their
    // own members.
    return [&made](eng::Engine& e) -> eng::GameObject& {
      ++made;
      return e.createObject("Efecto");
    };
  }

  eng::Engine engine;
  std::vector<std::string> posts;
};

// --- the flame -------------------------------------------------------------------------------

class Flame : public FinalScene {
protected:
  // The flame's box is 3 wide and centred 2 to the right of the rider, so it spans x from 0.5 to
  // 3.5. The rider's circle ends at 0.3, so a target at x = 2 touches the flame and not the rider.
  Flame() {
    engine.build([&] {
      eng::GameObject& rider = engine.createObject("Chicken");
      body = &rider.addComponent<eng::Rigidbody2D>();
      rider.addComponent<eng::CircleCollider2D>(0.3f);
      eng::GameObject& flameObject = engine.createObject("FuegoArmaX", &rider);
      flameObject.transform().setLocalPosition({2.f, 0.f});
      flameObject.addComponent<eng::BoxCollider2D>(eng::Vec2{3.f, 1.f}).setTrigger(true);
      flame = &flameObject.addComponent<CtrlFireArmaX>();
      flame->efectoExplosion = counted(explosions);
      flame->efectoDisparo = counted(sparks);
    });
    physicsStep();
  }

  // A turbine as the world builds it: whole as child 0, its wreck as child 1.
  eng::GameObject& turbine(float x) {
    eng::GameObject* made = nullptr;
    engine.build([&] {
      made = &engine.createObject("Turbina");
      made->setTag("Turbina");
      made->transform().setPosition({x, 0.f});
      made->addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 1.f}).setTrigger(true);
      // The order of these two calls gives the child numbers that wrecked() relies on.
      engine.createObject("Entera", made);
      engine.createObject("Rota", made).setActive(false);
    });
    return *made;
  }
  static bool childShown(const eng::GameObject& o, std::size_t i) {
    const eng::GameObject* c = o.child(i);
    return c != nullptr && c->activeSelf();
  }
  // Both halves must hold: the whole turbine hidden and the wreck shown. A missing child counts as
  // not shown.
  static bool wrecked(const eng::GameObject& t) { return !childShown(t, 0) && childShown(t, 1); }
  static bool boxOn(const eng::GameObject& o) {
    const auto* box = o.getComponent<eng::BoxCollider2D>();
    return box != nullptr && box->enabled();
  }

  eng::Rigidbody2D* body = nullptr;
  CtrlFireArmaX* flame = nullptr;
  int explosions = 0;
  int sparks = 0;
};

// The step on which the flame meets a turbine begins the contact; the five steps it goes on in
// the flame after that break it.
TEST_F(Flame, ATurbineBreaksAfterFiveStepsInTheFlame) {
  eng::GameObject& t = turbine(2.f);
  physicsStep(); // the contact begins
  // Beginning the contact costs nothing; the count falls on the steps that follow.
  EXPECT_EQ(flame->turbinaLife, 5);
  int steps = 0;
  // The limit of 20 ends the loop if the turbine never breaks, and the check on steps then fails.
  while (!wrecked(t) && steps < 20) {
    physicsStep();
    ++steps;
  }
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(posted("turbinaDestruida"), 1);
  EXPECT_EQ(explosions, 1);
  EXPECT_FALSE(boxOn(t));
  EXPECT_EQ(flame->turbinaLife, 5) << "the count starts again for the next one";
  physicsStep(10);
  EXPECT_EQ(posted("turbinaDestruida"), 1) << "a wreck is not broken twice";
}

TEST_F(Flame, APartialCountCarriesOverToTheNextTurbine) {
  eng::GameObject& first = turbine(2.f);
  // One step begins the contact and three count down, 5 to 2.
  physicsStep(4);
  EXPECT_EQ(flame->turbinaLife, 2);
  // The flame leaves it whole; the next one breaks after the two steps left.
  first.setActive(false);
  physicsStep();
  eng::GameObject& second = turbine(2.f);
  physicsStep(2); // the contact begins, and one step in it
  EXPECT_FALSE(wrecked(second));
  // The second turbine's first step begins its contact, the next takes the count from 2 to 1, and
  // this one brings it to 0.
  physicsStep();
  EXPECT_TRUE(wrecked(second));
  EXPECT_FALSE(wrecked(first));
}

// The tag also serves as the target's name. An empty notice means that no message of any kind may
// be posted.
struct Burnt {
  const char* tag;
  const char* notice; // empty: none
};

// Flame already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FlameBurns : public Flame, public ::testing::WithParamInterface<Burnt> {};

TEST_P(FlameBurns, AtOnceWithItsNotice) {
  eng::GameObject* target = nullptr;
  engine.build([&] {
    target = &engine.createObject(GetParam().tag);
    target->setTag(GetParam().tag);
    target->transform().setPosition({2.f, 0.f});
    target->addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 1.f}).setTrigger(true);
  });
  // The id is taken while the target exists. Burning destroys the object, so the pointer must not
  // be used to ask about it afterwards.
  const std::uint64_t id = target->id();
  physicsStep(2);
  EXPECT_EQ(engine.findById(id), nullptr) << GetParam().tag << " was not burnt";
  EXPECT_GE(sparks, 1);
  if (std::string(GetParam().notice).empty()) {
    EXPECT_TRUE(posts.empty());
  } else {
    EXPECT_EQ(posted(GetParam().notice), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FlameBurns,
                         ::testing::Values(Burnt{"LabMan", "cientificoDestruido"}, Burnt{"Camion", "camionDestruido"},
                                           Burnt{"EnergyBarrel", ""}));

// --- the alien and its missile ---------------------------------------------------------------

class Alien : public FinalScene {
protected:
  // Builds the chicken 20 to the left, far enough for a missile to be seen in flight, and an alien
  // with its figure, animation states, firing point and hidden missile. The pointers are wired by
  // hand before the frame stepped at the end. With shown false the group is hidden from the start,
  // and the alien with it.
  void make(std::int32_t type, bool shown = true) {
    engine.build([&] {
      target = &engine.createObject("Chicken");
      target->setTag("Chicken");
      target->transform().setPosition({-20.f, 0.f});
      target->addComponent<eng::Rigidbody2D>();
      target->addComponent<eng::CircleCollider2D>(0.5f);

      group = &engine.createObject("EnemyAliens");
      group->setActive(shown);
      eng::GameObject& a = engine.createObject("EnemyAlien", group);
      figure = &engine.createObject("Figura", &a).addComponent<eng::SpriteRenderer>("alien");
      anim = &a.addComponent<eng::Animator>();
      // These are the state names the tests read back: one for standing and one for the appearance
      // of each known type.
      for (const char* s : {"EnemyAlienStand", "EnemyAlienAppears", "EnemyAlienAppears2", "EnemyAlienAppears3"}) {
        anim->addState(s, 1.f, true);
      }
      alien = &a.addComponent<EnemyAlienFinal>();
      alien->alienType = type;
      alien->efectoExplosion = counted(explosions);
      eng::GameObject& firePos = engine.createObject("FirePos", &a);
      firePos.transform().setLocalPosition({0.13f, 0.1f});
      eng::GameObject& m = engine.createObject("Misil", &a);
      engine.createObject("Motor", &m).setActive(false);
      engine.createObject("Cohete", &m).setActive(false);
      m.addComponent<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.4f}).setTrigger(true);
      missile = &m.addComponent<MissilCtrl>();
      // The missile returns to this point after it blows up, which is why a later test expects its
      // local x to be 0.13.
      missile->firePos = &firePos;
      missile->objetivo = target;
      m.setActive(false);
      alien->missil = &m;
    });
    engine.stepFrames(1);
  }
  // Calls the hit method directly, so no shot has to be flown into the alien.
  void hit(int times) {
    for (int i = 0; i < times; ++i) {
      alien->recibeDisparo();
    }
  }
  [[nodiscard]] bool missileShown() const { return alien->missil != nullptr && alien->missil->activeSelf(); }

  eng::GameObject* target = nullptr;
  eng::GameObject* group = nullptr;
  eng::SpriteRenderer* figure = nullptr;
  eng::Animator* anim = nullptr;
  EnemyAlienFinal* alien = nullptr;
  MissilCtrl* missile = nullptr;
  int explosions = 0;
};

TEST_F(Alien, TheEighthHitDestroysItAndAFreshOneWithEightLivesReturnsHalfASecondLater) {
  make(0);
  EXPECT_EQ(anim->currentState(), "EnemyAlienAppears");
  // Seven of the eight lives are gone: it flashes red but nothing explodes yet.
  hit(7);
  EXPECT_EQ(explosions, 0);
  EXPECT_EQ(figure->color, kRed);
  engine.stepSeconds(0.25f);
  EXPECT_EQ(figure->color, kWhite) << "the flash lasts 0.2 s";
  hit(1);
  EXPECT_EQ(explosions, 2) << "the alien and its missile blow up";
  EXPECT_EQ(anim->currentState(), "EnemyAlienStand");
  // A hit in the half second before the next alien only flashes it.
  engine.stepSeconds(0.2f);
  hit(1);
  // The eighth hit left 0 and this one takes it to -1. That must not set off a second explosion.
  EXPECT_EQ(alien->alienLife, -1);
  EXPECT_EQ(explosions, 2);
  EXPECT_EQ(figure->color, kRed);
  // 0.2 + 0.35 = 0.55 s since the eighth hit, just past the half second.
  engine.stepSeconds(0.35f);
  EXPECT_EQ(alien->alienLife, 8);
  EXPECT_EQ(anim->currentState(), "EnemyAlienAppears");
}

struct AlienKind {
  std::int32_t type;
  const char* appears; // empty: none
};

class AlienTypes : public Alien, public ::testing::WithParamInterface<AlienKind> {};

TEST_P(AlienTypes, EachKnownTypeAppearsAndFiresAndAnUnknownOneStandsStill) {
  make(GetParam().type);
  // A value other than 8, so the check below shows that starting an attack resets the lives.
  alien->alienLife = 3;
  alien->comienzaAtaque();
  EXPECT_EQ(alien->alienLife, 8) << "every alien starts with eight lives";
  const bool known = !std::string(GetParam().appears).empty();
  EXPECT_EQ(anim->currentState(), known ? GetParam().appears : "EnemyAlienStand");
  // A little more than the 3 s that pass before the first missile.
  engine.stepSeconds(3.1f);
  EXPECT_EQ(missileShown(), known);
}

// Types 3 and -1 lie just outside the known range on either side.
INSTANTIATE_TEST_SUITE_P(Kinds, AlienTypes,
                         ::testing::Values(AlienKind{0, "EnemyAlienAppears"}, AlienKind{1, "EnemyAlienAppears2"},
                                           AlienKind{2, "EnemyAlienAppears3"}, AlienKind{3, ""}, AlienKind{-1, ""}));

TEST_F(Alien, AMissileHomesOnTheChickenAndIsRelaunchedThreeSecondsAfterItHits) {
  make(0);
  engine.stepSeconds(3.05f);
  ASSERT_TRUE(missileShown());
  EXPECT_FALSE(missile->atacando) << "it waits half a second";
  // 3.55 s in all: 3 s until the launch and half a second of waiting, with a small margin.
  engine.stepSeconds(0.5f);
  ASSERT_TRUE(missile->atacando);
  // Pointing at the chicken, to its left, and closing in at 5 per second.
  const eng::Vec2 before = missile->transform().position();
  engine.stepSeconds(1.f);
  const eng::Vec2 after = missile->transform().position();
  EXPECT_NEAR(before.x - after.x, 5.f, 0.2f);
  // Turning by 180 or by -180 points the same way, to the left, so the sign is ignored.
  EXPECT_NEAR(std::abs(missile->transform().rotation()), 180.f, 1.f);

  // Puts the chicken on the missile instead of waiting out the flight. Its circle of radius 0.5,
  // 0.3 away, overlaps the missile's box.
  target->transform().setPosition(after + eng::Vec2{0.3f, 0.f});
  engine.stepSeconds(0.1f);
  EXPECT_FALSE(missileShown()) << "it blew up on the chicken";
  EXPECT_EQ(missile->transform().localPosition().x, 0.13f);
  // With the 0.1 s above this makes at most 2.9 s since the hit, still short of 3; the next 0.3 s
  // pass it.
  engine.stepSeconds(2.8f);
  EXPECT_FALSE(missileShown());
  engine.stepSeconds(0.3f);
  EXPECT_TRUE(missileShown()) << "the next one 3 s later";
}

TEST_F(Alien, NoMissileIsLaunchedAfterTheShootingEnds) {
  make(0);
  engine.stepSeconds(1.f);
  // Posted at 1 s, before the first launch is due; the 5 s that follow run well past it.
  engine.hub().post("finDeShooting", nullptr);
  engine.stepSeconds(5.f);
  EXPECT_FALSE(missileShown());
  EXPECT_FALSE(alien->disparando);
  // Not even when the scene asks it to attack again, or after its eighth hit.
  alien->comienzaAtaque();
  // Eight hits would otherwise bring a fresh alien with a new missile.
  hit(8);
  engine.stepSeconds(5.f);
  EXPECT_FALSE(missileShown());
}

TEST_F(Alien, TheReactorsFallBlowsUpTheAlienAndItsMissile) {
  make(0);
  engine.stepSeconds(3.1f);
  ASSERT_TRUE(missileShown());
  // Comes while the missile is out, so the alien and the missile each add one explosion.
  engine.hub().post("finDeShootingDead", nullptr);
  engine.stepFrames(1);
  EXPECT_FALSE(missileShown());
  EXPECT_EQ(explosions, 2);
  EXPECT_EQ(anim->currentState(), "EnemyAlienStand");
}

TEST_F(Alien, AnAlienDestroyedJustBeforeTheEndIsNotReplaced) {
  make(0);
  hit(8);
  // Posted inside the half second in which a replacement is due. The full second after it would
  // show a new alien appearing, but the state must stay at standing.
  engine.hub().post("finDeShootingDead", nullptr);
  engine.stepSeconds(1.f);
  EXPECT_EQ(anim->currentState(), "EnemyAlienStand");
}

TEST_F(Alien, AHiddenAlienWaitsAndFiresNothingUntilItsGroupShows) {
  make(0, false);
  // Longer than a shown alien needs to fire. The 3 s must be counted from the moment the group
  // shows, not from when it was built.
  engine.stepSeconds(4.f);
  EXPECT_FALSE(missileShown());
  group->setActive(true);
  engine.stepSeconds(3.1f);
  EXPECT_TRUE(missileShown());
}

} // namespace
} // namespace game
