// The shipped world as a whole: every object the chicken's contacts know is somewhere in it,
// and each themed stretch has its own layers, sets and zones.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlIntermedios.h"
#include "game/flow/CtrlTramos.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/WorldLoader.h"

namespace game::scenes_test {
namespace {

// Loads the shipped world file into an engine and walks the built object tree, so that a gap in
// the content fails with the name of the tag or the stretch. The fixture makes the controller and
// its camera first, because the loader is handed the controller; the tests then read the tree from
// the root and the sets from the controller. One test gathers tags over the whole tree, the other
// sorts sets and zones into stretches by their x.
const std::string kShipped = std::string(VORTELAN_ASSETS_DIR) + "/world/world.json";

// Every tag the chicken's trigger and collision contacts act on.
const std::vector<std::string> kContactTags{
    "Moneda",        "Agua",      "Barro",        "Rocket",         "Magnet",        "Barril",      "Caja",
    "BloqueHielo",   "Vasija",    "Pocion",       "BouncyBird",     "BloquePiedra",  "Globo",       "PelotaPlaya",
    "HuevoSorpresa", "Maiz",      "Helado",       "Kebab",          "HeladoMonster", "Algodon",     "Sandia",
    "Muslo",         "Brazo",     "Burguer",      "SnowMan",        "Tumba",         "SkullKnight", "EnergyBarrel",
    "Caldero",       "CajaPixel", "IceCreamItem", "PlaneItem",      "Seta",          "BouncyFish",  "Cerdo",
    "Vaca",          "Alce",      "Camel",        "Oveja",          "Fantasma",      "Zombi",       "Esqueleto",
    "Leon",          "Elefante",  "Monster",      "TrampolinPixel", "EnergyShop",    "Bomba",       "LimiteAltura",
    "Ground",        "AreaFinal", "ArmaX",        "FinalShotArea",  "FinalShotPos"};

// Gives a reference where one is needed: gtest's ASSERT macros return void, so they do not compile
// in a function that returns a value. A null is reported and then ends the whole test process,
// later tests included.
template <class T> T& must(T* p, const char* what) {
  if (p == nullptr) {
    ADD_FAILURE() << "missing " << what;
    std::abort();
  }
  return *p;
}

// Goes depth first, the object itself included, with no check for active. The set folds repeated
// tags into one.
void collectTags(const eng::GameObject& o, std::set<std::string>& out) {
  if (!o.tag().empty()) {
    out.insert(o.tag());
  }
  for (const eng::GameObject* c : o.children()) {
    collectTags(*c, out);
  }
}

// The leftmost x of the ground under a block or a variant.
float groundStart(const eng::GameObject& holder) {
  // Stays the result when no ground with points is found. The last stretch ends at this same
  // value, exclusive, so such a set falls in no stretch.
  float from = 1e9f;
  for (const eng::GameObject* c : holder.children()) {
    if (c->compareTag("Ground")) {
      if (const auto* edge = c->getComponent<eng::EdgeCollider2D>(); edge != nullptr && !edge->points().empty()) {
        // Only the first point is read, so the points must run from left to right; a turn or scale
        // of the ground is not counted.
        from = std::min(from, c->transform().position().x + edge->points().front().x);
      }
    }
  }
  return from;
}

class ShippedWorld : public ::testing::Test {
protected:
  ShippedWorld() {
    eng::log::setQuiet(true);
    engine.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
    engine.build([&] {
      ctrl = &engine.createObject("GameCtrl").addComponent<GameCtrl>();
      ctrl->myVirtualCam = &engine.createObject("Main Camera").addComponent<eng::Camera>();
    });
    const WorldLoadResult r = loadWorld(engine, *ctrl, kShipped);
    // EXPECT, since a constructor cannot use ASSERT; the tests check the root themselves before
    // they use it.
    EXPECT_TRUE(r.ok()) << r.error;
    root = r.root;
  }

  eng::Engine engine;
  GameCtrl* ctrl = nullptr;
  eng::GameObject* root = nullptr;
};

TEST_F(ShippedWorld, HoldsEveryObjectTheChickensContactsKnow) {
  ASSERT_NE(root, nullptr);
  std::set<std::string> tags;
  collectTags(*root, tags);
  for (const std::string& tag : kContactTags) {
    EXPECT_TRUE(tags.contains(tag)) << "nothing in the world is tagged \"" << tag << "\"";
  }
}

TEST_F(ShippedWorld, EachStretchHasItsLayersSetsAndBothKindsOfZone) {
  ASSERT_NE(root, nullptr);
  const eng::GameObject& fondo = must(root->findChild("Fondo"), "the background");
  const auto& tramos = must(fondo.getComponent<CtrlTramos>(), "CtrlTramos").tramos;
  ASSERT_GE(tramos.size(), 9u) << "the farm and eight more stretches";

  // Where each set and zone lies, to find its stretch.
  std::vector<float> sets;
  for (const eng::GameObject* set : ctrl->conjuntos) {
    // A set's place is judged by its first variant alone.
    sets.push_back(groundStart(must(set->child(0), "a variant")));
  }
  // Keyed by name: of zones that share a name only the last one's x would be kept.
  std::map<std::string, float> fases;
  std::map<std::string, float> intermedios;
  const eng::GameObject& zones = must(root->findChild("Disparadores"), "the zones");
  for (const eng::GameObject* z : zones.children()) {
    if (z->getComponent<CtrlFases>() != nullptr) {
      fases[z->name()] = z->transform().position().x;
    }
    if (z->getComponent<CtrlIntermedios>() != nullptr) {
      intermedios[z->name()] = z->transform().position().x;
    }
  }
  for (std::size_t i = 0; i < tramos.size(); ++i) {
    const CtrlTramos::Tramo& t = tramos[i];
    // The stretches must be listed by rising start, as each runs up to the next one's start
    // without including it. With starts 0 and 1500, x = 1500 belongs to the second.
    const float to = i + 1 < tramos.size() ? tramos[i + 1].from : 1e9f;
    const auto inside = [&](float x) { return x >= t.from && x < to; };
    SCOPED_TRACE(t.name);
    ASSERT_NE(t.fondo, nullptr);
    EXPECT_GE(t.fondo->children().size(), 1u) << "its own background layers";
    EXPECT_NE(t.music, nullptr) << "its own tune";
    EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), inside)) << "a set with two variants";
    EXPECT_TRUE(std::any_of(fases.begin(), fases.end(), [&](const auto& z) { return inside(z.second); }))
        << "a phase zone";
    EXPECT_TRUE(std::any_of(intermedios.begin(), intermedios.end(), [&](const auto& z) { return inside(z.second); }))
        << "an intermediate zone";
  }
}

} // namespace
} // namespace game::scenes_test
