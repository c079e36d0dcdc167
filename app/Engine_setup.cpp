#include <cstdlib>

#include "app/Runners.h"
#include "app/TestScenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/scenes/Scenes.h"

namespace app {

bool prepareEngine(eng::Engine& engine, const Options& options) {
  if (std::getenv("VORTELAN_ASSETS") == nullptr) {
    engine.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
  }
  if (!options.dataDir.empty()) {
    engine.platform().setDataDir(options.dataDir);
  }
  engine.random().setSeed(options.seed);
  game::registerScenes(engine);
  registerTestScenes(engine);
  const std::string first = options.scene.empty() ? std::string(game::kFirstScene) : options.scene;
  if (!engine.scenes().loadScene(first)) {
    eng::log::warning("Unknown scene: " + first);
    return false;
  }
  return true;
}

}  // namespace app
