/*
 * Three independent behaviours for objects of the world: one keeps a strip level with the camera,
 * one fills in a missing reference when it starts, and one watches a collider to start an
 * animation.
 */
#include "game/scenes/WorldBehaviours.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/chicken/CtrlBarril.h"
#include "game/chicken/CtrlChicken.h"

namespace game {

// The strip is far wider than the view, so a step's lag behind the camera never shows.
void TormentaSigueCamara::onFixedStep(float /*dt*/) {
  const auto* render = engine().findService<eng::RenderSystem>();
  const eng::Camera* camera = render != nullptr ? render->mainCamera() : nullptr;
  if (camera == nullptr) {
    return;
  }
  const eng::Vec2 at = transform().position();
  transform().setPosition({camera->transform().position().x, at.y});
}

void BarrilBuscaGallina::onStart() {
  // A button that is already set is kept. The search runs only here, so without a chicken by now
  // the field stays null.
  if (barril == nullptr || barril->buttonAlas != nullptr) {
    return;
  }
  if (eng::GameObject* chicken = engine().findWithTag("Chicken")) {
    if (const auto* ctrl = chicken->getComponent<CtrlChicken>()) {
      barril->buttonAlas = ctrl->buttonAlas;
    }
  }
}

void RecogidaAlApagarse::onFrame(float /*dt*/) {
  const auto* circle = gameObject().getComponent<eng::CircleCollider2D>();
  auto* anim = gameObject().getComponent<eng::Animator>();
  // Once the animator is on this no longer holds, so the switch is not repeated on later frames.
  // The animator has to begin disabled for the animation to wait for the pick-up.
  if (circle != nullptr && !circle->enabled() && anim != nullptr && !anim->enabled()) {
    anim->setEnabled(true);
  }
}

} // namespace game
