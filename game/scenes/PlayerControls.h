#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

class CtrlChicken;
class GameCtrl;

// The player's taps and keys. A tap on no button fixes the angle, then the power, and once the
// flight's controls are up it flaps; the interface sends here every tap that meets no widget.
// On a desktop the left button is that tap, and so is Space, which the window turns into a tap
// where the mouse is; T is the turbo and Esc the pause.
class PlayerControls : public eng::Behaviour {
public:
  GameCtrl* gameCtrl = nullptr;
  CtrlChicken* chicken = nullptr;
  // Full-screen panels: a tap on one meets the panel, so while one is shown the keys, which
  // reach no widget, must do nothing either.
  std::vector<eng::GameObject*> modals;
  eng::GameObject* pausePanel = nullptr;

  void onCreate() override;
  void onFrame(float dt) override;

  // A tap on the world.
  void tap();

private:
  [[nodiscard]] bool modalShown() const;
};

} // namespace game
