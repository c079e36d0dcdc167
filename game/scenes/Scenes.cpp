#include "game/scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
// Until the game's own controllers exist, the first scene waits a frame and moves on, and the
// game scene is an empty stage.
class FirstSceneLoader : public eng::Behaviour {
public:
  void onStart() override { startSequence(loadGame()); }

private:
  eng::Sequence loadGame() {
    co_await eng::nextFrame();
    engine().scenes().loadSceneAsync(kGameScene);
  }
};
}  // namespace

void registerScenes(eng::Engine& engine) {
  engine.scenes().registerScene(kFirstScene, [](eng::Engine& e) {
    e.createObject("MainScene").addComponent<FirstSceneLoader>();
  });
  engine.scenes().registerScene(kGameScene, [](eng::Engine& e) { e.createObject("Stage"); });
}

}  // namespace game
