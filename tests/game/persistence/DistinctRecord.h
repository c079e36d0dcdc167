#pragma once

#include <cstdint>
#include <type_traits>
#include <variant>

#include "game/persistence/SaveField.h"

// A save record in which every member holds a value of its own, different from a new game's
// and fractional for floats, so a member copied into the wrong field or rounded shows.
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
            r.*member = 1000 * n + 7 - (n % 2 == 0 ? 2'000'000'000 : 0);
          } else {
            r.*member = 0.1f * static_cast<float>(n) + 123.456f;
          }
        },
        field.member);
  }
  return r;
}
