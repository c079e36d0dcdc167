/*
 * Calls the pose function late in each frame, once both it and the animator are set.
 */
#include "game/scenes/AnimatorView.h"

#include "engine/anim/Animator.h"

namespace game {

void AnimatorView::onLateFrame(float dt) {
  if (animator != nullptr && pose) {
    pose(*animator, dt);
  }
}

} // namespace game
