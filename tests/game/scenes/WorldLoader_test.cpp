// The world as data: what a world file builds, the files it refuses, and the shipped world.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlCoin.h"
#include "game/chicken/CtrlNubes.h"
#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlIntermedios.h"
#include "game/flow/CtrlParallax.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/TempDir.h"
#include "game/scenes/WorldLoader.h"
#include "game/scenes/WorldReader.h"

namespace game::scenes_test {
namespace {

using nlohmann::json;

// The tests near the end load this file; the others write kGood, or a broken or unreadable text,
// into a temporary folder, so an edit to the shipped world cannot upset them.
const std::string kShipped = std::string(VORTELAN_ASSETS_DIR) + "/world/world.json";

// The component the world should have built; its absence fails the test and stops it.
template <class T> T& part(const eng::GameObject* o) {
  // A null object is accepted, so callers can pass the result of at() unchecked: a wrong path and
  // a missing component end in the same report.
  T* c = o != nullptr ? o->getComponent<T>() : nullptr;
  if (c == nullptr) {
    ADD_FAILURE() << "missing a component on " << (o != nullptr ? o->name() : "a missing object");
    // ADD_FAILURE only records the failure and carries on, and there is no object to return a
    // reference to. Aborting ends the whole test program, so tests queued after this one do not
    // run.
    std::abort();
  }
  return *c;
}

// Child `i` of `o`, which the world should have built.
const eng::GameObject& kid(const eng::GameObject* o, std::size_t i) {
  // The owner may be null here too, and the message names it, which tells a missing parent from a
  // parent with too few children.
  const eng::GameObject* c = o != nullptr ? o->child(i) : nullptr;
  if (c == nullptr) {
    ADD_FAILURE() << "missing child " << i << " of " << (o != nullptr ? o->name() : "a missing object");
    std::abort();
  }
  return *c;
}

// A small world with one of everything the format has.
const char* const kGood = R"({
  "format": 1,
  "objects": [{"prefab": "barn", "position": [-10, 0]}],
  "parallax": [{"name": "Colinas", "sprite": "world/farm/hills_near", "size": [16, 4], "position": [0, 2],
                "effect": 0.35, "layer": "hills"}],
  "clouds": {"origin": [16, 0], "wrapMarker": [-16, 0], "clouds": [{"prefab": "cloud1", "position": [4, 7]}]},
  "coinBlock": {"in": "Inicio", "position": [10, 0],
                "coins": [{"prefab": "coin", "position": [0, 3]},
                          {"prefab": "coinSmall", "position": [1, 3], "repeat": {"count": 3, "step": [1, 0]}}]},
  "blocks": [
    {"name": "Inicio", "active": true,
     "objects": [{"prefab": "ground", "points": [[-20, 0], [0, 0], [8, 1], [40, 1]]},
                 {"prefab": "cow", "position": [5, 0.5], "scale": 2}]},
    {"name": "Conjunto", "active": true,
     "variants": [{"name": "A", "objects": [{"prefab": "pig", "position": [50, 0]}]},
                  {"name": "B", "objects": [{"prefab": "corn", "position": [50, 3]}]}]},
    {"name": "Final"}
  ],
  "triggers": [
    {"kind": "intermedios", "name": "Intermedio", "x": 20, "before": "Inicio", "after": "Final",
     "coinTarget": {"in": "Final", "position": [70, 0]}},
    {"kind": "fases", "name": "Fase", "x": 60, "before": "Conjunto", "after": null}
  ]
})";

// An engine with the controller and the camera the world hooks into.
class WorldFile : public ::testing::Test {
protected:
  // The seed reaches the engine through the initializer list, before the body runs. Tests made by
  // TEST_F and TEST_P use the default, so their draws start from seed 1.
  explicit WorldFile(std::uint64_t seed = 1) : engine(seed) {
    eng::log::setQuiet(true);
    engine.time().targetFrameRate = 50; // one physics step per frame
    engine.build([&] {
      ctrl = &engine.createObject("GameCtrl").addComponent<GameCtrl>();
      camera = &engine.createObject("Main Camera").addComponent<eng::Camera>();
      // Hooked up before any test loads a world, because the parallax layers are expected to hold
      // this camera's object and the two cloud markers are expected as its children.
      ctrl->myVirtualCam = camera;
    });
  }

  // Goes through a real file, so reading, parsing and building are all exercised. The path is kept
  // in the fixture because every refusal starts with it and the tests compare against it.
  WorldLoadResult loadText(const std::string& text) {
    path = dir.file("world.json");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before loadWorld opens it; a named stream would still hold the text in its buffer.
    std::ofstream(path) << text;
    return loadWorld(engine, *ctrl, path);
  }

  // Walks down from root one name at a time; the root's own name is not part of the path. It gives
  // null when a step is not found, and also while root is unset, so a test must assign root after
  // loading.
  [[nodiscard]] eng::GameObject* at(const std::string& slashed) const {
    eng::GameObject* o = root;
    std::size_t from = 0;
    while (o != nullptr && from <= slashed.size()) {
      const auto slash = slashed.find('/', from);
      // For "Bloques/Inicio" the first slash is at 7, so the first step looks for characters 0 to
      // 6, "Bloques", and the next starts at 8. With no slash left, the rest of the string is the
      // last name.
      o = o->findChild(slashed.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
      if (slash == std::string::npos) {
        break;
      }
      // At most the length of the string, when the path ends in a slash. substr accepts that
      // position and gives an empty name; one further would throw.
      from = slash + 1;
    }
    return o;
  }

  TempDir dir;
  std::string path;
  eng::Engine engine;
  // These pointers refer to objects that live in the engine, so they are good only as long as it
  // is. The constructor sets ctrl and camera; no test replaces them.
  GameCtrl* ctrl = nullptr;
  eng::Camera* camera = nullptr;
  // Not set by loadText: each test copies it from the result once the load is known to have
  // succeeded, and at() starts from it.
  eng::GameObject* root = nullptr;
};

TEST_F(WorldFile, AGoodFileBuildsBlocksAndSetsInOrderWithBothVariantsOff) {
  const WorldLoadResult r = loadText(kGood);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;
  EXPECT_EQ(root->name(), "Mundo");

  eng::GameObject* bloques = at("Bloques");
  ASSERT_NE(bloques, nullptr);
  // The controller gets the parent of the blocks, not a block. Final below has no "active" key,
  // which is why it is expected to start off.
  EXPECT_EQ(ctrl->conjuntoGlobal, bloques);
  ASSERT_EQ(bloques->childCount(), 3u);
  EXPECT_EQ(kid(bloques, 0).name(), "Inicio");
  EXPECT_TRUE(kid(bloques, 0).activeSelf());
  EXPECT_TRUE(kid(bloques, 1).activeSelf());
  EXPECT_FALSE(kid(bloques, 2).activeSelf());

  eng::GameObject* conjunto = at("Bloques/Conjunto");
  // Only a block with variants is listed as a set; Inicio and Final stay out of the list.
  ASSERT_EQ(ctrl->conjuntos, std::vector<eng::GameObject*>{conjunto});
  ASSERT_EQ(conjunto->childCount(), 2u);
  EXPECT_EQ(kid(conjunto, 0).name(), "A");
  EXPECT_EQ(kid(conjunto, 1).name(), "B");
  // The set itself is on while both its variants are off. No frame has been run yet, and the draw
  // that turns one on comes only with the first frames.
  EXPECT_FALSE(kid(conjunto, 0).activeSelf());
  EXPECT_FALSE(kid(conjunto, 1).activeSelf());
  // Entries of the top-level "objects" list hang under their own parent, apart from the blocks, so
  // switching blocks on and off does not touch them.
  EXPECT_NE(at("Objetos/Granero"), nullptr);
}

TEST_F(WorldFile, PrefabsCarryTheTagsAndCollidersTheContactsLookFor) {
  const WorldLoadResult r = loadText(kGood);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;

  // Standing things are placed by their foot, at their scale.
  eng::GameObject* vaca = at("Bloques/Inicio/Vaca");
  EXPECT_EQ(vaca->tag(), "Vaca");
  EXPECT_FALSE(part<eng::EdgeCollider2D>(vaca).isTrigger()) << "the chicken bounces on it";
  // The file puts the cow's foot at y 0.5. At scale 2 its own position is 1 m above the foot, at
  // 1.5, so a change of scale has to move the position and leave the foot where it is.
  EXPECT_FLOAT_EQ(vaca->transform().position().y, 0.5f + 1.f);
  EXPECT_FLOAT_EQ(vaca->transform().localScale().x, 2.f);

  // Food sits under a holder: eating it destroys the holder.
  eng::GameObject* maiz = at("Bloques/Conjunto/B/Maiz");
  ASSERT_NE(maiz, nullptr);
  // The tag belongs on the child that has the trigger. The holder stays untagged, so a search by
  // tag finds the item and not its parent.
  EXPECT_EQ(maiz->tag(), "Untagged");
  eng::GameObject* item = maiz->child(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->tag(), "Maiz");
  EXPECT_TRUE(part<eng::BoxCollider2D>(item).isTrigger());

  eng::GameObject* cerdo = at("Bloques/Conjunto/A/Cerdo");
  EXPECT_EQ(cerdo->tag(), "Cerdo");
}

TEST_F(WorldFile, TheGroundIsAnEdgeTaggedGroundWithItsTilesAlongIt) {
  const WorldLoadResult r = loadText(kGood);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;
  eng::GameObject* suelo = at("Bloques/Inicio/Suelo");
  ASSERT_NE(suelo, nullptr);
  EXPECT_EQ(suelo->tag(), "Ground");
  const auto& edge = part<eng::EdgeCollider2D>(suelo);
  EXPECT_FALSE(edge.isTrigger());
  // The edge keeps the file's points in the file's order, with no point added or merged at the
  // bends.
  EXPECT_EQ(edge.points(), (std::vector<eng::Vec2>{{-20.f, 0.f}, {0.f, 0.f}, {8.f, 1.f}, {40.f, 1.f}}));

  // 20 m, 8.06 m and 32 m of 8 m tiles: 3, 1 and 4 tiles, each with the soil under it.
  std::vector<eng::GameObject*> tiles;
  for (eng::GameObject* c : suelo->children()) {
    // Tiles are picked by name because soil pieces are children of the same object. They are
    // expected from left to right: indices 0 to 2 are the flat, 3 the slope, 4 to 7 the top.
    if (c->name() == "Tramo") {
      tiles.push_back(c);
    }
  }
  // The tile count is the length over 8 m rounded to the nearest whole: 2.5 gives 3, 1.008 gives 1
  // and 4 gives 4. Rounding up would put two tiles on the slope, rounding down only two on the
  // flat.
  ASSERT_EQ(tiles.size(), 8u);
  // 8 tiles, 8 pieces of soil and 1 fill make 17.
  EXPECT_EQ(suelo->childCount(), 17u) << "the tiles, the soil under each, and upright soil under the slope";
  // The slope's upright soil spans it and starts just under its lower end: it fills the wedge
  // that the slope's own soil, square to it, leaves beside the level soil.
  const eng::GameObject* under = suelo->findChild("TierraBajoPendiente");
  ASSERT_NE(under, nullptr);
  const auto& fill = part<eng::SpriteRenderer>(under);
  EXPECT_NEAR(under->transform().position().x, 4.f, 1e-3f);
  EXPECT_NEAR(fill.size.x, 8.f, 0.05f);
  // Centre plus half the height is the fill's top edge. The slope's lower end is at y 0, so the
  // top lies 0.3 m below it, hidden behind the tiles.
  EXPECT_NEAR(under->transform().position().y + fill.size.y * 0.5f, -0.3f, 0.05f);
  // The grass line (2% from a 2 m tile's top) lies on the edge: the tile's centre is 0.96 below.
  EXPECT_NEAR(tiles[0]->transform().position().y, -0.96f, 1e-4f);
  // The last tile lies on the part of the line at y 1. Half of a 2 m tile is 1 m, less 0.04 m for
  // the grass, so its centre is at 0.04.
  EXPECT_NEAR(tiles[7]->transform().position().y, 1.f - 0.96f, 1e-4f);
  EXPECT_NEAR(tiles[3]->transform().rotation(), 7.125f, 0.01f); // atan(1 / 8)
  // The flat's 20 m are shared by three tiles of 6.667 m, so the first centre is half a tile,
  // 3.333 m, from the left end: x -16.667. The extra width checked below must not shift it.
  EXPECT_NEAR(tiles[0]->transform().position().x, -20.f + 20.f / 6.f, 1e-4f);

  // At the valley (x 0, turning up by 7 degrees) the tiles on both sides reach past the bend
  // to close the gap their square ends leave; at the crest (x 8) they do not, or they would
  // stick up over the line.
  const auto width = [&](std::size_t i) { return part<eng::SpriteRenderer>(tiles[i]).size.x; };
  // Tiles hang 2 m below the line, so where it turns up their square ends part at the bottom. Each
  // side closes its half of the bend: 2 m times the tangent of 3.56 degrees, about 0.124 m.
  const float valleyReach = 2.f * std::tan(std::atan(1.f / 8.f) * 0.5f);
  EXPECT_NEAR(width(1), 20.f / 3.f + 0.02f, 1e-3f) << "a tile between two others";
  EXPECT_NEAR(width(2), 20.f / 3.f + 0.02f + valleyReach, 1e-3f) << "the flat's last tile, at the valley";
  // The length of the slope is the root of 8 squared plus 1 squared, 8.062 m. With the 0.02 m that
  // every checked tile has on top and the reach at the valley end only, the width comes to about
  // 8.207 m.
  EXPECT_NEAR(width(3), std::sqrt(65.f) + 0.02f + valleyReach, 1e-3f) << "the slope's tile: the valley, then the crest";
  EXPECT_NEAR(width(4), 8.f + 0.02f, 1e-3f) << "the top's first tile, at the crest";
}

TEST_F(WorldFile, TheCoinBlockHoldsCoinsTheZonesCarryToTheirTargets) {
  const WorldLoadResult r = loadText(kGood);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;
  eng::GameObject* bloque = at("Bloques/Inicio/BloqueMonedas");
  ASSERT_NE(bloque, nullptr);
  EXPECT_EQ(bloque->transform().position(), (eng::Vec2{10.f, 0.f}));
  // One single coin plus a repeat of three. The count includes the first copy, so "count": 3 gives
  // three coins, not one and three more.
  ASSERT_EQ(bloque->childCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const eng::GameObject* coin = bloque->child(i);
    EXPECT_EQ(coin->tag(), "Moneda");
    EXPECT_NE(coin->getComponent<eng::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(part<eng::CircleCollider2D>(coin).isTrigger());
    EXPECT_NE(coin->getComponent<CtrlCoin>(), nullptr) << "the magnet pulls it in";
    // Coin positions are relative to the block at x 10. The single coin lands on 10 and the
    // repeat, which starts at 1 with a step of 1, on 11, 12 and 13, all at height 3.
    EXPECT_EQ(coin->transform().position(), (eng::Vec2{10.f + static_cast<float>(i), 3.f}));
  }

  auto& intermedio = part<CtrlIntermedios>(at("Disparadores/Intermedio"));
  // The names in the trigger have become pointers to the built blocks. Final is still off at this
  // point and must be found all the same.
  EXPECT_EQ(intermedio.bloqueAnterior, at("Bloques/Inicio"));
  EXPECT_EQ(intermedio.bloquePosterior, at("Bloques/Final"));
  EXPECT_EQ(intermedio.bloqueMonedas, bloque);
  ASSERT_NE(intermedio.posicionObjetivo, nullptr);
  // The target is a child of the block named by "in", while its position in the world is the one
  // the file gives.
  EXPECT_EQ(intermedio.posicionObjetivo->parent(), at("Bloques/Final"));
  EXPECT_EQ(intermedio.posicionObjetivo->transform().position(), (eng::Vec2{70.f, 0.f}));
  EXPECT_TRUE(part<eng::BoxCollider2D>(at("Disparadores/Intermedio")).isTrigger());

  auto& fase = part<CtrlFases>(at("Disparadores/Fase"));
  EXPECT_EQ(fase.bloqueAnterior, at("Bloques/Conjunto"));
  // An "after" of null is a valid choice and leaves the pointer empty. Leaving the key out is
  // refused, as one of the broken cases shows.
  EXPECT_EQ(fase.bloquePosterior, nullptr);
  EXPECT_FLOAT_EQ(fase.transform().position().x, 60.f);
}

TEST_F(WorldFile, BackgroundLayersFollowTheCameraAndTheCloudMarkersRideWithIt) {
  const WorldLoadResult r = loadText(kGood);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;
  auto& colinas = part<CtrlParallax>(at("Fondo/Colinas"));
  // Compared by address: the layer must follow the very camera the fixture made, not another one.
  EXPECT_EQ(colinas.cam, &camera->gameObject());
  EXPECT_FLOAT_EQ(colinas.parallaxEffect, 0.35f);
  EXPECT_FLOAT_EQ(part<eng::SpriteRenderer>(at("Fondo/Colinas")).size.x, 16.f);

  eng::GameObject* marker = camera->gameObject().findChild("DestinoNubes");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->tag(), "DesNube");
  // The markers are children of the camera, so the file's numbers are offsets from it. Checking
  // the local position keeps the test independent of where the camera stands.
  EXPECT_EQ(marker->transform().localPosition(), (eng::Vec2{-16.f, 0.f}));
  eng::GameObject* origen = camera->gameObject().findChild("OrigenNubes");
  ASSERT_NE(origen, nullptr);
  EXPECT_EQ(origen->transform().localPosition(), (eng::Vec2{16.f, 0.f}));
  const auto& nube = part<CtrlNubes>(at("Nubes/Nube"));
  EXPECT_EQ(nube.origen, &origen->transform());
  EXPECT_EQ(nube.destinoNubes, marker);
  EXPECT_EQ(nube.cam, &camera->gameObject());
}

// --- broken files ------------------------------------------------------------------------

struct BrokenCase {
  const char* what;
  std::function<void(json&)> breakIt;
  const char* message; // after "<file>: "
};

class BrokenWorld : public WorldFile, public ::testing::WithParamInterface<BrokenCase> {};

// Every case starts from a fresh copy of a world that loads, so the single edit is the only reason
// for the refusal.
TEST_P(BrokenWorld, IsRefusedWithTheEntryNamedAndNothingBuilt) {
  json doc = json::parse(kGood);
  GetParam().breakIt(doc);
  // Counted after the fixture has made its controller and camera, so any object left over from a
  // half-done load shows up as a difference.
  const std::size_t before = engine.objectCount();
  const WorldLoadResult r = loadText(doc.dump(2));
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.root, nullptr);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // error begins with the file's path.
  EXPECT_EQ(r.error.rfind(path + ": ", 0), 0u) << r.error;
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
  EXPECT_EQ(engine.objectCount(), before);
  // The controller must be untouched as well: pointers to blocks of a refused world would be left
  // dangling there.
  EXPECT_TRUE(ctrl->conjuntos.empty());
  EXPECT_EQ(ctrl->conjuntoGlobal, nullptr);
}

// The indices refer to kGood. Blocks 0, 1 and 2 are Inicio, Conjunto and Final; objects 0 and 1 of
// Inicio are the ground and the cow; trigger 0 is the "intermedios" zone and 1 the "fases" zone;
// coin entry 1 is the one with a repeat.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenWorld,
    ::testing::Values(
        BrokenCase{"no blocks", [](json& d) { d.erase("blocks"); }, "blocks: is missing"},
        BrokenCase{"blocks not a list", [](json& d) { d["blocks"] = json::object(); }, "blocks: must be a list"},
        BrokenCase{"a block without a name", [](json& d) { d["blocks"][1].erase("name"); },
                   "blocks[1].name: is missing"},
        BrokenCase{"a position of the wrong type", [](json& d) { d["blocks"][0]["objects"][1]["position"] = "here"; },
                   "blocks[0].objects[1].position: must be a point [x, y]"},
        BrokenCase{"a point with three numbers",
                   [](json& d) {
                     // A braced list of plain numbers becomes a JSON array. Lists of pairs that
                     // each start with a string, as in the repeat cases below, become objects.
                     d["blocks"][0]["objects"][1]["position"] = {1, 2, 3};
                   },
                   "blocks[0].objects[1].position: must be a point [x, y]"},
        BrokenCase{"an unknown prefab", [](json& d) { d["blocks"][0]["objects"][1]["prefab"] = "cw"; },
                   "blocks[0].objects[1].prefab: \"cw\" is not a prefab"},
        BrokenCase{"a misspelt key",
                   [](json& d) {
                     // The correct "position" stays in place, so the entry is complete. It is
                     // refused for the extra key alone, which shows that unknown keys are not
                     // skipped.
                     d["blocks"][0]["objects"][1]["positon"] = {1, 2};
                   },
                   "blocks[0].objects[1].positon: is not an entry the world knows"},
        BrokenCase{"a set of one variant", [](json& d) { d["blocks"][1]["variants"].erase(1); },
                   "blocks[1].variants: a set has exactly two variants, found 1"},
        BrokenCase{"a set of three variants",
                   [](json& d) {
                     // A full copy, taken before the list grows. It gets a name of its own so that
                     // the number of variants is the only thing wrong.
                     json third = d["blocks"][1]["variants"][0];
                     third["name"] = "C";
                     d["blocks"][1]["variants"].push_back(third);
                   },
                   "blocks[1].variants: a set has exactly two variants, found 3"},
        BrokenCase{
            "a set with objects beside its variants",
            [](json& d) { d["blocks"][1]["objects"] = json::parse(R"([{"prefab": "pig", "position": [1, 0]}])"); },
            "blocks[1].variants: a set keeps its objects in its variants"},
        BrokenCase{"two blocks of one name", [](json& d) { d["blocks"][2]["name"] = "Inicio"; },
                   "blocks[2].name: another block is already called \"Inicio\""},
        BrokenCase{"a trigger naming no block", [](json& d) { d["triggers"][1]["before"] = "Conjuto"; },
                   "triggers[1].before: no block is called \"Conjuto\""},
        BrokenCase{"a trigger without its after", [](json& d) { d["triggers"][1].erase("after"); },
                   "triggers[1].after: is missing"},
        BrokenCase{"an unknown kind of trigger", [](json& d) { d["triggers"][1]["kind"] = "fase"; },
                   "triggers[1].kind: must be \"fases\" or \"intermedios\""},
        BrokenCase{"a coin target on a phase trigger",
                   [](json& d) { d["triggers"][1]["coinTarget"] = d["triggers"][0]["coinTarget"]; },
                   "triggers[1].coinTarget: only an \"intermedios\" zone moves the coins"},
        BrokenCase{"an intermediate trigger without its target", [](json& d) { d["triggers"][0].erase("coinTarget"); },
                   "triggers[0].coinTarget: is missing"},
        BrokenCase{"a coin target in no block", [](json& d) { d["triggers"][0]["coinTarget"]["in"] = "Fin"; },
                   "triggers[0].coinTarget.in: no block is called \"Fin\""},
        BrokenCase{"coins that start inside a set", [](json& d) { d["coinBlock"]["in"] = "Conjunto"; },
                   "coinBlock.in: must be a block without variants that is active at the start"},
        BrokenCase{"coins that start in a block that is off", [](json& d) { d["coinBlock"]["in"] = "Final"; },
                   "coinBlock.in: must be a block without variants that is active at the start"},
        BrokenCase{"a pig among the coins", [](json& d) { d["coinBlock"]["coins"][0]["prefab"] = "pig"; },
                   "coinBlock.coins[0].prefab: the coin block holds coins only"},
        BrokenCase{"intermediate triggers with no coin block", [](json& d) { d.erase("coinBlock"); },
                   "coinBlock: is missing"},
        BrokenCase{"a repeat of no copies", [](json& d) { d["coinBlock"]["coins"][1]["repeat"]["count"] = 0; },
                   "coinBlock.coins[1].repeat.count: must be a whole number from 1 to 1000"},
        // Numbers out of the world: each used to abort in the physics, run out of memory or
        // print nonsense.
        BrokenCase{"a position past a float", [](json& d) { d["blocks"][0]["objects"][1]["position"][0] = 1e300; },
                   "blocks[0].objects[1].position[0]: must be a number from -100000 to 100000, not 1e+300"},
        BrokenCase{"a position just past a float", [](json& d) { d["blocks"][0]["objects"][1]["position"][1] = -1e39; },
                   "blocks[0].objects[1].position[1]: must be a number from -100000 to 100000, not -1e+39"},
        BrokenCase{"a position beyond the world", [](json& d) { d["objects"][0]["position"][0] = 100001; },
                   "objects[0].position[0]: must be a number from -100000 to 100000, not 100001"},
        BrokenCase{"a ground point past a float", [](json& d) { d["blocks"][0]["objects"][0]["points"][3][0] = 1e300; },
                   "blocks[0].objects[0].points[3][0]: must be a number from"},
        BrokenCase{"a hundred million copies",
                   [](json& d) { d["coinBlock"]["coins"][1]["repeat"]["count"] = 100000000; },
                   "coinBlock.coins[1].repeat.count: must be a whole number from 1 to 1000"},
        BrokenCase{"copies past 2^32", [](json& d) { d["coinBlock"]["coins"][1]["repeat"]["count"] = 4294967297LL; },
                   "coinBlock.coins[1].repeat.count: must be a whole number from 1 to 1000"},
        BrokenCase{"copies running out of the world",
                   [](json& d) {
                     // The count is at its permitted limit and the step is itself a valid number,
                     // but the last copy lies 999 steps of 200 m away, 199800 m along. The limits
                     // on single values do not catch this; only the end of the row does.
                     d["coinBlock"]["coins"][1]["repeat"] = {{"count", 1000}, {"step", {200, 0}}};
                   },
                   "coinBlock.coins[1].repeat: carries its last copy beyond 100000 m of the cannon"},
        BrokenCase{"a thousand coins on one point",
                   [](json& d) {
                     // The block's x of 10 plus the entry's 1 gives the 11 in the message, so the
                     // crowded spot is reported in world coordinates.
                     d["coinBlock"]["coins"][1]["repeat"] = {{"count", 1000}, {"step", {0, 0}}};
                   },
                   "coinBlock: puts more than 100 objects within one square metre, at 11, 3"},
        BrokenCase{"30,000 coins on one point, a thousand at a time",
                   [](json& d) {
                     // Each entry keeps to the 1000 copies a repeat may have. They all sit on the
                     // block's own origin, hence "10, 0" in the message.
                     for (int i = 0; i < 30; ++i) {
                       d["coinBlock"]["coins"].push_back(
                           {{"prefab", "coin"}, {"position", {0, 0}}, {"repeat", {{"count", 1000}, {"step", {0, 0}}}}});
                     }
                   },
                   "coinBlock: puts more than 100 objects within one square metre, at 10, 0"},
        BrokenCase{"more objects than a world holds",
                   [](json& d) {
                     // With the limit of 100000 that the message states, i runs from 0 to 100: 101
                     // rows of 1000, or 101000 coins. Rows and copies are a metre apart, so the
                     // limit on crowding is not what stops them.
                     for (int i = 0; i <= game::world::WorldReader::kMaxObjects / 1000; ++i) {
                       // Final has no "objects" in kGood. Indexing creates the key as null, and
                       // the first push_back turns it into a list.
                       d["blocks"][2]["objects"].push_back(
                           {{"prefab", "coin"}, {"position", {0, i}}, {"repeat", {{"count", 1000}, {"step", {1, 0}}}}});
                     }
                   },
                   "blocks[2]: takes the world past 100000 objects"},
        BrokenCase{"a ground of hair-thin tiles",
                   [](json& d) {
                     // The 20 m flat alone would need 2e31 tiles. The refusal has to come from the
                     // calculated count, since building them to count them would never end.
                     d["blocks"][0]["objects"][0]["tile"] = {1e-30, 2};
                   },
                   "blocks[0]: takes the world past 100000 objects"},
        BrokenCase{"a scale of nothing", [](json& d) { d["blocks"][0]["objects"][1]["scale"] = 0; },
                   "blocks[0].objects[1].scale: must be a number from 0.01 to 100, not 0"},
        BrokenCase{"a scale past a float", [](json& d) { d["blocks"][0]["objects"][1]["scale"] = {1, 1e300}; },
                   "blocks[0].objects[1].scale[1]: must be a number from 0.01 to 100, not 1e+300"},
        BrokenCase{"a rotation past a float", [](json& d) { d["blocks"][0]["objects"][1]["rotation"] = 1e300; },
                   "blocks[0].objects[1].rotation: must be a number from -360 to 360, not 1e+300"},
        BrokenCase{"a zone beyond the world", [](json& d) { d["triggers"][1]["x"] = -1e39; },
                   "triggers[1].x: must be a number from -100000 to 100000, not -1e+39"},
        BrokenCase{"a zone of endless size", [](json& d) { d["triggers"][1]["size"] = {4, 1e300}; },
                   "triggers[1].size[1]: must be a number from 0 to 100000, not 1e+300"},
        BrokenCase{"a parallax effect past the camera", [](json& d) { d["parallax"][0]["effect"] = 1e300; },
                   "parallax[0].effect: must be a number from 0 to 1, not 1e+300"},
        BrokenCase{"a stretch starting past a float",
                   [](json& d) { d["stretch"] = {{"name", "farm"}, {"from", 1e300}}; },
                   "stretch.from: must be a number from -100000 to 100000, not 1e+300"},
        BrokenCase{"a cloud origin past a float", [](json& d) { d["clouds"]["origin"][0] = 1e300; },
                   "clouds.origin[0]: must be a number from"},
        BrokenCase{"a ground going back", [](json& d) { d["blocks"][0]["objects"][0]["points"][2] = {-1, 1}; },
                   "blocks[0].objects[0].points[2]: must lie to the right of the point before it"},
        BrokenCase{"a ground of one point",
                   [](json& d) { d["blocks"][0]["objects"][0]["points"] = json::parse("[[0, 0]]"); },
                   "blocks[0].objects[0].points: must be a list of at least two points"},
        BrokenCase{"ground keys on a cow", [](json& d) { d["blocks"][0]["objects"][1]["points"] = json::array(); },
                   "blocks[0].objects[1].points: is not an entry the world knows"},
        BrokenCase{"a parallax effect as text", [](json& d) { d["parallax"][0]["effect"] = "0.35"; },
                   "parallax[0].effect: must be a number"},
        BrokenCase{"an unknown background layer", [](json& d) { d["parallax"][0]["layer"] = "sky"; },
                   "parallax[0].layer: \"sky\" is not a background layer"},
        BrokenCase{"a crate among the clouds", [](json& d) { d["clouds"]["clouds"][0]["prefab"] = "crate"; },
                   "clouds.clouds[0].prefab: the cloud layer holds clouds only"},
        BrokenCase{"another format", [](json& d) { d["format"] = 2; }, "format: must be 1"},
        BrokenCase{"a list instead of the world", [](json& d) { d = json::array(); }, "must hold one JSON object"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
      // GoogleTest allows only letters, digits and underscores in these names, so "copies past
      // 2^32" becomes "copies_past_2_32".
      std::string name = param.param.what;
      // The cast matters: isalnum is undefined for a negative value, which a plain char may hold.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

TEST_F(WorldFile, TextThatIsNotJsonIsRefusedWithItsLine) {
  const WorldLoadResult r = loadText("{\n  \"format\": 1,\n  \"blocks\": [,]\n}\n");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, path + ": not valid JSON at line 3, column 14") << r.error;
}

TEST_F(WorldFile, NestingDeeperThanAnyWorldIsRefusedBeforeItIsBuilt) {
  std::string text = kGood;
  // Put in front of the first key, the 60000 nested lists leave the text valid JSON. "deep" is
  // also an unknown key, so the exact message checked below shows that depth is judged first.
  text.insert(text.find("\"format\""), R"("deep": )" + std::string(60000, '[') + std::string(60000, ']') + ", ");
  const WorldLoadResult r = loadText(text);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, path + ": nested more than 32 levels deep");
}

TEST_F(WorldFile, AMissingFileIsRefused) {
  // Nothing has been written to the folder, so this fails on opening the file, before there is any
  // text to parse.
  const WorldLoadResult r = loadWorld(engine, *ctrl, dir.file("none.json"));
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, dir.file("none.json") + ": cannot be read");
}

// --- the shipped world ---------------------------------------------------------------------

// The x range a block's (or variant's) ground strips cover: its own line, or the floor it lays
// under the block before for a chicken thrown back.
std::pair<float, float> groundSpan(const eng::GameObject& holder, bool floorBehind = false) {
  // The limits start inside out. A holder with no matching strip returns them unchanged, with from
  // above to, and the comparisons in the ground test then fail rather than pass on an empty range.
  float from = 1e9f;
  float to = -1e9f;
  for (const eng::GameObject* c : holder.children()) {
    // The flag picks one kind of strip: with it set only "SueloDeVuelta" counts, without it every
    // other ground strip. Only direct children are looked at, so for a set the caller has to pass
    // a variant.
    if (c->compareTag("Ground") && (c->name() == "SueloDeVuelta") == floorBehind) {
      const auto& pts = part<eng::EdgeCollider2D>(c).points();
      // Points are relative to the strip, so its own x is added. The first and last points are the
      // extremes because a ground line runs strictly from left to right.
      from = std::min(from, c->transform().position().x + pts.front().x);
      to = std::max(to, c->transform().position().x + pts.back().x);
    }
  }
  return {from, to};
}

TEST_F(WorldFile, TheShippedWorldLoadsWithGroundUnbrokenWhicheverVariantsAreDrawn) {
  const WorldLoadResult r = loadWorld(engine, *ctrl, kShipped);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;
  EXPECT_GE(ctrl->conjuntos.size(), 2u);

  // Each block's ground takes over from the one before it, flat and overlapping by a step at
  // most (neighbouring blocks overlap by 2 m), in every variant.
  float end = 0.f;
  bool first = true;
  for (const eng::GameObject* block : at("Bloques")->children()) {
    const bool isSet = std::find(ctrl->conjuntos.begin(), ctrl->conjuntos.end(), block) != ctrl->conjuntos.end();
    std::vector<const eng::GameObject*> holders;
    if (isSet) {
      // Both variants are measured, since either may be drawn. The set itself has no strips of its
      // own, because its objects belong in its variants.
      holders = {block->child(0), block->child(1)};
    } else {
      holders = {block};
    }
    for (const eng::GameObject* h : holders) {
      const auto [from, to] = groundSpan(*h);
      if (!first) {
        // With the block before ending at 100, this one may start anywhere from 97 to 100: later
        // leaves a hole, earlier overlaps too much.
        EXPECT_LE(from, end) << h->name() << ": a gap in the ground";
        EXPECT_GE(from, end - 3.f) << h->name() << ": starts far behind the block before";
        // Once the zone in this block switches the one before off, a chicken thrown back over
        // the seam still finds ground under it.
        const auto [floorFrom, floorTo] = groundSpan(*h, true);
        EXPECT_LE(floorFrom, from - 50.f) << h->name() << ": no floor far enough behind the seam";
        EXPECT_FLOAT_EQ(floorTo, from) << h->name() << ": the floor does not meet the block's line";
      }
      // Both variants must end at the same x; otherwise the next block would meet the line of one
      // and miss the other. For a plain block this compares it with itself.
      EXPECT_FLOAT_EQ(to, groundSpan(*holders.front()).second) << h->name();
    }
    // Moved on only after all holders are checked, so that both variants are measured against the
    // same previous end.
    end = groundSpan(*holders.front()).second;
    first = false;
  }
  EXPECT_GE(end, 12000.f) << "the ground reaches the final area";
}

TEST_F(WorldFile, EverySpriteOfTheShippedWorldIsAnAsset) {
  const WorldLoadResult r = loadWorld(engine, *ctrl, kShipped);
  ASSERT_TRUE(r.ok()) << r.error;
  std::set<std::string> sprites;
  // No frame has run, so every variant is still off. The search must reach inactive objects, or
  // their sprites would go unchecked.
  for (const eng::SpriteRenderer* s : r.root->getComponentsInChildren<eng::SpriteRenderer>(true)) {
    sprites.insert(s->sprite);
  }
  for (const std::string& s : sprites) {
    const std::string base = std::string(VORTELAN_ASSETS_DIR) + "/sprites/" + s;
    EXPECT_TRUE(std::filesystem::exists(base + ".svg") || std::filesystem::exists(base + ".png")) << s;
  }
}

// A weightless body tagged "Chicken" flown along the shipped world above everything solid: the
// stretch under it is always on, the stretches it left are switched off, and the coin block
// ends at the last target.
TEST_F(WorldFile, TheShippedWorldStreamsUnderAFlightFromTheCannonToItsEnd) {
  const WorldLoadResult r = loadWorld(engine, *ctrl, kShipped);
  ASSERT_TRUE(r.ok()) << r.error;
  root = r.root;
  eng::GameObject* chicken = nullptr;
  engine.build([&] {
    chicken = &engine.createObject("Chicken");
    chicken->setTag("Chicken");
    chicken->transform().setPosition({0.f, 12.f});
    auto& body = chicken->addComponent<eng::Rigidbody2D>();
    body.setGravityScale(0.f);
    // Without gravity the speed stays the same: 40 m/s at the fixture's 50 steps a second is 0.8 m
    // per frame, fine enough for the margins of a few metres used below.
    body.setVelocity({40.f, 0.f});
    // The zones are trigger colliders, so the body needs a collider of its own to set them off.
    chicken->addComponent<eng::CircleCollider2D>(0.5f);
  });
  std::map<std::string, std::pair<float, float>> spans;
  for (const eng::GameObject* block : at("Bloques")->children()) {
    const bool isSet = std::find(ctrl->conjuntos.begin(), ctrl->conjuntos.end(), block) != ctrl->conjuntos.end();
    // Keyed by name, which is unique because the loader refuses two blocks of one name. The first
    // variant can stand for the set, as the ground test holds both to the same end.
    spans[block->name()] = groundSpan(isSet ? *block->child(0) : *block);
  }

  float worldEnd = 0.f;
  for (const auto& [name, span] : spans) {
    // The map is ordered by name, not by place, so the end of the world has to be searched for;
    // the last entry may be any block.
    worldEnd = std::max(worldEnd, span.second);
  }
  // The coin block ends at the target of the last intermediate zone on the way.
  const eng::GameObject* lastTarget = nullptr;
  float lastZone = -1e9f;
  for (const auto* z : r.root->getComponentsInChildren<CtrlIntermedios>(true)) {
    // Zones are compared by x because the order they are found in need not be their order along
    // the flight.
    if (z->gameObject().transform().position().x > lastZone) {
      lastZone = z->gameObject().transform().position().x;
      lastTarget = z->posicionObjetivo;
    }
  }
  ASSERT_NE(lastTarget, nullptr);

  int mostActive = 0;
  // Stops 10 m short, so the body never flies off the last strip. The loop has no limit on frames
  // and ends only because the body keeps its speed.
  while (chicken->transform().position().x < worldEnd - 10.f) {
    engine.stepFrames(1);
    const float x = chicken->transform().position().x;
    int active = 0;
    for (const eng::GameObject* block : at("Bloques")->children()) {
      const auto [from, to] = spans[block->name()];
      active += block->activeSelf() ? 1 : 0;
      // Neighbouring blocks overlap at the seams, so 2 m at each end are left out and only the
      // block clearly below the body must be on.
      if (x > from + 2.f && x < to - 2.f) {
        ASSERT_TRUE(block->activeSelf()) << block->name() << " at x " << x;
      }
      // A block is switched off by a zone further on, not at its own end. The 30 m leave time for
      // that, about 38 frames at this speed.
      if (x > to + 30.f) {
        ASSERT_FALSE(block->activeSelf()) << block->name() << " left behind at x " << x;
      }
    }
    mostActive = std::max(mostActive, active);
  }
  // Streaming has to keep the load small: at no frame of the flight may more than three blocks be
  // on together.
  EXPECT_LE(mostActive, 3);
  // The block holding it may be off by now: look for it where it should be.
  EXPECT_NE(lastTarget->findChild("BloqueMonedas"), nullptr);
}

// The variant of each set is drawn when the scene starts: exactly one shows, and over many
// scene loads (seeds) each shows about half the time, independently of the other sets.
TEST(WorldVariantsOverLoads, EachSetShowsOneVariantHalfTheTimeIndependently) {
  eng::log::setQuiet(true);
  constexpr int kLoads = 120;
  std::vector<int> firsts;
  int sameAsNext = 0;
  for (int seed = 1; seed <= kLoads; ++seed) {
    // A new engine for each seed stands for one scene load. No camera is hooked up here, unlike in
    // the fixture, so loading has to work without one too.
    eng::Engine engine(static_cast<std::uint64_t>(seed));
    GameCtrl* ctrl = nullptr;
    engine.build([&] { ctrl = &engine.createObject("GameCtrl").addComponent<GameCtrl>(); });
    const WorldLoadResult r = loadWorld(engine, *ctrl, kShipped);
    ASSERT_TRUE(r.ok()) << r.error;
    // Copied before the frames run, so the indices keep meaning the same sets whatever the
    // controller does with its own list.
    const std::vector<eng::GameObject*> sets = ctrl->conjuntos;
    engine.stepFrames(2);
    // Adds zeros on the first load only. Later loads have the same number of sets, so the counts
    // gathered so far are kept.
    firsts.resize(sets.size());
    std::vector<bool> chose;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      const bool a = kid(sets[i], 0).activeSelf();
      // Unequal flags mean that exactly one variant is on; both on or both off would fail.
      ASSERT_NE(a, kid(sets[i], 1).activeSelf()) << sets[i]->name() << " seed " << seed;
      firsts[i] += a ? 1 : 0;
      chose.push_back(a);
    }
    // Compares the first two sets only, which needs a world with at least two. If one draw served
    // both, this would reach 120, and if they were opposites it would stay at 0; either falls
    // outside the bounds below.
    sameAsNext += chose[0] == chose[1] ? 1 : 0;
  }
  // Binomial(120, 1/2) keeps within 40..80 but for about one run in 4000.
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    // Both bounds are exclusive, so 41 to 79 pass. The expected count is 60 with a standard
    // deviation of about 5.5, which puts the bounds some 3.6 deviations out.
    EXPECT_GT(firsts[i], 40) << "set " << i;
    EXPECT_LT(firsts[i], 80) << "set " << i;
  }
  EXPECT_GT(sameAsNext, 40);
  EXPECT_LT(sameAsNext, 80);
}

} // namespace
} // namespace game::scenes_test
