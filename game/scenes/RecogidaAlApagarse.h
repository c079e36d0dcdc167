#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// A pick-up whose row only switches its circle off (the van's and the plane's tokens) plays
// its pick-up animation when it sees the circle go off.
class RecogidaAlApagarse : public eng::Behaviour {
public:
  void onFrame(float dt) override;
};

} // namespace game
