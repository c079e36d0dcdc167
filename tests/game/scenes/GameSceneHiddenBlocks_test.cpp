// The world's hidden blocks in the real "GameScene": every game, the run's first too, makes a
// block's objects when it is first shown, the same objects in the same places as a whole build,
// and the final area is wired to the scene when its block is made.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/persistence/SaveSet.h"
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

class GameSceneHiddenBlocksInEachGame : public GameSceneHiddenBlocks, public ::testing::WithParamInterface<bool> {};

TEST_P(GameSceneHiddenBlocksInEachGame, MakeAHiddenBlocksObjectsWhenShownTheSameAsAWholeBuild) {
  if (GetParam()) {
    startALaterGame();
  } else {
    start();
  }
  std::map<std::string, eng::GameObject*> pending;
  for (const auto& [name, h] : holders(blocks(), ctrl())) {
    if (h->contentsPending()) {
      pending[name] = h;
    }
  }
  ASSERT_FALSE(pending.empty()) << "a game built its hidden blocks at once";
  ASSERT_TRUE(pending.contains("LaboratorioFin")) << "the final area was built with the scene";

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
    // The scene takes the aliens into its own group as they are made.
    std::erase_if(expected, [](const std::string& o) { return o.starts_with("/EnemyAlien"); });
    EXPECT_FALSE(expected.empty()) << name;
    EXPECT_EQ(made, expected) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(FirstAndLater, GameSceneHiddenBlocksInEachGame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& game) {
                           return game.param ? "ALaterGame" : "TheRunsFirstGame";
                         });

// Weapon X, the reactor, its cells, belt and aliens and the final shot's place are wired to the
// scene the moment their block is made, the reactor's cores broken as the saved power has them.
TEST_F(GameSceneHiddenBlocks, TheFinalAreaIsWiredWhenItsBlockIsFirstShown) {
  {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(saveSet(dir.path(), {"firstTimeShow=false", "reactorLifeStatus=20000"}, out, err), 0) << err.str();
  }
  start();
  eng::GameObject& lab = must(blocks().findChild("LaboratorioFin"), "the final area's block");
  ASSERT_TRUE(lab.contentsPending());
  GameCtrl& g = ctrl();
  EXPECT_EQ(g.armaX, nullptr);
  EXPECT_TRUE(g.nucleosReactor.empty());
  ASSERT_NE(g.enemyAliens, nullptr);
  EXPECT_EQ(g.enemyAliens->childCount(), 0u);

  lab.setActive(true);
  ASSERT_FALSE(lab.contentsPending());
  ASSERT_NE(g.armaX, nullptr);
  EXPECT_EQ(&g.armaX->root(), &object("Mundo"));
  EXPECT_EQ(chicken().armaX, g.armaX);
  EXPECT_EQ(chicken().fuegoArmaX, g.armaX->findChild("FuegoArmaX"));
  ASSERT_NE(chicken().finalShotPos, nullptr);
  EXPECT_EQ(chicken().finalShotPos->parent(), &lab);
  ASSERT_EQ(g.nucleosReactor.size(), 5u);
  EXPECT_EQ(g.celdasPollitos.size(), 3u);
  for (std::size_t k = 1; k < g.celdasPollitos.size(); ++k) {
    EXPECT_LT(g.celdasPollitos[k - 1]->transform().position().x, g.celdasPollitos[k]->transform().position().x);
  }
  ASSERT_NE(g.cintaMecanica, nullptr);
  EXPECT_EQ(g.enemyAliens->childCount(), 3u) << "the aliens wait in the final shot's group";
  EXPECT_EQ(lab.findChild("EnemyAlien"), nullptr);
  for (const eng::GameObject* a : g.enemyAliens->children()) {
    EXPECT_FALSE(a->activeInHierarchy()) << "an alien came out before the final shot";
  }
  const eng::GameObject* reactor = g.nucleosReactor.front()->parent();
  EXPECT_EQ(g.fireWorks->transform().position(), reactor->transform().position());
  // 20000 is the third core's threshold: the first three are broken.
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(childShown(g.nucleosReactor[k], 1), k < 3) << "core " << k;
  }
  engine().stepFrames(2); // it plays on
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
