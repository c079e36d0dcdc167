#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

// What the camera follows: the chicken, but never lower than the height it waits at in the
// cannon. A chicken skimming the ground or sliding to a stop then keeps the ground at the
// bottom of the view, instead of the camera sinking after it behind the controls. High up,
// the rig rides `drop` below the chicken: the chicken flies in the upper part of the view,
// over the ground it is coming down to, which stays in sight for as long as can be.
class CameraRig : public eng::Behaviour {
public:
  eng::GameObject* target = nullptr;
  float lowest = 0.f;
  float drop = 0.f;

  void onFrame(float dt) override;
};

} // namespace game
