#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Button;
} // namespace eng

namespace game {

class CtrlChicken;

// Weapon X's controls, held: the climb lifts the chicken while it is down and the flame burns
// while its button is down. They work only while the chicken shows the weapon's controls. On a
// desktop the up arrow and Space climb, and the right arrow and Enter fire.
class ArmaXControls : public eng::Behaviour {
public:
  CtrlChicken* chicken = nullptr;
  eng::Button* climb = nullptr;
  eng::Button* fire = nullptr;

  void onFrame(float dt) override;

private:
  bool climbing_ = false;
  bool firing_ = false;
};

} // namespace game
