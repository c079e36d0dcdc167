/*
 * Readies an engine for a run: folders and random seed first, then the settings and the services
 * they choose, then checks of the world and mission files, and last the opening scene. The order
 * matters, since the files are looked up through the platform's assets folder and the services are
 * chosen from the loaded settings. A broken file or an unknown scene prints its reason to stderr
 * and makes the result false.
 */
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/Runners.h"
#include "app/ServicesSetup.h"
#include "app/TestScenes.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/quests/MissionCatalogue.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/Showcase.h"
#include "game/scenes/WorldLoader.h"
#include "game/services/Advertising.h"
#include "game/services/HouseAdverts.h"
#include "game/services/Settings.h"

namespace app {

namespace {
// The advertising back end the settings name; `none` is the service's own default.
void chooseAdvertising(eng::Engine& engine, const game::Settings& settings) {
  // Any other name, a misspelt one included, leaves the back end as it was.
  if (settings.adsBackend == "house") {
    engine.service<game::Advertising>().setBackend(std::make_unique<game::HouseAdverts>(
        engine, game::HouseAdverts::Timing{.interstitialGapSeconds = settings.interstitialGapSeconds}));
  }
}
} // namespace

bool prepareEngine(eng::Engine& engine, const Options& options) {
  // A set variable keeps the built-in folder from being applied. This has to be settled before the
  // first assetPath() below.
  if (std::getenv("VORTELAN_ASSETS") == nullptr) {
    engine.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
  }
  if (!options.dataDir.empty()) {
    engine.platform().setDataDir(options.dataDir);
  }
  engine.random().setSeed(options.seed);
  const game::SettingsResult settings = game::loadSettings(engine.platform().assetPath("settings.json"));
  if (!settings.settings) {
    std::cerr << "vortelan: the settings file is broken: " << settings.error << '\n';
    return false;
  }
  engine.service<game::SettingsStore>().values = *settings.settings;
  chooseAdvertising(engine, *settings.settings);
  chooseServices(engine, *settings.settings);
  // An empty string means the file passed; a bad one stops the start here, before a scene is
  // loaded.
  if (const std::string worldError = game::checkWorldFile(engine.platform().assetPath("world/world.json"));
      !worldError.empty()) {
    std::cerr << "vortelan: the world file is broken: " << worldError << '\n';
    return false;
  }
  if (const std::string missionsError =
          game::checkMissionCatalogue(engine.platform().assetPath(std::string(game::MissionCatalogueStore::kFile)));
      !missionsError.empty()) {
    std::cerr << "vortelan: the mission catalogue is broken: " << missionsError << '\n';
    return false;
  }
  game::ShowcaseScript::flyAt = options.at;
  game::registerScenes(engine);
  registerTestScenes(engine);
  const std::string first = options.scene.empty() ? std::string(game::kFirstScene) : options.scene;
  // Scenes are asked for by name, so both registrations have to come first.
  if (!engine.scenes().loadScene(first)) {
    std::cerr << "vortelan: no scene called " << first << '\n';
    return false;
  }
  return true;
}

} // namespace app
