#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
} // namespace eng

namespace game {

// A background layer that follows part of the camera's movement, which gives it depth, and
// jumps one sprite width ahead or back so that a repeated sprite never runs out.
class CtrlParallax : public eng::Behaviour {
public:
  float lenght = 0.f;    // the sprite's width in world units, taken at start
  float startPos = 0.f;  // the layer's reference x
  float startPosY = 0.f; // the layer's y at start
  eng::GameObject* cam = nullptr;
  float parallaxEffect = 0.f; // 0 = fixed in the world, 1 = fixed to the camera

  void onStart() override;
  void onFrame(float dt) override;
};

} // namespace game
