#include "game/scenes/LabelMirror.h"

#include "engine/ui/Text.h"

namespace game {

void LabelMirror::onLateFrame(float /*dt*/) {
  // Copied only when it changed: the label keeps its laid-out text until then.
  if (source != nullptr && text != nullptr && text->text != source->text) {
    text->text = source->text;
  }
}

} // namespace game
