#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace app {

// How the bot finds its way about the screen.
inline bool shown(const eng::GameObject* o) {
  return o != nullptr && o->activeInHierarchy();
}

// The object of that name in a subtree, itself included.
inline eng::GameObject* findInside(eng::GameObject& o, std::string_view name) {
  if (o.name() == name) {
    return &o;
  }
  for (eng::GameObject* c : o.children()) {
    if (eng::GameObject* found = findInside(*c, name)) {
      return found;
    }
  }
  return nullptr;
}

} // namespace app
