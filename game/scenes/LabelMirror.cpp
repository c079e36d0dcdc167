#include "game/scenes/LabelMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void LabelMirror::onLateFrame(float /*dt*/) {
  // Copied only when it changed: the label keeps its laid-out text until then.
  if (source != nullptr && text != nullptr && text->text != source->text) {
    text->text = source->text;
  }
}

eng::Text& mirrorLabel(eng::Engine& e, eng::GameObject& parent, const char* name, const eng::Text* source,
                       eng::UiRect rect, const kit::Style& style) {
  eng::Text& t = kit::label(e, parent, name, source != nullptr ? source->text : "", rect, style);
  auto& m = t.gameObject().addComponent<LabelMirror>();
  m.source = source;
  m.text = &t;
  return t;
}

} // namespace game
