#include "game/scenes/CameraRig.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void CameraRig::onFrame(float /*dt*/) {
  // Before the camera's own late step, so that it follows where the chicken is this frame.
  if (target != nullptr) {
    const eng::Vec2 p = target->transform().position();
    transform().setPosition({p.x, std::max(p.y - drop, lowest)});
  }
}

} // namespace game
