#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

// A trigger zone between two stretches of the world: when the chicken crosses it, the block
// behind goes off and the block ahead comes on. It fires once per scene load.
class CtrlFases : public eng::Behaviour {
public:
  eng::GameObject* bloqueAnterior = nullptr;  // switched off
  eng::GameObject* bloquePosterior = nullptr; // switched on, one frame later

  void onTriggerBegin(eng::Collider2D& other) override;

private:
  eng::Sequence activaPosterior();
};

} // namespace game
