#include "game/scenes/RecogidaAlApagarse.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace game {

void RecogidaAlApagarse::onFrame(float /*dt*/) {
  const auto* circle = gameObject().getComponent<eng::CircleCollider2D>();
  auto* anim = gameObject().getComponent<eng::Animator>();
  if (circle != nullptr && !circle->enabled() && anim != nullptr && !anim->enabled()) {
    anim->setEnabled(true);
  }
}

} // namespace game
