/*
 * Starts a sequence that yields through a zero-second wait, then requests the asynchronous load.
 */
#include "game/flow/CtrlMainScene.h"

#include "engine/core/Engine.h"
#include "game/scenes/Scenes.h"

namespace game {

void CtrlMainScene::onStart() {
  startSequence(cargaEscena());
}

eng::Sequence CtrlMainScene::cargaEscena() {
  co_await eng::wait(0.f);
  engine().scenes().loadSceneAsync(kGameScene);
}

} // namespace game
