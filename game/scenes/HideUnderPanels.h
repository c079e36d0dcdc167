#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

// Keeps a readout of the game (the distance, the power bar) out of the way while a panel
// covers the game, the main menu above all: the widgets of its object and below it are hidden
// (neither drawn nor tapped) while one of the panels is shown, and come back once none is.
class HideUnderPanels : public eng::Behaviour {
public:
  std::vector<eng::GameObject*> panels;

  void onLateFrame(float dt) override;

private:
  bool hidden_ = false;
};

} // namespace game
