#include "game/scenes/ScrollingLayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void ScrollingLayer::onLateFrame(float /*dt*/) {
  if (camera == nullptr || spacing <= 0.f) {
    return;
  }
  const eng::Vec2 view = camera->viewSize();
  const eng::Vec2 centre = camera->transform().position();
  // The row moves with the camera by the parallax factor; the first tile is the one just off
  // the left edge of the view.
  const float shift = centre.x * parallax;
  const float left = centre.x - view.x * 0.5f - spacing;
  const auto first = static_cast<std::int64_t>(std::floor((left - shift) / spacing));
  const float y = baseY + centre.y * parallax;
  const auto& tiles = gameObject().children();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const std::int64_t place = first + static_cast<std::int64_t>(i);
    tiles[i]->transform().setLocalPosition({shift + static_cast<float>(place) * spacing, y});
    if (vary && first != first_) {
      vary(i, place);
    }
  }
  first_ = first;
}

} // namespace game
