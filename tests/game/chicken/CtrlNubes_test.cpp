#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "game/chicken/CtrlNubes.h"
#include "game/flow/GameCtrl.h"

namespace game {
namespace {

// A sky layer: the game controller (switched off: the tests set its cloud speed), a camera, the
// restart point, the wrap marker on a weightless body of its own and one static cloud.
class NubesScene : public ::testing::Test {
protected:
  NubesScene() {
    eng::log::setQuiet(true);
    engine.service<eng::PhysicsWorld>().setGravity({0.f, 0.f});
    engine.build([&] {
      gameCtrl = &engine.createObject("GameCtrl").addComponent<GameCtrl>();
      gameCtrl->setEnabled(false);
    });
  }

  void buildSky(eng::Vec2 cloudAt, eng::Vec2 markerAt, float camY = 0.f) {
    engine.build([&] {
      cam = &engine.createObject("Camera");
      cam->transform().setPosition({0.f, camY});
      origen = &engine.createObject("OrigenNubes");
      origen->transform().setPosition({20.f, -7.f});
      marker = &engine.createObject("DestinoNubes");
      marker->setTag("DesNube");
      marker->transform().setPosition(markerAt);
      marker->addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
      marker->addComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 30.f}).setTrigger(true);
      cloud = &engine.createObject("Nube");
      cloud->transform().setPosition(cloudAt);
      cloud->addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 0.5f});
      ctrl = &cloud->addComponent<CtrlNubes>();
      ctrl->origen = &origen->transform();
      ctrl->cam = cam;
      ctrl->destinoNubes = marker;
    });
  }

  void physicsStep(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      engine.step(engine.time().fixedDeltaTime);
    }
  }

  eng::Engine engine;
  GameCtrl* gameCtrl = nullptr;
  eng::GameObject* cam = nullptr;
  eng::GameObject* origen = nullptr;
  eng::GameObject* marker = nullptr;
  eng::GameObject* cloud = nullptr;
  CtrlNubes* ctrl = nullptr;
};

TEST_F(NubesScene, FindsTheGameControllerAndRemembersBothHeights) {
  buildSky({5.f, 3.f}, {-10.f, 4.f});
  EXPECT_EQ(ctrl->gameCtrl, gameCtrl);
  EXPECT_FLOAT_EQ(ctrl->startPosY, 3.f);
  EXPECT_FLOAT_EQ(ctrl->startPosDesY, 4.f);
}

struct DriftCase {
  float nubesSpeed;
  float camY;
};

class NubesDrift : public NubesScene, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(NubesDrift, DriftsByTheControllersSpeedAndSinksAsTheCameraRises) {
  const DriftCase& c = GetParam();
  buildSky({5.f, 3.f}, {-10.f, 4.f}, c.camY);
  gameCtrl->nubesSpeed = c.nubesSpeed;
  physicsStep(10);
  EXPECT_FLOAT_EQ(ctrl->speed, c.nubesSpeed);
  EXPECT_NEAR(cloud->transform().position().x, 5.f - 10.f * c.nubesSpeed, 1e-4f);
  EXPECT_NEAR(cloud->transform().position().y, 3.f - c.camY / 100.f, 1e-5f);
  EXPECT_NEAR(marker->transform().position().x, -10.f, 1e-5f);
  EXPECT_NEAR(marker->transform().position().y, 4.f - c.camY / 100.f, 1e-5f);
}

// 0.001 is the controller's speed before a launch; 0.16 is a chicken at 15 (15 / 100 + 0.01).
INSTANTIATE_TEST_SUITE_P(Cases, NubesDrift,
                         ::testing::Values(DriftCase{0.001f, 0.f}, DriftCase{0.16f, 0.f}, DriftCase{0.05f, 250.f},
                                           DriftCase{0.05f, -40.f}));

TEST_F(NubesScene, FollowsTheSpeedAndTheCameraStepByStep) {
  buildSky({5.f, 3.f}, {-10.f, 4.f});
  gameCtrl->nubesSpeed = 0.1f;
  physicsStep();
  gameCtrl->nubesSpeed = 0.3f;
  cam->transform().setPosition({40.f, 100.f});
  physicsStep();
  EXPECT_NEAR(cloud->transform().position().x, 4.6f, 1e-5f);
  EXPECT_NEAR(cloud->transform().position().y, 2.f, 1e-5f);
  EXPECT_NEAR(marker->transform().position().y, 3.f, 1e-5f);
}

TEST_F(NubesScene, StartsAgainFromTheOriginAtTheWrapMarker) {
  buildSky({0.f, 3.f}, {-3.f, 4.f});
  gameCtrl->nubesSpeed = 0.1f;
  float lowest = cloud->transform().position().x;
  for (int i = 0; i < 100 && cloud->transform().position().x < 10.f; ++i) {
    physicsStep();
    lowest = std::min(lowest, cloud->transform().position().x);
  }
  // It jumped to the origin's x within a step (0.1) of meeting the marker, whose half width and
  // its own make 0.75, keeping its height; since then it has drifted on.
  EXPECT_GT(lowest, -3.f + 0.75f - 0.1f - 1e-4f);
  EXPECT_LT(lowest, -3.f + 0.75f + 0.1f + 1e-4f);
  EXPECT_GT(cloud->transform().position().x, 19.5f);
  EXPECT_LE(cloud->transform().position().x, 20.f);
  EXPECT_NEAR(cloud->transform().position().y, 3.f, 1e-5f);
}

// The world keeps the clouds' and the marker's colliders out of the physics world: the boxes
// alone tell when a cloud reaches the marker, at the same place as the trigger did.
TEST_F(NubesScene, StartsAgainFromTheOriginWhenOnlyTheBoxesMeet) {
  buildSky({0.f, 3.f}, {-3.f, 4.f});
  marker->getComponent<eng::Collider2D>()->setEnabled(false);
  marker->getComponent<eng::Rigidbody2D>()->setEnabled(false);
  cloud->getComponent<eng::Collider2D>()->setEnabled(false);
  gameCtrl->nubesSpeed = 0.1f;
  float lowest = cloud->transform().position().x;
  for (int i = 0; i < 100 && cloud->transform().position().x < 10.f; ++i) {
    physicsStep();
    lowest = std::min(lowest, cloud->transform().position().x);
  }
  EXPECT_EQ(engine.service<eng::PhysicsWorld>().bodyCount(), 0);
  EXPECT_GT(lowest, -3.f + 0.75f - 0.1f - 1e-4f);
  EXPECT_LT(lowest, -3.f + 0.75f + 0.1f + 1e-4f);
  EXPECT_GT(cloud->transform().position().x, 19.5f);
  EXPECT_NEAR(cloud->transform().position().y, 3.f, 1e-5f);
}

TEST_F(NubesScene, OtherContactsDoNotMoveIt) {
  buildSky({0.f, 3.f}, {-30.f, 4.f});
  engine.build([&] {
    eng::GameObject& chicken = engine.createObject("Chicken");
    chicken.setTag("Chicken");
    chicken.transform().setPosition({0.f, 3.f});
    chicken.addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
    chicken.addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 1.f}).setTrigger(true);
  });
  gameCtrl->nubesSpeed = 0.f;
  physicsStep(3);
  EXPECT_NEAR(cloud->transform().position().x, 0.f, 1e-5f);
}

} // namespace
} // namespace game
