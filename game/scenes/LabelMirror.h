#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"
#include "game/scenes/UiKit.h"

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

// A label that shows what `source` shows (empty while there is none), built in `rect`.
eng::Text& mirrorLabel(eng::Engine& e, eng::GameObject& parent, const char* name, const eng::Text* source,
                       eng::UiRect rect, const kit::Style& style);

} // namespace game
