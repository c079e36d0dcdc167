#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Button;
class GameObject;
} // namespace eng

namespace game {

class CtrlChicken;

// The vehicles' controls, held rather than tapped: the van's accelerator and the plane's climb
// act while their button (or key) stays down and stop when it is let go; the van's jump is a
// tap. They work only while the chicken shows that vehicle's controls. On a desktop the right
// arrow is the accelerator, and the up arrow and Space the van's jump and the plane's climb.
class VehicleControls : public eng::Behaviour {
public:
  CtrlChicken* chicken = nullptr;
  eng::Button* accelerator = nullptr; // in the van's controls
  eng::Button* jump = nullptr;        // in the van's controls
  eng::Button* climb = nullptr;       // in the plane's controls

  void onCreate() override;
  void onFrame(float dt) override;

private:
  bool accelerating_ = false;
  bool climbing_ = false;
};

} // namespace game
