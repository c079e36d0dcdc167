// The world's hidden blocks in the real "GameScene": the run's first game builds them whole;
// later games make a block's objects when it is first shown, the same objects in the same
// places as a whole build.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/scenes/WorldLoader.h"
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

// The holders of a world's placements, by name: the plain blocks and the sets' two variants.
std::map<std::string, eng::GameObject*> holders(const eng::GameObject& bloques, const GameCtrl& ctrl) {
  std::map<std::string, eng::GameObject*> out;
  for (eng::GameObject* b : bloques.children()) {
    if (std::find(ctrl.conjuntos.begin(), ctrl.conjuntos.end(), b) == ctrl.conjuntos.end()) {
      out[b->name()] = b;
      continue;
    }
    for (std::size_t i = 0; i < 2; ++i) {
      eng::GameObject& v = must(b->child(i), "a variant");
      out[b->name() + "/" + v.name()] = &v;
    }
  }
  return out;
}

class GameSceneHiddenBlocks : public GameSceneRun {
protected:
  eng::GameObject& blocks() { return must(engine().find("Bloques"), "the blocks"); }
  // A later game: the run has built the world once before.
  void startALaterGame() {
    start();
    stop();
    start();
  }
};

TEST_F(GameSceneHiddenBlocks, ALaterGameMakesAHiddenBlocksObjectsWhenShownTheSameAsAWholeBuild) {
  startALaterGame();
  std::map<std::string, eng::GameObject*> pending;
  for (const auto& [name, h] : holders(blocks(), ctrl())) {
    if (h->contentsPending()) {
      pending[name] = h;
    }
  }
  ASSERT_FALSE(pending.empty()) << "a later game built its hidden blocks at once";

  // The same world built whole, as a plain load does.
  eng::Engine whole(7);
  GameCtrl* wholeCtrl = nullptr;
  whole.build([&] { wholeCtrl = &whole.createObject("GameCtrl").addComponent<GameCtrl>(); });
  const WorldLoadResult r = loadWorld(whole, *wholeCtrl, engine().platform().assetPath("world/world.json"));
  ASSERT_TRUE(r.ok()) << r.error;
  const std::map<std::string, eng::GameObject*> built = holders(*r.root->findChild("Bloques"), *wholeCtrl);
  for (const auto& [name, h] : built) {
    EXPECT_FALSE(h->contentsPending()) << name << ": a plain load builds the world whole";
  }

  // Made (here while still hidden, as a look at them does), they hold what the whole build
  // holds, in the same order and places.
  for (const auto& [name, h] : pending) {
    h->makeContents();
    Tree made;
    describe(*h, "", made);
    Tree expected;
    describe(must(built.at(name)), "", expected);
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_EQ(made, expected) << name;
  }
}

TEST_F(GameSceneHiddenBlocks, ABlockShownInALaterGameComesAliveWithItsObjects) {
  startALaterGame();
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
