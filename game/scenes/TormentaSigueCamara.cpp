#include "game/scenes/TormentaSigueCamara.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace game {

// The strip is far wider than the view, so it is moved only once the camera has gone a quarter
// of its width from its middle: a static body moved on every step would be put back into Box2D's
// tree and searched for contacts each time. Its lag behind the camera never shows.
void TormentaSigueCamara::onFixedStep(float /*dt*/) {
  const auto* render = engine().findService<eng::RenderSystem>();
  const eng::Camera* camera = render != nullptr ? render->mainCamera() : nullptr;
  if (camera == nullptr) {
    return;
  }
  const eng::Vec2 at = transform().position();
  const float cameraX = camera->transform().position().x;
  if (std::abs(cameraX - at.x) > slack()) {
    transform().setPosition({cameraX, at.y});
  }
}

float TormentaSigueCamara::slack() const {
  const auto* box = gameObject().getComponent<eng::BoxCollider2D>();
  return box != nullptr ? std::abs(box->size().x * transform().lossyScale().x) / 4.f : 0.f;
}

} // namespace game
