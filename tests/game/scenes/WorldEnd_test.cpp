// Where the world ends: the farthest object a world file builds, found from its layout without
// building it, must be the very x the built objects stand at, whatever lies farthest.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/TempDir.h"
#include "game/scenes/WorldLoader.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::scenes_test {
namespace {

using nlohmann::json;

// Builds worlds from JSON and checks that the end the loader works out equals, with no tolerance,
// the largest x among the objects really built. Each world is loaded twice: built whole, where the
// object tree gives the true answer, and with hidden blocks left for later, where the loader's
// figure must stay the same. Besides the shipped world, a small one whose ground stops at 60 is
// edited case by case, mostly to push one kind of piece beyond that, so a kind the layout misses
// fails under its own name.
const std::string kShipped = std::string(VORTELAN_ASSETS_DIR) + "/world/world.json";

// The farthest built object under `o` (itself included), each position through its parents.
float farthestBuilt(const eng::GameObject& o) {
  // Starts from the object's own x, not from 0, so a tree wholly at negative x still gives its
  // true maximum.
  float x = o.transform().position().x;
  for (const eng::GameObject* c : o.children()) {
    x = std::max(x, farthestBuilt(*c));
  }
  return x;
}

// A small world: its ground ends at 60, a hidden block waits beyond the start.
json smallWorld() {
  // The cases edit this by key and index: blocks[0] holds the ground, blocks[1] is the hidden one,
  // and the first zone, layer and cloud are moved in place. Reordering the lists would make the
  // edits hit other pieces.
  return json::parse(R"({
    "format": 1,
    "parallax": [{"name": "Colinas", "sprite": "world/farm/hills_near", "size": [16, 4], "position": [0, 2],
                  "effect": 0.35, "layer": "hills"}],
    "clouds": {"origin": [16, 0], "wrapMarker": [-16, 0], "clouds": [{"prefab": "cloud1", "position": [4, 7]}]},
    "coinBlock": {"in": "Inicio", "position": [10, 0], "coins": [{"prefab": "coin", "position": [0, 3]}]},
    "blocks": [
      {"name": "Inicio", "active": true, "objects": [{"prefab": "ground", "points": [[-20, 0], [0, 0], [60, 0]]}]},
      {"name": "Lejos", "objects": []}
    ],
    "triggers": [{"kind": "fases", "name": "Fase", "x": 40, "before": "Inicio", "after": "Lejos"}]
  })");
}

// A world, built whole in an engine of its own with or without a camera for the clouds.
class Built {
public:
  // The result holds pointers into this object's own engine, so they are good only as long as the
  // Built is kept.
  Built(const std::string& path, bool camera, WorldBuild how = WorldBuild::Whole) : engine_(3) {
    engine_.service<eng::AudioSystem>().keepLengthsOnly();
    engine_.build([&] {
      ctrl_ = &engine_.createObject("GameCtrl").addComponent<GameCtrl>();
      if (camera) {
        ctrl_->myVirtualCam = &engine_.createObject("Main Camera").addComponent<eng::Camera>();
      }
    });
    // The controller, with its camera if there is one, has to be set up before the load that is
    // given it.
    result = loadWorld(engine_, *ctrl_, path, how);
  }
  WorldLoadResult result;

private:
  eng::Engine engine_;
  GameCtrl* ctrl_ = nullptr;
};

TEST(WorldEnd, TheShippedWorldEndsAtItsFarthestObjectWithoutAGameBuildingIt) {
  eng::log::setQuiet(true);
  const Built whole(kShipped, true);
  ASSERT_TRUE(whole.result.ok()) << whole.result.error;
  const float built = farthestBuilt(*whole.result.root);
  // Exact, so the layout's sums have to round just as the built positions do.
  EXPECT_EQ(whole.result.farthestX, built);
  EXPECT_GT(built, 12000.f) << "the ground reaches past the reactor";

  // A game's load makes the hidden blocks (the final area's among them) only when shown, and
  // knows the same end.
  const Built game(kShipped, true, WorldBuild::HiddenWhenShown);
  ASSERT_TRUE(game.result.ok()) << game.result.error;
  EXPECT_EQ(game.result.farthestX, built);
  EXPECT_LT(farthestBuilt(*game.result.root), built) << "the last block was made at once";
  // Without this an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(game.result.finalArea.empty());
  for (const eng::GameObject* pieces : game.result.finalArea) {
    EXPECT_TRUE(pieces->contentsPending()) << pieces->name() << ": the final area was made with the scene";
  }
}

// One edit of the small world. The text in `what` becomes the test's name, so two cases must still
// differ once spaces and signs are turned into underscores.
struct EditCase {
  std::string what;
  std::function<void(json&)> edit;
  bool camera = true;
  json stretch = nullptr; // a stretch file the world includes
};

// gtest finds this through the parameter's namespace, so it has to stay in the same one as
// EditCase; otherwise a failure would show the parameter as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.what;
}

// A placement in the hidden block, beyond the ground's end.
EditCase beyondTheGround(const std::string& what, const json& placement) {
  // Captured by value, as the edit runs long after the caller's temporary is gone.
  return {what, [placement](json& w) { w["blocks"][1]["objects"].push_back(placement); }};
}

std::vector<EditCase> editedWorlds() {
  std::vector<EditCase> cases = {
      {"the ground's last tile", [](json& /*w*/) {}},
      {"a ground strip with slopes and bends",
       [](json& w) {
         // In these braces a list becomes a JSON object only if each item is a pair led by a
         // string. The points' pairs start with numbers, so they stay arrays.
         w["blocks"][1]["objects"].push_back(
             {{"prefab", "ground"}, {"points", {{55, 0}, {70, 4}, {78, 5}, {90, 1}, {97.3, 1.2}}}});
       }},
      {"a ground strip that ends on a steep rise",
       [](json& w) {
         // The last piece climbs 30 over a run of 14.2, about 65 degrees: its length along the
         // slope, about 33, is far more than its reach in x.
         w["blocks"][1]["objects"].push_back({{"prefab", "ground"}, {"points", {{55, 0}, {81, 1}, {95.2, 31}}}});
       }},
      {"a background layer's last copy",
       [](json& w) {
         w["parallax"][0]["position"] = {81.3, 2};
       }},
      {"a zone", [](json& w) { w["triggers"][0]["x"] = 133.7; }},
      {"an intermediate zone's coin target",
       [](json& w) {
         // The zone itself stands at 30, short of the ground's 60, so it is the coin target at
         // 141.9 that has to be found.
         w["triggers"].push_back({{"kind", "intermedios"},
                                  {"name", "Intermedio"},
                                  {"x", 30},
                                  {"before", "Inicio"},
                                  {"after", "Lejos"},
                                  {"coinTarget", {{"in", "Lejos"}, {"position", {141.9, 0}}}}});
       }},
      {"a coin of the coin block",
       [](json& w) {
         w["coinBlock"]["position"] = {33.3, 0.7};
         w["coinBlock"]["coins"].push_back(
             {{"prefab", "coinSmall"}, {"position", {70.1, 2}}, {"repeat", {{"count", 4}, {"step", {1.7, 0.1}}}}});
       }},
      {"a coin of the coin block, turned and scaled",
       [](json& w) {
         w["coinBlock"]["position"] = {12.9, 0.3};
         w["coinBlock"]["coins"].push_back(
             {{"prefab", "coin"}, {"position", {77.7, 5}}, {"rotation", 33}, {"scale", 1.4}});
       }},
      {"an object of the world's own, at its root",
       [](json& w) {
         w["objects"] = {{{"prefab", "barn"}, {"position", {88.8, 0}}, {"rotation", -12.5}}};
       }},
      {"a cloud",
       [](json& w) {
         w["clouds"]["clouds"].push_back({{"prefab", "cloud3"}, {"position", {99.1, 8}}});
       }},
      {"the clouds' markers, with no camera to ride with",
       [](json& w) {
         w["clouds"]["origin"] = {91.7, 0};
       },
       false},
      {"a stretch's background layer, placed for the camera arriving there",
       [](json& w) {
         // The included layer's own position is only 4.1; it is the stretch's start at 90.5 that
         // can carry it past the ground's 60.
         w["stretch"] = {{"name", "granja"}, {"from", -100}};
         w["include"] = {"tramo.json"};
       },
       true, json::parse(R"({"format": 1, "stretch": {"name": "tramo", "from": 90.5},
                       "parallax": [{"name": "Lejano", "sprite": "world/beach/sea_far", "size": [13.3, 4],
                                     "position": [4.1, 2.9], "effect": 0.6, "layer": "farHills"}],
                       "blocks": [{"name": "TramoVacio", "objects": []}],
                       "triggers": []})")},
      {"nothing past the start",
       [](json& w) {
         // Ground, layer, zone, coin block and cloud all go to negative x, so the two ends must
         // agree without any ground past -3.
         w["blocks"][0]["objects"] = {{{"prefab", "ground"}, {"points", {{-50, 0}, {-3, 0}}}}};
         w["parallax"][0]["position"] = {-60, 2};
         w["triggers"][0]["x"] = -10;
         w["coinBlock"]["position"] = {-30, 0};
         w["clouds"]["clouds"][0]["position"] = {-40, 7};
       }},
  };
  // Every prefab, turned, scaled unevenly, flipped and repeated: its own parts reach out too.
  std::string names = world::prefabList();
  // Splits a list parted by ", ". For "coin, cow" the first pass finds the comma at 4 and goes on
  // from 6; the second finds none, takes the size 9 as the end, and the next start, 11, stops the
  // loop.
  for (std::size_t from = 0; from < names.size();) {
    const std::size_t comma = std::min(names.find(", ", from), names.size());
    const std::string prefab = names.substr(from, comma - from);
    from = comma + 2;
    // Ground is laid by its points rather than by one position, and has cases of its own above.
    if (prefab == "ground") {
      continue;
    }
    cases.push_back(beyondTheGround(prefab, {{"prefab", prefab},
                                             {"position", {96.37, 1.3}},
                                             {"rotation", 27.5},
                                             {"scale", {1.3, 0.8}},
                                             {"flipX", true},
                                             {"repeat", {{"count", 3}, {"step", {2.3, 0.4}}}}}));
    // A half turn swaps left and right: a part 2 to the left of its prefab's middle comes to stand
    // 2 to the right, at 105.1.
    cases.push_back(
        beyondTheGround(prefab + " upside down", {{"prefab", prefab}, {"position", {103.1, 0}}, {"rotation", 180}}));
  }
  return cases;
}

class EditedWorldEnd : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditedWorldEnd, IsWhereItsFarthestBuiltObjectStands) {
  eng::log::setQuiet(true);
  TempDir dir;
  const std::string path = dir.file("world.json");
  json w = smallWorld();
  GetParam().edit(w);
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the load reads it.
  std::ofstream(path) << w.dump(2);
  if (!GetParam().stretch.is_null()) {
    // The name has to match the world's "include" entry, and the file lies beside world.json.
    std::ofstream(dir.file("tramo.json")) << GetParam().stretch.dump(2);
  }
  const Built whole(path, GetParam().camera);
  ASSERT_TRUE(whole.result.ok()) << whole.result.error;
  EXPECT_EQ(whole.result.farthestX, farthestBuilt(*whole.result.root));
  // Checked against the whole build's figure, since this tree may lack what its hidden blocks will
  // hold.
  const Built game(path, GetParam().camera, WorldBuild::HiddenWhenShown);
  EXPECT_EQ(game.result.farthestX, whole.result.farthestX);
}

INSTANTIATE_TEST_SUITE_P(WorldEnd, EditedWorldEnd, ::testing::ValuesIn(editedWorlds()),
                         [](const ::testing::TestParamInfo<EditCase>& param) {
                           std::string name;
                           for (char c : param.param.what) {
                             // gtest takes only letters, digits and underscores in a name: "a
                             // zone" becomes "a_zone". The cast is needed because isalnum is
                             // undefined for a negative char.
                             name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                           }
                           return name;
                         });

} // namespace
} // namespace game::scenes_test
