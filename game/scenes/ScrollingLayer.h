#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

namespace eng {
class Camera;
class GameObject;
} // namespace eng

namespace game {

// A row of pictures repeated along x so that it always covers the camera's view, however far
// the chicken flies: the layer's children are the tiles, moved to where they are needed. The
// parallax factor gives depth: 0 stays in the world (the ground), 1 moves with the camera
// (the sun), the hills and clouds in between. The layer's own object stays at the origin, so
// that its tiles' places are world places.
class ScrollingLayer : public eng::Behaviour {
public:
  eng::Camera* camera = nullptr;
  float parallax = 0.f;
  float spacing = 1.f; // world units from one tile to the next
  float baseY = 0.f;   // the tiles' height when the camera is at y 0
  // Called when a tile takes a new place in the row, with the place's number: lets a layer
  // vary what a tile holds (a taller hill, a smaller cloud), the same way every time a place
  // comes back into view. The layer itself only moves the tiles.
  std::function<void(std::size_t tile, std::int64_t place)> vary;

  void onLateFrame(float dt) override;

private:
  std::int64_t first_ = INT64_MIN;
};

} // namespace game
