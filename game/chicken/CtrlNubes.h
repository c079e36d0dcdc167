#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Transform;
} // namespace eng

namespace game {

class GameCtrl;

// A cloud of the sky layer: it drifts left as fast as the game controller says (faster as the
// chicken flies faster), sinks a little as the camera rises, and starts again from `origen`
// when it reaches the wrap marker tagged "DesNube", which follows the camera's height with it.
// It meets the marker when their boxes (their box colliders' shapes) overlap, compared on every
// step: the world's clouds and marker keep their colliders out of the physics world, where a
// sensor moved on every step would be put back into Box2D's tree and searched for contacts each
// time. A marker whose collider does take part is met through the trigger too.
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
  [[nodiscard]] bool meetsTheMarker() const;
  void vuelveAlOrigen();

  bool primeraVez_ = true;
  // The two boxes, looked up once they are there (a step compares them).
  mutable const eng::BoxCollider2D* myBox_ = nullptr;
  mutable const eng::BoxCollider2D* markerBox_ = nullptr;
  mutable const eng::GameObject* markerOfBox_ = nullptr;
};

} // namespace game
