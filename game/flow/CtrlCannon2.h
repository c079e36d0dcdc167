#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

// A second kind of firing barrel with the same fields and shot as CtrlCannon. The game
// controller never mounts it: it serves cannons that only fire for show.
class CtrlCannon2 : public eng::Behaviour {
public:
  eng::GameObject* firePosition = nullptr;
  float maximaRotacion = 0.f;
  float minimaRotacion = -4.f;
  float minPower = 7.f;
  float maxPower = 70.f;
  eng::ClipRef cannonSfx;

  void disparaCannon();
};

} // namespace game
