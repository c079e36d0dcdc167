#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Collider2D;
class GameObject;
class Transform;
} // namespace eng

namespace game {

class GameCtrl;

// A cloud of the sky layer: it drifts left as fast as the game controller says (faster as the
// chicken flies faster), sinks a little as the camera rises, and starts again from `origen`
// when it reaches the wrap marker tagged "DesNube", which follows the camera's height with it.
class CtrlNubes : public eng::Behaviour {
public:
  static constexpr float kCameraFollow = 100.f; // the layer sinks by 1/100 of the camera's rise

  float speed = 0.f; // drift per physics step
  eng::Transform* origen = nullptr;
  eng::GameObject* cam = nullptr;
  float startPosY = 0.f;
  float startPosDesY = 0.f;
  GameCtrl* gameCtrl = nullptr; // found at creation
  eng::GameObject* destinoNubes = nullptr;

  void onCreate() override;
  void onEnable() override;
  void onFixedStep(float dt) override;
  void onTriggerBegin(eng::Collider2D& other) override;

private:
  bool primeraVez_ = true;
};

} // namespace game
