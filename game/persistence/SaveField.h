#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace game {

// One member of a save record: its name in the file and where it lives in the struct.
template <class Record> struct SaveField {
  std::string_view name;
  std::variant<bool Record::*, std::int32_t Record::*, float Record::*> member;
};

// Specialised by each save record: `className` (the type name written in the file) and
// `fields` (its members in file order).
template <class Record> struct SaveRecordLayout;

} // namespace game
