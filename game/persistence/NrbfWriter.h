#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/persistence/NrbfObject.h"

namespace game {

// Writes one object as a complete stream: header, library, class with members and types,
// the member values and the end marker. Every member must be a primitive, which is all a
// save record holds.
class NrbfWriter {
public:
  static constexpr std::int32_t kRootId = 1;
  static constexpr std::int32_t kLibraryId = 2;

  [[nodiscard]] static std::vector<std::uint8_t> write(const NrbfObject& object);

private:
  explicit NrbfWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void byte(std::uint8_t v) { out_.push_back(v); }
  void int32(std::int32_t v);
  void littleEndian(std::uint64_t v, int bytes);
  void string(std::string_view s);
  void primitive(const NrbfValue& v);

  std::vector<std::uint8_t>& out_;
};

} // namespace game
