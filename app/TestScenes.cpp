/*
 * Registers the widgets scene under its name, with its builder function.
 */
#include "app/TestScenes.h"

#include "app/WidgetsScene.h"
#include "engine/core/Engine.h"

namespace app {

void registerTestScenes(eng::Engine& engine) {
  engine.scenes().registerScene(kWidgetsScene, buildWidgetsScene);
}

} // namespace app
