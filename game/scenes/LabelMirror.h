#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Text;
}

namespace game {

// Shows what another label shows, after every frame. The results repeat the balances of the
// balance bar, which waits under their veil, and the chest panel repeats the player's level.
class LabelMirror : public eng::Behaviour {
public:
  const eng::Text* source = nullptr;
  eng::Text* text = nullptr;

  void onLateFrame(float dt) override;
};

} // namespace game
