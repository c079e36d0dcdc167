#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace game {

// Record kinds of the .NET binary object-graph stream, by their type byte.
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member is typed in a class record.
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// A member value as the stream gives it. Primitives keep their declared type so that a
// reader can refuse a member of the right name but the wrong type.
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, String, Reference, Object, Array };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Null; // set when kind is Primitive
  // bool; signed integers and TimeSpan widened to int64; unsigned integers and DateTime to
  // uint64; float; double; text for String, Char and Decimal.
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string> data;
  std::int32_t objectId = 0; // the object referred to (Reference) or held inline (Object, Array)

  [[nodiscard]] static NrbfValue boolean(bool v) { return {Kind::Primitive, NrbfPrimitiveType::Boolean, v, 0}; }
  [[nodiscard]] static NrbfValue int32(std::int32_t v) {
    return {Kind::Primitive, NrbfPrimitiveType::Int32, std::int64_t{v}, 0};
  }
  [[nodiscard]] static NrbfValue single(float v) { return {Kind::Primitive, NrbfPrimitiveType::Single, v, 0}; }

  [[nodiscard]] bool is(NrbfPrimitiveType t) const { return kind == Kind::Primitive && primitive == t; }
};

} // namespace game
