#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

// The barrel of a cannon: its aim limits, its power range and its shot. The firing
// animation calls disparaCannon at the moment of the shot; the game controller, which
// listens for "cannonDisparado", then launches the chicken.
class CtrlCannon : public eng::Behaviour {
public:
  eng::GameObject* firePosition = nullptr; // the muzzle; its right is the shot's direction
  // Aim limits, as the z component of the barrel's local rotation quaternion, sin(angle / 2):
  // 0.2 is about 23 degrees up, -0.07 about 8 degrees down.
  float maximaRotacion = 0.2f;
  float minimaRotacion = -0.07f;
  float minPower = 7.f;
  float maxPower = 70.f;
  eng::ClipRef cannonSfx;

  void disparaCannon();
};

} // namespace game
