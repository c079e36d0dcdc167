// The trigger zones that stream the world: CtrlFases and CtrlIntermedios switch the block behind
// off and the block ahead on when the chicken crosses them, once; CtrlIntermedios also carries
// the coin block ahead and shows its coins again.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlIntermedios.h"

namespace game::testing {
namespace {

constexpr float kZoneX = 5.f;

// The component a test built on the object; its absence is a broken test.
template <class T> T& part(const eng::GameObject& o) {
  T* c = o.getComponent<T>();
  if (c == nullptr) {
    std::abort();
  }
  return *c;
}

// One physics step per frame. A zone at x 5 between block "Antes" (on) and block "Despues"
// (off), and a weightless body that the test flies through it.
class ZoneScene : public ::testing::Test {
protected:
  ZoneScene() { engine.time().targetFrameRate = 50; }

  template <class Zone> Zone& makeZone() {
    Zone* made = nullptr;
    engine.build([&] {
      antes = &engine.createObject("Antes");
      despues = &engine.createObject("Despues");
      despues->setActive(false);
      zone = &engine.createObject("Zona");
      zone->transform().setPosition({kZoneX, 0.f});
      zone->addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 20.f}).setTrigger(true);
      made = &zone->addComponent<Zone>();
      made->bloqueAnterior = antes;
      made->bloquePosterior = despues;
    });
    return *made;
  }

  eng::GameObject& flyer(const std::string& tag, eng::Vec2 at = {0.f, 0.f}) {
    eng::GameObject* o = nullptr;
    engine.build([&] {
      o = &engine.createObject("Volador");
      o->setTag(tag);
      o->transform().setPosition(at);
      auto& body = o->addComponent<eng::Rigidbody2D>();
      body.setGravityScale(0.f);
      o->addComponent<eng::CircleCollider2D>(0.4f);
    });
    return *o;
  }

  static void fly(eng::GameObject& o, eng::Vec2 velocity) { part<eng::Rigidbody2D>(o).setVelocity(velocity); }

  // Steps until the block behind goes off; returns the frames it took, or -1.
  int stepUntilAntesOff(int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      engine.stepFrames(1);
      if (!antes->activeSelf()) {
        return i;
      }
    }
    return -1;
  }

  [[nodiscard]] bool zoneArmed() const { return part<eng::BoxCollider2D>(*zone).enabled(); }

  eng::Engine engine;
  eng::GameObject* antes = nullptr;
  eng::GameObject* despues = nullptr;
  eng::GameObject* zone = nullptr;
};

// --- what both zones share ---------------------------------------------------------------

template <class Zone> class BothZones : public ZoneScene {};
using ZoneKinds = ::testing::Types<CtrlFases, CtrlIntermedios>;
TYPED_TEST_SUITE(BothZones, ZoneKinds);

TYPED_TEST(BothZones, TheChickenSwitchesTheBlocksOnceAndASecondPassDoesNothing) {
  this->template makeZone<TypeParam>();
  eng::GameObject& chicken = this->flyer("Chicken");
  this->fly(chicken, {10.f, 0.f});
  ASSERT_GT(this->stepUntilAntesOff(), 0);
  this->engine.stepFrames(2);
  EXPECT_TRUE(this->despues->activeSelf());
  EXPECT_FALSE(this->zoneArmed());

  // The chicken bounces back through the zone and crosses it again: the blocks stay as the
  // test leaves them.
  this->antes->setActive(true);
  this->despues->setActive(false);
  this->fly(chicken, {-10.f, 0.f});
  this->engine.stepFrames(60);
  this->fly(chicken, {10.f, 0.f});
  this->engine.stepFrames(100);
  ASSERT_GT(chicken.transform().position().x, kZoneX + 2.f);
  EXPECT_TRUE(this->antes->activeSelf());
  EXPECT_FALSE(this->despues->activeSelf());
}

TYPED_TEST(BothZones, OnlyTheChickenActs) {
  this->template makeZone<TypeParam>();
  // The magnet circle rides with the chicken, and tags compare exactly.
  for (const char* tag : {"Untagged", "MagnetRadius", "chicken", "Chicken "}) {
    this->fly(this->flyer(tag), {10.f, 0.f});
  }
  EXPECT_EQ(this->stepUntilAntesOff(120), -1);
  EXPECT_FALSE(this->despues->activeSelf());
  EXPECT_TRUE(this->zoneArmed());
}

// --- CtrlFases ---------------------------------------------------------------------------

TEST_F(ZoneScene, APhaseZoneSwitchesTheBlockBehindOffAtOnceAndTheBlockAheadOnAFrameLater) {
  makeZone<CtrlFases>();
  fly(flyer("Chicken"), {10.f, 0.f});
  ASSERT_GT(stepUntilAntesOff(), 0);
  EXPECT_FALSE(despues->activeSelf()) << "the block ahead waits for the next frame";
  engine.stepFrames(1);
  EXPECT_TRUE(despues->activeSelf());
}

TEST_F(ZoneScene, AZoneWithoutBlocksOnlySpendsItself) {
  auto& fases = makeZone<CtrlFases>();
  fases.bloqueAnterior = nullptr;
  fases.bloquePosterior = nullptr;
  fly(flyer("Chicken"), {10.f, 0.f});
  engine.stepFrames(60);
  EXPECT_FALSE(zoneArmed());
  EXPECT_TRUE(antes->activeSelf());
}

// --- CtrlIntermedios and the coin block --------------------------------------------------

class CoinBlockScene : public ZoneScene {
protected:
  // The coin block at x 0..4 behind the zone, the target 20 m ahead inside "Despues".
  CtrlIntermedios& makeCoinZone() {
    auto& z = makeZone<CtrlIntermedios>();
    engine.build([&] {
      bloque = &engine.createObject("BloqueMonedas");
      bloque->transform().setPosition({0.f, 4.f});
      for (int i = 0; i < 4; ++i) {
        coins.push_back(&coin("Moneda" + std::to_string(i), bloque, {static_cast<float>(i), 0.f}));
      }
      // Coins further down count too; a coin switched off in the scene and an untagged
      // sprite do not.
      eng::GameObject& fila = engine.createObject("Fila", bloque);
      coins.push_back(&coin("Anidada", &fila, {0.f, 1.f}));
      coin("Apagada", bloque, {0.f, 2.f}).setActive(false);
      coin("Adorno", bloque, {1.f, 2.f}).setTag("Untagged");

      objetivo = &engine.createObject("PosicionMonedas", despues);
      objetivo->transform().setPosition({kZoneX + 20.f, 6.f});
      z.bloqueMonedas = bloque;
      z.posicionObjetivo = objetivo;
    });
    engine.stepFrames(1); // the zone lists the coins at its start
    return z;
  }

  eng::GameObject& coin(const std::string& name, eng::GameObject* parent, eng::Vec2 local) {
    eng::GameObject& c = engine.createObject(name, parent);
    c.setTag("Moneda");
    c.transform().setLocalPosition(local);
    c.addComponent<eng::SpriteRenderer>("world/common/coin", eng::Vec2{0.62f, 0.62f});
    c.addComponent<eng::CircleCollider2D>(0.31f).setTrigger(true);
    return c;
  }

  // What the chicken does to a coin it takes.
  static void take(eng::GameObject& c) {
    part<eng::SpriteRenderer>(c).setEnabled(false);
    part<eng::CircleCollider2D>(c).setEnabled(false);
  }
  static bool shown(const eng::GameObject& c) {
    return part<eng::SpriteRenderer>(c).enabled() && part<eng::CircleCollider2D>(c).enabled();
  }

  eng::GameObject* bloque = nullptr;
  eng::GameObject* objetivo = nullptr;
  std::vector<eng::GameObject*> coins;
};

TEST_F(CoinBlockScene, TheListsHoldTheActiveCoinsUnderTheBlock) {
  CtrlIntermedios& z = makeCoinZone();
  ASSERT_EQ(z.monedasSPR.size(), coins.size());
  ASSERT_EQ(z.monedasCC2D.size(), coins.size());
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_EQ(&z.monedasSPR[i]->gameObject(), coins[i]) << i;
    EXPECT_EQ(&z.monedasCC2D[i]->gameObject(), coins[i]) << i;
  }
}

// The world's zones sit side by side and carry the same block: those that start together share
// one walk of it, and one that starts after the tree changed walks it again.
class SharedCoinBlock : public CoinBlockScene {
protected:
  CtrlIntermedios& sideZone(eng::GameObject& parent) {
    CtrlIntermedios* z = nullptr;
    engine.build([&] {
      eng::GameObject& o = engine.createObject("Intermedio", &parent);
      o.addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 20.f}).setTrigger(true);
      z = &o.addComponent<CtrlIntermedios>();
      z->bloqueMonedas = bloque;
      z->posicionObjetivo = objetivo;
    });
    return *z;
  }
  static std::vector<const eng::GameObject*> listed(const CtrlIntermedios& z) {
    std::vector<const eng::GameObject*> out;
    for (const eng::SpriteRenderer* s : z.monedasSPR) {
      out.push_back(&s->gameObject());
    }
    return out;
  }
  static std::vector<const eng::GameObject*> circled(const CtrlIntermedios& z) {
    std::vector<const eng::GameObject*> out;
    for (const eng::CircleCollider2D* c : z.monedasCC2D) {
      out.push_back(&c->gameObject());
    }
    return out;
  }
};

TEST_F(SharedCoinBlock, ZonesStartedTogetherListTheSameCoins) {
  CtrlIntermedios& first = makeCoinZone();
  eng::GameObject* disparadores = nullptr;
  engine.build([&] { disparadores = &engine.createObject("Disparadores"); });
  first.gameObject().setParent(disparadores);
  std::vector<CtrlIntermedios*> zones;
  engine.build([&] {
    for (int i = 0; i < 3; ++i) {
      zones.push_back(&sideZone(*disparadores));
    }
  });
  engine.stepFrames(1);
  const std::vector<const eng::GameObject*> all(coins.begin(), coins.end());
  for (const CtrlIntermedios* z : zones) {
    EXPECT_EQ(listed(*z), all);
    EXPECT_EQ(circled(*z), all);
  }
}

enum class TreeChange { HideACoin, RetagACoin, TakeACoinOut, DestroyACoin, AddACoin };
struct ChangeCase {
  const char* name;
  TreeChange change;
  std::vector<std::size_t> kept; // of the coins, in order; a coin the change made comes last
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class SharedCoinBlockChanged : public SharedCoinBlock, public ::testing::WithParamInterface<ChangeCase> {
protected:
  void apply(TreeChange change) {
    switch (change) {
    case TreeChange::HideACoin:
      coins[1]->setActive(false);
      break;
    case TreeChange::RetagACoin:
      coins[0]->setTag("Untagged");
      break;
    case TreeChange::TakeACoinOut:
      coins[3]->setParent(nullptr);
      break;
    case TreeChange::DestroyACoin:
      engine.destroyImmediate(*coins[2]);
      break;
    case TreeChange::AddACoin:
      engine.build([&] { coins.push_back(&coin("Nueva", bloque, {5.f, 0.f})); });
      break;
    }
  }
};

// A behaviour between two zones that changes the tree as it starts, after the first zone's walk
// and before the second's.
struct ChangesAtStart : eng::Behaviour {
  std::function<void()> change;
  void onStart() override { change(); }
};

TEST_P(SharedCoinBlockChanged, AZoneThatStartsAfterTheTreeChangedSeesTheChange) {
  const ChangeCase& c = GetParam();
  makeCoinZone();
  CtrlIntermedios* first = nullptr;
  CtrlIntermedios* second = nullptr;
  std::size_t made = 0;
  engine.build([&] {
    eng::GameObject& disparadores = engine.createObject("Disparadores");
    first = &sideZone(disparadores);
    engine.createObject("Cambio", &disparadores).addComponent<ChangesAtStart>().change = [&] {
      made = coins.size();
      apply(c.change);
    };
    second = &sideZone(disparadores);
  });
  engine.stepFrames(1);
  std::vector<const eng::GameObject*> expected;
  for (std::size_t i : c.kept) {
    expected.push_back(coins[i]);
  }
  for (std::size_t i = made; i < coins.size(); ++i) {
    expected.push_back(coins[i]);
  }
  EXPECT_EQ(listed(*second), expected);
  EXPECT_EQ(circled(*second), expected);
  // (A coin destroyed since is gone from memory: only the count is looked at.)
  EXPECT_EQ(first->monedasSPR.size(), made) << "the first zone keeps what it found";
}

INSTANTIATE_TEST_SUITE_P(Changes, SharedCoinBlockChanged,
                         ::testing::Values(ChangeCase{"Hidden", TreeChange::HideACoin, {0, 2, 3, 4}},
                                           ChangeCase{"Retagged", TreeChange::RetagACoin, {1, 2, 3, 4}},
                                           ChangeCase{"TakenOut", TreeChange::TakeACoinOut, {0, 1, 2, 4}},
                                           ChangeCase{"Destroyed", TreeChange::DestroyACoin, {0, 1, 3, 4}},
                                           ChangeCase{"Added", TreeChange::AddACoin, {0, 1, 2, 3, 4}}),
                         [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

TEST_F(CoinBlockScene, CrossingSwitchesBothBlocksAtOnceAndCarriesTheCoinBlockToTheTarget) {
  makeCoinZone();
  fly(flyer("Chicken"), {10.f, 0.f});
  ASSERT_GT(stepUntilAntesOff(), 0);
  EXPECT_TRUE(despues->activeSelf());
  EXPECT_EQ(bloque->parent(), objetivo);
  EXPECT_FLOAT_EQ(bloque->transform().position().x, kZoneX + 20.f);
  EXPECT_FLOAT_EQ(bloque->transform().position().y, 6.f);
  EXPECT_FLOAT_EQ(coins[2]->transform().position().x, kZoneX + 22.f); // the coins keep their layout
}

TEST_F(CoinBlockScene, TakenCoinsComeBackAfterTheMoveAndACoinTakenWithinTheNextTwoTenthsComesBackAgain) {
  makeCoinZone();
  take(*coins[0]);
  take(*coins[4]);
  fly(flyer("Chicken"), {10.f, 0.f});
  ASSERT_GT(stepUntilAntesOff(), 0);
  EXPECT_FALSE(shown(*coins[0])) << "shown again on the next frame, not inside the contact";
  engine.stepFrames(1);
  for (eng::GameObject* c : coins) {
    EXPECT_TRUE(shown(*c)) << c->name();
  }

  // Taken 0.1 s after the move: the second pass, 0.2 s after the first, shows it again.
  engine.stepFrames(5);
  take(*coins[1]);
  engine.stepFrames(4);
  EXPECT_FALSE(shown(*coins[1]));
  engine.stepFrames(2);
  EXPECT_TRUE(shown(*coins[1]));

  // After the second pass a taken coin stays taken.
  take(*coins[2]);
  engine.stepFrames(50);
  EXPECT_FALSE(shown(*coins[2]));
}

TEST_F(CoinBlockScene, ACoinCarriedAheadIsMetThereByTheChicken) {
  makeCoinZone();
  fly(flyer("Chicken"), {10.f, 0.f});
  ASSERT_GT(stepUntilAntesOff(), 0);
  engine.stepFrames(1);
  // A probe where the first coin now is: the physics world must have moved the coin with its
  // block, or nothing meets it there.
  struct Touches : eng::Behaviour {
    std::vector<std::string> names;
    void onTriggerBegin(eng::Collider2D& other) override { names.push_back(other.gameObject().name()); }
  };
  Touches* probe = nullptr;
  engine.build([&] {
    eng::GameObject& o = engine.createObject("Sonda");
    o.transform().setPosition(coins[0]->transform().position());
    o.addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
    o.addComponent<eng::CircleCollider2D>(0.1f);
    probe = &o.addComponent<Touches>();
  });
  engine.stepFrames(2);
  EXPECT_NE(std::find(probe->names.begin(), probe->names.end(), "Moneda0"), probe->names.end());
}

} // namespace
} // namespace game::testing
