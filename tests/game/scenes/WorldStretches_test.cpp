// The world in several files, one per themed stretch, and what the camera meets crossing from
// one stretch into the next.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlParallax.h"
#include "game/flow/CtrlTramos.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/TempDir.h"
#include "game/scenes/WorldLoader.h"

namespace game::scenes_test {
namespace {

// Loads a small world split over two files, a farm that includes a beach, and checks that they
// become one world. Each test writes both texts to a temporary folder and hands the first to
// loadWorld, together with a GameCtrl whose camera the fixture made. One test reads the objects
// that were built, another moves the camera over the border at x 100 and steps frames to watch
// layers, sun and sky change. The parameterised cases spoil one of the two texts in one place and
// expect a refusal that says where.
const char* const kFarm = R"({
  "format": 1,
  "stretch": {"name": "farm", "from": -100, "sky": [142, 202, 230]},
  "include": ["beach.json"],
  "parallax": [{"name": "Colinas", "sprite": "world/farm/hills_near", "size": [16, 4], "position": [0, 2],
                "effect": 0.35, "layer": "hills"}],
  "blocks": [{"name": "GranjaFin", "active": true,
              "objects": [{"prefab": "ground", "points": [[-20, 0], [101, 0]]}]}],
  "triggers": [{"kind": "fases", "name": "FaseGranja", "x": 50, "before": null, "after": "Playa0"}]
})";

// Its zone names a block of the farm, and the farm's zone names a block from here, so both can be
// resolved only once the two files are read. The broken cases cut and replace exact pieces of both
// texts, spacing included; reword either and those cases must follow.
const char* const kBeach = R"({
  "format": 1,
  "stretch": {"name": "beach", "from": 100, "sky": [150, 214, 240], "music": "music_beach", "sun": false},
  "parallax": [{"name": "Mar", "sprite": "world/beach/sea_far", "size": [16, 4], "position": [0, 2.9],
                "effect": 0.6, "layer": "farHills"}],
  "blocks": [{"name": "Playa0", "objects": [{"prefab": "ground", "sprite": "world/beach/ground",
                                            "points": [[99, 0], [300, 0]]}]}],
  "triggers": [{"kind": "fases", "name": "FasePlaya0", "x": 125, "before": "GranjaFin", "after": null}]
})";

// What the world should have built; its absence fails the test and stops it.
template <class T> T& must(T* p, const char* what) {
  if (p == nullptr) {
    ADD_FAILURE() << "missing " << what;
    // Ends the whole test process, not just this test: the tests after it do not run.
    std::abort();
  }
  return *p;
}

// Builds the few objects the loader and the stretches work on, before any world is read. The tests
// then call load() once and look at the result.
class WorldStretches : public ::testing::Test {
protected:
  WorldStretches() {
    eng::log::setQuiet(true);
    eng::log::clear();
    engine.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
    // A frame is 0.02 s at this rate, a small part of the second and a half the sky takes to turn,
    // so one frame after the crossing the change has barely begun.
    engine.time().targetFrameRate = 50;
    engine.build([&] {
      ctrl = &engine.createObject("GameCtrl").addComponent<GameCtrl>();
      camera = &engine.createObject("Main Camera").addComponent<eng::Camera>();
      // The controller is handed to loadWorld, and its camera is the one the tests move and whose
      // background they read.
      ctrl->myVirtualCam = camera;
      // Made as a child of the camera, outside the loaded world; the crossing test watches a
      // stretch's header switch it off.
      sun = &engine.createObject("Sol", &camera->gameObject());
    });
  }

  // Both files are written each time, even when the world includes another name, so a case about
  // an absent file still has beach.json lying beside it.
  WorldLoadResult load(const std::string& world, const std::string& beach = kBeach) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the loader opens it.
    std::ofstream(dir.file("world.json")) << world;
    std::ofstream(dir.file("beach.json")) << beach;
    return loadWorld(engine, *ctrl, dir.file("world.json"));
  }

  // Moving the camera changes nothing by itself; the stretches react when a frame is stepped
  // afterwards.
  void cameraTo(float x) { camera->gameObject().transform().setPosition({x, 0.f}); }

  eng::Engine engine;
  // These pointers own nothing; they refer to objects made in the engine above, which is declared
  // first and so destroyed last.
  GameCtrl* ctrl = nullptr;
  eng::Camera* camera = nullptr;
  eng::GameObject* sun = nullptr;
  TempDir dir;
};

TEST_F(WorldStretches, AnIncludedFileAddsItsBlocksZonesAndLayersToTheOneWorld) {
  const WorldLoadResult r = load(kFarm);
  ASSERT_TRUE(r.ok()) << r.error;
  const eng::GameObject& bloques = must(r.root->findChild("Bloques"), "the blocks");
  // The including file's block comes first and the included one's second, which the two lookups by
  // index below rely on.
  ASSERT_EQ(bloques.children().size(), 2u);
  const eng::GameObject& farmEnd = must(bloques.child(0), "the farm's block");
  const eng::GameObject& beachStart = must(bloques.child(1), "the beach's block");
  EXPECT_EQ(farmEnd.name(), "GranjaFin");
  EXPECT_EQ(beachStart.name(), "Playa0");

  // Zones reach across the files both ways.
  const eng::GameObject& zones = must(r.root->findChild("Disparadores"), "the zones");
  const auto& toBeach =
      must(must(zones.findChild("FaseGranja"), "the farm's zone").getComponent<CtrlFases>(), "CtrlFases");
  const auto& fromFarm =
      must(must(zones.findChild("FasePlaya0"), "the beach's zone").getComponent<CtrlFases>(), "CtrlFases");
  // Compared by address: the zone must hold the very block that was built, not merely one of the
  // same name.
  EXPECT_EQ(toBeach.bloquePosterior, &beachStart);
  EXPECT_EQ(fromFarm.bloqueAnterior, &farmEnd);

  // Each stretch's layers under a group of their own; a layer's x is counted from its stretch's
  // start, so that it meets the camera arriving there at its reference.
  const eng::GameObject& fondo = must(r.root->findChild("Fondo"), "the background");
  const auto& tramos = must(fondo.getComponent<CtrlTramos>(), "CtrlTramos");
  ASSERT_EQ(tramos.tramos.size(), 2u);
  EXPECT_EQ(tramos.tramos[1].name, "beach");
  EXPECT_FLOAT_EQ(tramos.tramos[1].from, 100.f);
  // The tune is loaded from the game's own assets, which is why the fixture sets their folder.
  EXPECT_NE(tramos.tramos[1].music, nullptr) << "the beach's tune";
  EXPECT_EQ(tramos.tramos[0].music, nullptr) << "none named: the music playing goes on";
  const eng::GameObject& sea =
      must(must(fondo.findChild("Fondo_beach"), "the beach's layers").findChild("Mar"), "the sea");
  // The file gives the sea an x of 0 and an effect of 0.6, and the beach starts at 100, so it is
  // built at 100 * 0.4 = 40.
  EXPECT_FLOAT_EQ(sea.transform().position().x, 100.f * (1.f - 0.6f));
  EXPECT_NE(must(fondo.findChild("Fondo_farm"), "the farm's layers").findChild("Colinas"), nullptr);
}

TEST_F(WorldStretches, CrossingIntoAStretchSwapsTheLayersAndTurnsTheSky) {
  const WorldLoadResult r = load(kFarm);
  ASSERT_TRUE(r.ok()) << r.error;
  // The camera has not been moved yet, and these frames let the stretch it stands in settle before
  // the first checks.
  engine.stepFrames(2);
  const eng::GameObject& fondo = must(r.root->findChild("Fondo"), "the background");
  const eng::GameObject& farm = must(fondo.findChild("Fondo_farm"), "the farm's layers");
  const eng::GameObject& beach = must(fondo.findChild("Fondo_beach"), "the beach's layers");
  const auto& tramos = must(fondo.getComponent<CtrlTramos>(), "CtrlTramos");
  EXPECT_TRUE(farm.activeSelf());
  EXPECT_FALSE(beach.activeSelf()) << "only the stretch in view shows";
  // The first sky is set at once; only a later crossing blends from one to the next.
  EXPECT_EQ(camera->background, (eng::Color{142, 202, 230, 255})) << "the scene opens on its sky";

  // 99 and 101 lie a metre either side of the border, so neither check depends on what happens at
  // exactly 100.
  cameraTo(99.f);
  engine.stepFrames(1);
  EXPECT_TRUE(farm.activeSelf()) << "still on the farm";
  EXPECT_TRUE(sun->activeSelf());

  cameraTo(101.f);
  engine.stepFrames(1);
  EXPECT_FALSE(farm.activeSelf());
  EXPECT_TRUE(beach.activeSelf());
  // An index into tramos, where the farm is 0 and the beach 1.
  EXPECT_EQ(tramos.actual(), 1);
  EXPECT_FALSE(sun->activeSelf()) << "the beach's header says its sky has no sun";
  // The sky turns over a second and a half, not at once.
  EXPECT_NE(camera->background, (eng::Color{150, 214, 240, 255}));
  // Green goes from 202 to 214, so partway through it must lie strictly between them; halfway
  // would be 208.
  engine.stepSeconds(0.75f);
  EXPECT_GT(camera->background.g, 202);
  EXPECT_LT(camera->background.g, 214);
  // With the frame and the 0.75 s before it this makes 1.77 s, past the second and a half, so the
  // colour must now match exactly.
  engine.stepSeconds(1.f);
  EXPECT_EQ(camera->background, (eng::Color{150, 214, 240, 255}));

  // Its layers start following the camera from where it came in.
  const eng::GameObject& sea = must(beach.findChild("Mar"), "the sea");
  EXPECT_NE(sea.getComponent<CtrlParallax>(), nullptr);
  // The sea was built at 40, and 0.6 of the camera's 101 adds 60.6, which gives 100.6 and fits the
  // tolerance of 1.
  EXPECT_NEAR(sea.transform().position().x, 101.f, 1.f);
}

// Each case carries both files in full, one of them spoilt; what only labels the failure output.
struct BrokenInclude {
  const char* what;
  std::string world;
  std::string beach;
  std::string message; // a part of the message
};

// Changes the first occurrence only, in a copy, so the shared texts stay whole. The piece must be
// present: if it is not found, std::string::replace throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Takes the engine, the folder and load() from the fixture and adds only the parameter, so the
// spoilt files go through the same loading as the good ones.
class BrokenIncludes : public WorldStretches, public ::testing::WithParamInterface<BrokenInclude> {};

TEST_P(BrokenIncludes, AreRefusedNamingTheFileAndTheEntry) {
  const BrokenInclude& c = GetParam();
  const WorldLoadResult r = load(c.world, c.beach);
  EXPECT_FALSE(r.ok()) << c.what;
  // Searches for a part of the message, so the wording around it may change without breaking the
  // case.
  EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": " << r.error;
}

// Errors inside the included file are expected to start with its name, those in the world file
// with the entry, such as include[1] for the second of two equal names. The case that starts the
// beach at -200 fails against the farm's -100, since stretches must run from left to right. No
// name generator is given, so the cases are numbered by position and one added in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    WorldStretches, BrokenIncludes,
    ::testing::Values(
        BrokenInclude{"a path out of the folder", replaced(kFarm, "\"beach.json\"", "\"../beach.json\""), kBeach,
                      "include[0]: \"../beach.json\" must be a plain .json file name"},
        BrokenInclude{"a path into a folder", replaced(kFarm, "\"beach.json\"", "\"sub/beach.json\""), kBeach,
                      "must be a plain .json file name"},
        BrokenInclude{"a file that is not there", replaced(kFarm, "\"beach.json\"", "\"snow.json\""), kBeach,
                      "include[0]: \"snow.json\" cannot be read"},
        BrokenInclude{"the same file twice", replaced(kFarm, "[\"beach.json\"]", "[\"beach.json\", \"beach.json\"]"),
                      kBeach, "include[1]: \"beach.json\" is included twice"},
        BrokenInclude{"a stretch file with the world's own entries", kFarm,
                      replaced(kBeach, "\"format\": 1,", "\"format\": 1, \"objects\": [],"),
                      "beach.json: objects: is not an entry"},
        BrokenInclude{
            "a stretch file without its header", kFarm,
            replaced(
                kBeach,
                R"("stretch": {"name": "beach", "from": 100, "sky": [150, 214, 240], "music": "music_beach", "sun": false},)",
                ""),
            "beach.json: stretch: is missing"},
        BrokenInclude{"a stretch that starts before the one it follows", kFarm,
                      replaced(kBeach, "\"from\": 100", "\"from\": -200"),
                      "beach.json: stretch.from: must lie to the right of the stretch before (\"farm\" from -100)"},
        BrokenInclude{"an include without the world's own header",
                      replaced(kFarm, R"("stretch": {"name": "farm", "from": -100, "sky": [142, 202, 230]},)", ""),
                      kBeach, "include: needs the world file's own \"stretch\" header"},
        BrokenInclude{"a block name taken in another file", kFarm,
                      replaced(kBeach, "\"name\": \"Playa0\"", "\"name\": \"GranjaFin\""),
                      "beach.json: blocks[0].name: another block is already called \"GranjaFin\""},
        BrokenInclude{"a broken sky", kFarm, replaced(kBeach, "[150, 214, 240]", "[150, 214]"),
                      "beach.json: stretch.sky: must be a colour"},
        BrokenInclude{"a stretch file that is not JSON", kFarm, "{\"format\": 1,", "beach.json: not valid JSON"}));

} // namespace
} // namespace game::scenes_test
