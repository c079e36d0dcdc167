#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

// A coin of the world. The chicken's magnet circle pulls it in, faster on every step, until it
// meets the chicken, which counts and hides it; the coin then goes back to its place in its
// block, so that the reused coin block can show it again further on.
class CtrlCoin : public eng::Behaviour {
public:
  static constexpr float kAtractSpeedStart = 22.f;
  static constexpr float kAtractSpeedGain = 3.f; // added on every physics step

  bool atracted = false;
  eng::GameObject* puntoDeAtraccion = nullptr;
  float atractSpeed = kAtractSpeedStart; // world units per second
  eng::GameObject* myParent = nullptr;
  eng::Vec2 startPos{}; // local position in myParent

  void onEnable() override;
  void onDisable() override;
  void onFixedStep(float dt) override;
  void onTriggerBegin(eng::Collider2D& other) override;

private:
  void vuelveAlBloque();
  bool primeraVez_ = true;
};

} // namespace game
