#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// Small helpers for the references a controller gets from the scene. A reference the scene
// left empty is skipped: a panel that a smaller scene (or a test) does without must not stop
// the rest of an operation.
inline void setShown(eng::GameObject* object, bool shown) {
  if (object != nullptr) {
    object->setActive(shown);
  }
}

inline void setChildShown(eng::GameObject* object, std::size_t index, bool shown) {
  if (object != nullptr) {
    setShown(object->child(index), shown);
  }
}

inline void setText(eng::Text* label, std::string text) {
  if (label != nullptr) {
    label->text = std::move(text);
  }
}

} // namespace game
