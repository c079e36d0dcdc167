#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ByteBuilder.h"

// One member of a save record as the tests spell it out: name, primitive type byte, value.
struct HandMember {
  static constexpr std::uint8_t kBool = 1;
  static constexpr std::uint8_t kInt32 = 8;
  static constexpr std::uint8_t kSingle = 11;

  const char* name;
  std::uint8_t type;
  double value;
};

inline ByteBuilder& handValue(ByteBuilder& b, const HandMember& m) {
  if (m.type == HandMember::kBool) {
    return b.u8(m.value != 0 ? 1 : 0);
  }
  if (m.type == HandMember::kInt32) {
    return b.i32(static_cast<std::int32_t>(m.value));
  }
  return b.f32(static_cast<float>(m.value));
}

// A whole save stream as any writer of the format lays it out: header, library, one class
// with members and types, the values, the end.
inline std::vector<std::uint8_t> handStream(std::string_view className, const std::vector<HandMember>& members,
                                            std::string_view library, std::int32_t libraryId = 2) {
  ByteBuilder b;
  b.header().library(libraryId, library);
  b.u8(5).i32(1).str(className).i32(static_cast<std::int32_t>(members.size()));
  for (const HandMember& m : members) {
    b.str(m.name);
  }
  for (std::size_t i = 0; i < members.size(); ++i) {
    b.u8(0);
  }
  for (const HandMember& m : members) {
    b.u8(m.type);
  }
  b.i32(libraryId);
  for (const HandMember& m : members) {
    handValue(b, m);
  }
  return b.end().bytes;
}
