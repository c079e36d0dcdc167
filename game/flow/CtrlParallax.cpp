#include "game/flow/CtrlParallax.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void CtrlParallax::onStart() {
  const eng::Vec2 p = transform().position();
  startPos = p.x;
  startPosY = p.y;
  // The width the layer's own sprite covers in the world: its size under the object's scale.
  if (const auto* sprite = gameObject().getComponent<eng::SpriteRenderer>()) {
    lenght = std::abs(sprite->size.x * transform().lossyScale().x);
  }
}

void CtrlParallax::onFrame(float /*dt*/) {
  if (cam == nullptr) {
    return;
  }
  const eng::Vec2 c = cam->transform().position();
  transform().setPosition({startPos + c.x * parallaxEffect, startPosY - c.y / 100.f});

  // Whole widths at once: after a jump of the camera the layer is at once where it belongs.
  const float t = c.x * (1.f - parallaxEffect);
  if (lenght > 0.f && std::abs(t - startPos) > lenght) {
    startPos += lenght * std::trunc((t - startPos) / lenght);
  }
}

} // namespace game
