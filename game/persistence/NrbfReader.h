#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/persistence/NrbfObject.h"

namespace game {

struct NrbfReadResult {
  std::optional<NrbfObject> root; // set when the stream decoded
  std::string error;              // why it did not, with the byte offset
};

// Decodes a whole stream and returns its root object. Any library name, any member order,
// typed and untyped class records and the records a writer may put around them are read;
// anything truncated, malformed or claiming more bytes than are left is refused. The stream
// is never trusted: no length field is used before it was checked against the bytes left.
class NrbfReader {
public:
  [[nodiscard]] static NrbfReadResult read(std::span<const std::uint8_t> bytes);
};

} // namespace game
