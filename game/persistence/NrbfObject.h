#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/NrbfValue.h"

namespace game {

struct NrbfMember {
  std::string name;
  NrbfValue value;
};

// One class instance of a stream: its type, the library it belongs to and its members in
// stream order.
struct NrbfObject {
  std::int32_t objectId = 1;
  std::string className;
  std::string libraryName; // empty for system classes
  std::vector<NrbfMember> members;

  [[nodiscard]] const NrbfValue* find(std::string_view name) const {
    auto it = std::find_if(members.begin(), members.end(), [name](const NrbfMember& m) { return m.name == name; });
    return it == members.end() ? nullptr : &it->value;
  }
};

} // namespace game
