#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace eng {
class Camera;
class GameObject;
} // namespace eng

namespace game {

class GameCtrl;

// What the camera follows: the chicken, but never lower than the height it waits at in the
// cannon. A chicken skimming the ground or sliding to a stop then keeps the ground at the
// bottom of the view, instead of the camera sinking after it behind the controls. High up,
// the rig rides `drop` below the chicken: the chicken flies in the upper part of the view,
// over the ground it is coming down to, which stays in sight for as long as can be.
// Once the flight has ended the camera goes back to the cannon, at its first zoom: the world
// where the chicken came down is being torn down, and the results and the menu are shown over
// the place where every game begins.
class CameraRig : public eng::Behaviour {
public:
  eng::GameObject* target = nullptr;
  float lowest = 0.f;
  float drop = 0.f;
  const GameCtrl* gameCtrl = nullptr;
  eng::Camera* camera = nullptr;
  eng::Vec2 home{};

  void onFrame(float dt) override;

private:
  bool home_ = false;
};

} // namespace game
