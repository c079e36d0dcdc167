#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class GameCtrl;

// The line under the power bar that tells a new player what the next tap does: fix the angle,
// then fire. It pulses gently, and gives way to any panel and to the flight.
class AimHint : public eng::Behaviour {
public:
  GameCtrl* gameCtrl = nullptr;
  eng::Text* text = nullptr;
  std::vector<eng::GameObject*> hiddenWhile; // panels over the aim (the menu, the guides...)

  void onFrame(float dt) override;

private:
  float clock_ = 0.f;
};

} // namespace game
