#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlCoin.h"
#include "tests/game/chicken/ChickenScene.h"

namespace game::chicken_test {
namespace {

// The chicken at the origin with its magnet circle, and one coin in a coin block, both placed
// by a test: the contacts are the physics world's own.
class CoinScene : public ChickenScene {
protected:
  void build(eng::Vec2 blockPos, eng::Vec2 coinLocal, float magnetRadius = 3.f) {
    engine.build([&] {
      magnetCircle = &engine.createObject("MagnetRadius", body);
      magnetCircle->setTag("MagnetRadius");
      magnetCircle->addComponent<eng::CircleCollider2D>(magnetRadius).setTrigger(true);

      block = &engine.createObject("BloqueMonedas");
      block->transform().setPosition(blockPos);
      coin = &engine.createObject("Moneda", block);
      coin->setTag("Moneda");
      coin->transform().setLocalPosition(coinLocal);
      coin->addComponent<eng::SpriteRenderer>("world/common/coin", eng::Vec2{0.6f, 0.6f});
      coin->addComponent<eng::CircleCollider2D>(0.3f).setTrigger(true);
      ctrl = &coin->addComponent<CtrlCoin>();
    });
  }

  // Steps until the magnet has the coin; false if it never does.
  bool stepUntilAttracted(int maxSteps = 10) {
    for (int i = 0; i < maxSteps && !ctrl->atracted; ++i) {
      physicsStep();
    }
    return ctrl->atracted;
  }

  eng::GameObject* magnetCircle = nullptr;
  eng::GameObject* block = nullptr;
  eng::GameObject* coin = nullptr;
  CtrlCoin* ctrl = nullptr;
};

TEST_F(CoinScene, RemembersItsPlaceInTheBlockWhenFirstEnabled) {
  build({40.f, 0.f}, {1.5f, 2.f});
  EXPECT_EQ(ctrl->myParent, block);
  EXPECT_EQ(ctrl->startPos, (eng::Vec2{1.5f, 2.f}));
  EXPECT_FALSE(ctrl->atracted);
  EXPECT_FLOAT_EQ(ctrl->atractSpeed, 22.f);
}

TEST_F(CoinScene, FliesToTheMagnetThreeUnitsPerSecondFasterOnEveryStep) {
  build({1.f, 0.f}, {2.1f, 0.f}); // 3.1 from the chicken: inside the circle, far from the body
  ASSERT_TRUE(stepUntilAttracted());
  EXPECT_EQ(ctrl->puntoDeAtraccion, magnetCircle);
  EXPECT_EQ(coin->parent(), magnetCircle);

  const float dt = engine.time().fixedDeltaTime;
  for (const float speed : {22.f, 25.f, 28.f, 31.f}) {
    SCOPED_TRACE(speed);
    EXPECT_FLOAT_EQ(ctrl->atractSpeed, speed);
    const eng::Vec2 before = coin->transform().position();
    physicsStep();
    const eng::Vec2 after = coin->transform().position();
    EXPECT_NEAR(eng::Vec2::distance(before, after), speed * dt, 1e-4f);
    EXPECT_NEAR(after.y, 0.f, 1e-5f); // straight at the chicken
    EXPECT_LT(after.x, before.x);
  }
}

TEST_F(CoinScene, GoesBackToItsBlockOnceItMeetsTheChicken) {
  build({1.f, 0.f}, {2.f, 0.5f});
  ASSERT_TRUE(stepUntilAttracted());
  int steps = 0;
  while (ctrl->atracted && steps < 60) {
    physicsStep();
    ++steps;
  }
  ASSERT_FALSE(ctrl->atracted) << "the coin never reached the chicken";
  EXPECT_EQ(coin->parent(), block);
  EXPECT_EQ(coin->transform().localPosition(), (eng::Vec2{2.f, 0.5f}));
  EXPECT_FLOAT_EQ(ctrl->atractSpeed, 22.f);

  // Back in its block, it travels with it when the block is reused further on.
  block->transform().setPosition({100.f, 0.f});
  EXPECT_EQ(coin->transform().position(), (eng::Vec2{102.f, 0.5f}));
}

TEST_F(CoinScene, ACoinStillOnItsWayWhenTheMagnetEndsGoesBackToItsBlock) {
  build({1.f, 0.f}, {2.1f, 0.f});
  ASSERT_TRUE(stepUntilAttracted());
  physicsStep();
  magnetCircle->setActive(false); // the magnet's time is up
  engine.stepFrames(2);
  EXPECT_FALSE(ctrl->atracted);
  EXPECT_EQ(coin->parent(), block);
  EXPECT_EQ(coin->transform().localPosition(), (eng::Vec2{2.1f, 0.f}));
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_FLOAT_EQ(ctrl->atractSpeed, 22.f);

  // The next magnet pulls it in again, all the way to the chicken.
  magnetCircle->setActive(true);
  ASSERT_TRUE(stepUntilAttracted());
  for (int i = 0; i < 60 && ctrl->atracted; ++i) {
    physicsStep();
  }
  EXPECT_FALSE(ctrl->atracted) << "the coin never reached the chicken";
  EXPECT_EQ(coin->parent(), block);
}

TEST_F(CoinScene, IgnoresEverythingButTheMagnetAndTheChicken) {
  build({1.f, 0.f}, {2.1f, 0.f}, 0.5f); // the circle is too small to reach it
  engine.build([&] {
    eng::GameObject& mud = engine.createObject("Barro");
    mud.setTag("Barro");
    mud.transform().setPosition({3.1f, 0.f});
    mud.addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
    mud.addComponent<eng::CircleCollider2D>(1.f).setTrigger(true);
  });
  physicsStep(5);
  EXPECT_FALSE(ctrl->atracted);
  EXPECT_EQ(coin->parent(), block);
  EXPECT_EQ(coin->transform().position(), (eng::Vec2{3.1f, 0.f}));
}

} // namespace
} // namespace game::chicken_test
