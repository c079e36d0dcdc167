/*
 * Checks that a scene holding CtrlMainScene waits one frame and then gives way to the game scene,
 * a single time. Two small scenes are registered under the expected names, and the builder of the
 * second counts how often it is loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/flow/CtrlMainScene.h"

namespace game {
namespace {

TEST(CtrlMainScene, LoadsTheGameSceneAfterOneFrame) {
  eng::log::setQuiet(true);
  eng::Engine engine;
  int loads = 0;
  engine.scenes().registerScene("MainScene",
                                [](eng::Engine& e) { e.createObject("Main").addComponent<CtrlMainScene>(); });
  engine.scenes().registerScene("GameScene", [&](eng::Engine& e) {
    ++loads;
    e.createObject("Stage");
  });
  ASSERT_TRUE(engine.scenes().loadScene("MainScene"));
  engine.stepFrames(1); // starts, waits its frame
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(engine.scenes().activeScene(), "MainScene");
  // Two frames leave room for the wait to end and for the scene change to be carried out.
  engine.stepFrames(2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.scenes().activeScene(), "GameScene");
  EXPECT_EQ(engine.find("Main"), nullptr) << "the first scene is gone";
  engine.stepFrames(5);
  EXPECT_EQ(loads, 1) << "and loads it once";
}

} // namespace
} // namespace game
