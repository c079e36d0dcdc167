#include "game/scenes/TormentaSigueCamara.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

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

} // namespace game
