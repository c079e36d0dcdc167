#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

#include "game/persistence/SaveField.h"

// Whether the record's int32 member has a range of values the game keeps it in.
template <class Record> bool hasRange(std::int32_t Record::*member) {
  for (const auto& range : game::SaveRecordRanges<Record>::ranges) {
    if (range.member == member) {
      return true;
    }
  }
  return false;
}

// A save record in which every member holds a value of its own, different from a new game's
// and fractional for floats, so a member copied into the wrong field or rounded shows. Half
// the integers are negative, except those the game keeps at zero or above.
template <class Record> Record distinctRecord() {
  Record r;
  std::int32_t n = 0;
  for (const auto& field : game::SaveRecordLayout<Record>::fields) {
    ++n;
    std::visit(
        [&](auto member) {
          using T = std::decay_t<decltype(r.*member)>;
          if constexpr (std::is_same_v<T, bool>) {
            r.*member = !(r.*member);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            const bool negative = n % 2 == 0 && !hasRange<Record>(member);
            r.*member = 1000 * n + 7 - (negative ? 2'000'000'000 : 0);
          } else {
            r.*member = 0.1f * static_cast<float>(n) + 123.456f;
          }
        },
        field.member);
  }
  return r;
}
