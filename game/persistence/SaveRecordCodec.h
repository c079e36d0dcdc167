#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/persistence/NrbfReader.h"
#include "game/persistence/NrbfWriter.h"
#include "game/persistence/SaveField.h"

namespace game {

// The library our save files name. Readers take any name, so this only labels our files.
inline constexpr std::string_view kSaveLibraryName = "Vortelan";

template <class Record> struct RecordDecodeResult {
  std::optional<Record> record;
  std::string error;
};

[[nodiscard]] inline std::string_view nrbfTypeName(const NrbfValue& v) {
  using K = NrbfValue::Kind;
  using T = NrbfPrimitiveType;
  switch (v.kind) {
  case K::Null:
    return "null";
  case K::String:
    return "a string";
  case K::Reference:
    return "a reference";
  case K::Object:
    return "an object";
  case K::Array:
    return "an array";
  case K::Primitive:
    break;
  }
  switch (v.primitive) {
  case T::Boolean:
    return "Boolean";
  case T::Byte:
    return "Byte";
  case T::Char:
    return "Char";
  case T::Decimal:
    return "Decimal";
  case T::Double:
    return "Double";
  case T::Int16:
    return "Int16";
  case T::Int32:
    return "Int32";
  case T::Int64:
    return "Int64";
  case T::SByte:
    return "SByte";
  case T::Single:
    return "Single";
  case T::TimeSpan:
    return "TimeSpan";
  case T::DateTime:
    return "DateTime";
  case T::UInt16:
    return "UInt16";
  case T::UInt32:
    return "UInt32";
  case T::UInt64:
    return "UInt64";
  case T::Null:
  case T::String:
    break;
  }
  return "an unknown type";
}

// Turns a save record into its stream and back. Members are taken by name, so their order
// in the stream does not matter; a missing member or one of another type refuses the whole
// record, which is only handed out once every member has been read.
template <class Record> class SaveRecordCodec {
  using Layout = SaveRecordLayout<Record>;

public:
  [[nodiscard]] static NrbfObject toObject(const Record& record, std::string_view libraryName = kSaveLibraryName) {
    NrbfObject object;
    object.className = std::string(Layout::className);
    object.libraryName = std::string(libraryName);
    object.members.reserve(Layout::fields.size());
    for (const auto& field : Layout::fields) {
      std::visit(
          [&](auto member) {
            object.members.push_back({std::string(field.name), valueOf(record.*member)});
          },
          field.member);
    }
    return object;
  }

  [[nodiscard]] static std::vector<std::uint8_t> encode(const Record& record) {
    return NrbfWriter::write(toObject(record));
  }

  [[nodiscard]] static RecordDecodeResult<Record> decode(std::span<const std::uint8_t> bytes) {
    NrbfReadResult read = NrbfReader::read(bytes);
    if (!read.root) {
      return {std::nullopt, read.error};
    }
    return fromObject(*read.root);
  }

  [[nodiscard]] static RecordDecodeResult<Record> fromObject(const NrbfObject& object) {
    if (object.className != Layout::className) {
      return {std::nullopt,
              "the record is a '" + object.className + "', not a '" + std::string(Layout::className) + "'"};
    }
    Record record;
    for (const auto& field : Layout::fields) {
      const NrbfValue* value = object.find(field.name);
      if (value == nullptr) {
        return {std::nullopt, "member '" + std::string(field.name) + "' is missing"};
      }
      std::string problem = std::visit([&](auto member) { return assign(record.*member, *value); }, field.member);
      if (!problem.empty()) {
        return {std::nullopt, "member '" + std::string(field.name) + "' " + problem};
      }
    }
    return {record, {}};
  }

private:
  static NrbfValue valueOf(bool v) { return NrbfValue::boolean(v); }
  static NrbfValue valueOf(std::int32_t v) { return NrbfValue::int32(v); }
  static NrbfValue valueOf(float v) { return NrbfValue::single(v); }

  // Each takes the value into `out` and returns nothing, or says what is wrong with it.
  static std::string assign(bool& out, const NrbfValue& v) {
    if (!v.is(NrbfPrimitiveType::Boolean)) {
      return wrongType(v, "Boolean");
    }
    out = std::get<bool>(v.data);
    return {};
  }
  static std::string assign(std::int32_t& out, const NrbfValue& v) {
    if (!v.is(NrbfPrimitiveType::Int32)) {
      return wrongType(v, "Int32");
    }
    out = static_cast<std::int32_t>(std::get<std::int64_t>(v.data));
    return {};
  }
  // No value of the game is infinite or not a number: such a value could only stay for ever
  // (a best flight of NaN is never beaten), so it is refused like any other damage.
  static std::string assign(float& out, const NrbfValue& v) {
    if (!v.is(NrbfPrimitiveType::Single)) {
      return wrongType(v, "Single");
    }
    const float f = std::get<float>(v.data);
    if (!std::isfinite(f)) {
      return std::string("is ") + (std::isnan(f) ? "not a number" : "infinite") + ", not a finite Single";
    }
    out = f;
    return {};
  }

  static std::string wrongType(const NrbfValue& v, std::string_view expected) {
    return "is " + std::string(nrbfTypeName(v)) + ", not " + std::string(expected);
  }
};

} // namespace game
