// The world's hidden blocks in the real "GameScene": the run's first game builds them whole;
// later games make a block's objects when it is first shown, the same objects in the same
// places.
#include <map>
#include <string>
#include <vector>

#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

using Tree = std::vector<std::string>;

// Every object under `o`: its path from `o`, where it stands and whether it is shown.
void describe(const eng::GameObject& o, const std::string& path, Tree& out) {
  for (const eng::GameObject* c : o.children()) {
    const std::string here = path + "/" + c->name();
    const eng::Vec2 at = c->transform().position();
    out.push_back(here + " @" + std::to_string(at.x) + "," + std::to_string(at.y) + (c->activeSelf() ? "" : " off"));
    describe(*c, here, out);
  }
}

class GameSceneHiddenBlocks : public GameSceneRun {
protected:
  eng::GameObject& blocks() { return must(engine().find("Bloques"), "the blocks"); }

  // The blocks and variants hidden when the game starts, with whether their objects are made.
  std::map<std::string, bool> hiddenAndPending() {
    std::map<std::string, bool> out;
    for (const eng::GameObject* b : blocks().children()) {
      if (!b->activeInHierarchy()) {
        out[b->name()] = b->contentsPending();
      }
    }
    for (const eng::GameObject* set : ctrl().conjuntos) {
      for (std::size_t i = 0; i < 2; ++i) {
        const eng::GameObject* v = &must(set->child(i), "a variant");
        if (!v->activeInHierarchy()) {
          out[set->name() + "/" + v->name()] = v->contentsPending();
        }
      }
    }
    return out;
  }
};

TEST_F(GameSceneHiddenBlocks, LaterGamesMakeAHiddenBlocksObjectsWhenItIsShownAndTheyAreTheSame) {
  start();
  const std::size_t wholeCount = engine().objectCount();
  const std::map<std::string, bool> first = hiddenAndPending();
  ASSERT_FALSE(first.empty());
  for (const auto& [name, pending] : first) {
    EXPECT_FALSE(pending) << name << ": the run's first game builds the world whole";
  }
  Tree whole;
  describe(blocks(), "", whole);
  stop();

  start();
  const std::map<std::string, bool> later = hiddenAndPending();
  ASSERT_EQ(later.size(), first.size());
  int pending = 0;
  for (const auto& [name, waits] : later) {
    pending += waits ? 1 : 0;
  }
  EXPECT_GT(pending, 0) << "a later game built its hidden blocks at once";
  EXPECT_LT(engine().objectCount(), wholeCount);
  // Shown (here: made while still hidden, as a look at them does), they hold what the first game
  // built, in the same order and places.
  for (eng::GameObject* b : blocks().children()) {
    b->makeContents();
    for (eng::GameObject* v : b->children()) {
      v->makeContents();
    }
  }
  Tree made;
  describe(blocks(), "", made);
  EXPECT_EQ(made, whole);
}

TEST_F(GameSceneHiddenBlocks, ABlockShownInALaterGameComesAliveWithItsObjects) {
  start();
  stop();
  start();
  eng::GameObject* shown = nullptr;
  for (eng::GameObject* b : blocks().children()) {
    if (!b->activeSelf() && b->contentsPending()) {
      shown = b;
      break;
    }
  }
  ASSERT_NE(shown, nullptr);
  shown->setActive(true);
  EXPECT_FALSE(shown->contentsPending());
  ASSERT_GT(shown->childCount(), 0u);
  for (const eng::GameObject* c : shown->children()) {
    EXPECT_EQ(c->activeInHierarchy(), c->activeSelf()) << c->name();
    for (const auto& behaviour : c->behaviours()) {
      if (c->activeInHierarchy() && behaviour->enabled()) {
        EXPECT_TRUE(behaviour->isActiveAndEnabled()) << c->name();
      }
    }
  }
  engine().stepFrames(2); // it plays on
}

} // namespace
} // namespace game::scenes_test
