// The sky of the real "GameScene": its clouds drift and wrap at the marker beside the camera,
// with nothing of the sky in the physics world but the storm strip.
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/chicken/CtrlNubes.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneSky : public GameSceneRun {
protected:
  std::vector<CtrlNubes*> clouds() {
    std::vector<CtrlNubes*> out;
    for (const auto& o : engine().objects()) {
      if (auto* c = o->getComponent<CtrlNubes>(); c != nullptr && o->activeInHierarchy()) {
        out.push_back(c);
      }
    }
    return out;
  }
};

TEST_F(GameSceneSky, ACloudAtTheMarkerStartsAgainFromTheOriginAndNoCloudIsInThePhysicsWorld) {
  start();
  const std::vector<CtrlNubes*> sky = clouds();
  ASSERT_FALSE(sky.empty());
  eng::GameObject& marker = object("DestinoNubes");
  EXPECT_EQ(marker.tag(), "DesNube");
  EXPECT_EQ(marker.getComponent<eng::Rigidbody2D>(), nullptr);
  for (CtrlNubes* c : sky) {
    const auto* box = c->gameObject().getComponent<eng::Collider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->fixtures().empty()) << "a cloud in the physics world";
  }
  // The first cloud is put just right of the marker; its drift takes it there in a few steps.
  CtrlNubes& cloud = *sky.front();
  const float markerX = marker.transform().position().x;
  const float y = cloud.transform().position().y;
  const auto* cloudBox = cloud.gameObject().getComponent<eng::BoxCollider2D>();
  const auto* markerBox = marker.getComponent<eng::BoxCollider2D>();
  ASSERT_NE(cloudBox, nullptr);
  ASSERT_NE(markerBox, nullptr);
  const float touching = (cloudBox->size().x * cloud.transform().lossyScale().x + markerBox->size().x) / 2.f;
  cloud.transform().setPosition({markerX + touching + 0.02f, y});
  const float origin = cloud.origen->position().x;
  bool wrapped = false;
  for (int i = 0; i < 200 && !wrapped; ++i) {
    engine().step(engine().time().fixedDeltaTime);
    wrapped = cloud.transform().position().x > markerX + 10.f;
  }
  ASSERT_TRUE(wrapped);
  EXPECT_NEAR(cloud.transform().position().x, cloud.origen->position().x, 0.05f);
  EXPECT_NEAR(cloud.origen->position().x, origin, 0.05f);
}

} // namespace
} // namespace game::scenes_test
