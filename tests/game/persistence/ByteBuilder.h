#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// Builds streams byte by byte, so that tests state the file layout themselves instead of
// trusting the encoder they check.
struct ByteBuilder {
  std::vector<std::uint8_t> bytes;

  ByteBuilder& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ByteBuilder& raw(std::initializer_list<std::uint8_t> v) {
    bytes.insert(bytes.end(), v);
    return *this;
  }
  ByteBuilder& le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) {
      u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return *this;
  }
  ByteBuilder& i32(std::int32_t v) { return le(static_cast<std::uint32_t>(v), 4); }
  ByteBuilder& f32(float v) { return le(std::bit_cast<std::uint32_t>(v), 4); }
  // Length-prefixed string; the tests' strings are shorter than 128 bytes unless they say
  // otherwise, so one length byte.
  ByteBuilder& str(std::string_view s) {
    u8(static_cast<std::uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  ByteBuilder& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
  ByteBuilder& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
  ByteBuilder& end() { return u8(11); }
};
