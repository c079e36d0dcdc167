/*
 * Tests how scenes are replaced and what lives through the change. Loading "Game" builds a level
 * and a Store; the first Store marks its object to survive loading, and a later one finds it
 * through the static instance and removes itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// A store that must exist once for the whole run, like the game's save-state stores.
class Store : public eng::Behaviour {
public:
  static Store* instance;
  void onCreate() override {
    if (instance == nullptr) {
      instance = this;
      eng::SceneManager::dontDestroyOnLoad(gameObject());
    } else if (instance != this) {
      // Goes at once, so no duplicate is left after the load. Its onDestroy leaves the shared
      // pointer alone, since that points to the first Store.
      engine().destroyImmediate(gameObject());
    }
  }
  void onQuit() override { instance = nullptr; }
  void onDestroy() override {
    if (instance == this) {
      instance = nullptr;
    }
  }
  int value = 0;
};
Store* Store::instance = nullptr;

struct SceneTest : ::testing::Test {
  eng::Engine engine;
  int builds = 0;
  void SetUp() override {
    // The static pointer outlives each test's engine, so it is reset on both sides of a test.
    Store::instance = nullptr;
    engine.scenes().registerScene("Game", [this](eng::Engine& e) {
      ++builds;
      e.createObject("store").addComponent<Store>();
      e.createObject("level");
    });
  }
  void TearDown() override { Store::instance = nullptr; }
  int count(const std::string& name) {
    int n = 0;
    for (const auto& o : engine.objects()) {
      // Skips objects already marked as destroyed but still in the engine's list.
      n += o->name() == name && !o->destroyed() ? 1 : 0;
    }
    return n;
  }
};

TEST_F(SceneTest, AsyncLoadReplacesTheSceneAtTheStartOfTheNextFrame) {
  ASSERT_TRUE(engine.scenes().loadScene("Game"));
  eng::GameObject* level = engine.find("level");
  ASSERT_NE(level, nullptr);
  const auto oldId = level->id();
  EXPECT_TRUE(engine.scenes().loadSceneAsync("Game"));
  EXPECT_EQ(engine.findById(oldId), level); // nothing happens until the next frame
  engine.stepFrames(1);
  EXPECT_EQ(engine.findById(oldId), nullptr);
  EXPECT_EQ(count("level"), 1);
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneTest, SurvivorCarriesOverAndItsSecondInstanceDestroysItself) {
  engine.scenes().loadScene("Game");
  Store* first = Store::instance;
  ASSERT_NE(first, nullptr);
  // A value no new Store would have, so finding it later proves that the original carried over.
  first->value = 42;
  engine.scenes().loadSceneAsync("Game");
  engine.stepFrames(1);
  EXPECT_EQ(Store::instance, first);
  EXPECT_EQ(Store::instance->value, 42);
  EXPECT_EQ(count("store"), 1);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndChangesNothing) {
  engine.scenes().loadScene("Game");
  EXPECT_FALSE(engine.scenes().loadSceneAsync("Nope"));
  engine.stepFrames(1);
  EXPECT_EQ(engine.scenes().activeScene(), "Game");
  // A refused name must not run the scene's builder again.
  EXPECT_EQ(builds, 1);
}

TEST_F(SceneTest, ChildrenOfASurvivorSurviveToo) {
  engine.scenes().loadScene("Game");
  eng::GameObject& kid = engine.createObject("kid", &Store::instance->gameObject());
  engine.scenes().loadSceneAsync("Game");
  engine.stepFrames(1);
  EXPECT_EQ(engine.findById(kid.id()), &kid);
}

TEST_F(SceneTest, QuitClearsTheSingleInstance) {
  engine.scenes().loadScene("Game");
  ASSERT_NE(Store::instance, nullptr);
  engine.quit();
  EXPECT_EQ(Store::instance, nullptr);
}

} // namespace
