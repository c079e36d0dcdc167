/*
 * Ties each scene's name to the function that builds it, so that the engine can find scenes by
 * name.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/Showcase.h"

namespace game {

void registerScenes(eng::Engine& engine) {
  engine.scenes().registerScene(kFirstScene, buildMainScene);
  engine.scenes().registerScene(kGameScene, buildGameScene);
  registerShowcases(engine);
}

} // namespace game
