/*
 * Polls two components of its own object each frame and enables the animator once the circle is
 * off.
 */
#include "game/scenes/RecogidaAlApagarse.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace game {

void RecogidaAlApagarse::onFrame(float /*dt*/) {
  // Retried until both are found, so the order of adding components doesn't matter.
  if (circle_ == nullptr || anim_ == nullptr) {
    circle_ = gameObject().getComponent<eng::CircleCollider2D>();
    anim_ = gameObject().getComponent<eng::Animator>();
  }
  if (circle_ != nullptr && !circle_->enabled() && anim_ != nullptr && !anim_->enabled()) {
    anim_->setEnabled(true);
  }
}

} // namespace game
