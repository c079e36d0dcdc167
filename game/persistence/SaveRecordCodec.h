#pragma once

#include <array>
#include <cmath>
#include <cstddef>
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

  // Members go straight from the stream into the record, with no copy of the object between.
  [[nodiscard]] static RecordDecodeResult<Record> decode(std::span<const std::uint8_t> bytes) {
    Receiver receiver;
    if (auto error = NrbfReader::readRoot(bytes, receiver)) {
      return {std::nullopt, std::move(*error)};
    }
    return receiver.result();
  }

  [[nodiscard]] static RecordDecodeResult<Record> fromObject(const NrbfObject& object) {
    Receiver receiver;
    receiver.rootClass(object.objectId, object.className, object.libraryName);
    for (const NrbfMember& m : object.members) {
      receiver.rootMember(m.name, m.value);
    }
    return receiver.result();
  }

private:
  // Fills a record from the root's members as the reader meets them. What is wrong is told as
  // a check of the members in the record's order would tell it: a class of another name
  // first, then the first member (in the record's order) missing or of the wrong type.
  class Receiver final : public NrbfRootReceiver {
  public:
    void rootClass(std::int32_t /*objectId*/, std::string_view className, std::string_view /*libraryName*/) override {
      if (className != Layout::className) {
        classProblem_ =
            "the record is a '" + std::string(className) + "', not a '" + std::string(Layout::className) + "'";
      }
    }

    void rootMember(std::string_view name, const NrbfValue& value) override {
      const std::size_t i = fieldIndex(name);
      if (i == Layout::fields.size() || found_[i]) {
        return; // a member the record does not have, or one given again: the first counts
      }
      found_[i] = true;
      std::string problem =
          std::visit([&](auto member) { return assign(record_.*member, value); }, Layout::fields[i].member);
      if (!problem.empty() && i < firstProblem_) {
        firstProblem_ = i;
        problem_ = "member '" + std::string(Layout::fields[i].name) + "' " + problem;
      }
    }

    [[nodiscard]] RecordDecodeResult<Record> result() {
      if (!classProblem_.empty()) {
        return {std::nullopt, std::move(classProblem_)};
      }
      for (std::size_t i = 0; i < Layout::fields.size(); ++i) {
        if (!found_[i]) {
          return {std::nullopt, "member '" + std::string(Layout::fields[i].name) + "' is missing"};
        }
        if (i == firstProblem_) {
          return {std::nullopt, std::move(problem_)};
        }
      }
      return {record_, {}};
    }

  private:
    // Our own files list the members in the record's order, so the next field is tried first.
    std::size_t fieldIndex(std::string_view name) {
      if (next_ < Layout::fields.size() && Layout::fields[next_].name == name) {
        return next_++;
      }
      for (std::size_t i = 0; i < Layout::fields.size(); ++i) {
        if (Layout::fields[i].name == name) {
          next_ = i + 1;
          return i;
        }
      }
      return Layout::fields.size();
    }

    Record record_{};
    std::array<bool, Layout::fields.size()> found_{};
    std::size_t next_ = 0;
    std::size_t firstProblem_ = Layout::fields.size();
    std::string problem_;
    std::string classProblem_;
  };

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
