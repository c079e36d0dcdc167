#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/persistence/NrbfObject.h"

namespace game {

struct NrbfReadResult {
  std::optional<NrbfObject> root; // set when the stream decoded
  std::string error;              // why it did not, with the byte offset
};

// Takes the root object of a stream as it is read, instead of a copy of it: its class first,
// then each member in stream order. The views and the value last only for the call, and what
// it was given counts only once the whole stream has decoded.
class NrbfRootReceiver {
public:
  virtual ~NrbfRootReceiver() = default;
  virtual void rootClass(std::int32_t objectId, std::string_view className, std::string_view libraryName) = 0;
  virtual void rootMember(std::string_view name, const NrbfValue& value) = 0;
};

// Decodes a whole stream and returns its root object. Any library name, any member order,
// typed and untyped class records and the records a writer may put around them are read;
// anything truncated, malformed or claiming more bytes than are left is refused. The stream
// is never trusted: no length field is used before it was checked against the bytes left.
class NrbfReader {
public:
  [[nodiscard]] static NrbfReadResult read(std::span<const std::uint8_t> bytes);
  // The same reading and the same checks, handing the root to `root` as it goes. Returns why
  // the stream did not decode; nothing when it did.
  [[nodiscard]] static std::optional<std::string> readRoot(std::span<const std::uint8_t> bytes, NrbfRootReceiver& root);
};

} // namespace game
