#include "game/scenes/CameraRig.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/flow/GameCtrl.h"

namespace game {

void CameraRig::onFrame(float /*dt*/) {
  if (gameCtrl != nullptr && gameCtrl->gameEnded) {
    transform().setPosition(home);
    if (camera != nullptr) {
      camera->orthographicSize = gameCtrl->startingSize;
      if (!home_) {
        camera->snapToTarget(); // a cut, not a flight back over the world
      }
    }
    home_ = true;
    return;
  }
  // Before the camera's own late step, so that it follows where the chicken is this frame.
  if (target != nullptr) {
    const eng::Vec2 p = target->transform().position();
    transform().setPosition({p.x, std::max(p.y - drop, lowest)});
  }
}

} // namespace game
