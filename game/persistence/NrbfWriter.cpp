/*
 * Turns one object into a complete byte stream, appended front to back to a single vector. The
 * static write() makes a writer over its local buffer and emits the records in a fixed order,
 * since nothing is patched afterwards. Multi-byte numbers go through littleEndian(), and member
 * values through primitive(), which picks the width from the declared type. Names, types and
 * values are written in separate passes over the same member list, so position alone ties them
 * together.
 */
#include "game/persistence/NrbfWriter.h"

#include <bit>
#include <cassert>

namespace game {

std::vector<std::uint8_t> NrbfWriter::write(const NrbfObject& object) {
  std::vector<std::uint8_t> bytes;
  NrbfWriter w(bytes);

  w.byte(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
  w.int32(kRootId);
  w.int32(-1); // header id: no remoting headers
  w.int32(1);  // major version
  w.int32(0);  // minor version

  w.byte(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
  w.int32(kLibraryId);
  w.string(object.libraryName);

  w.byte(static_cast<std::uint8_t>(NrbfRecordType::ClassWithMembersAndTypes));
  // The same id as in the header, which is how a reader finds the root among the records.
  w.int32(kRootId);
  w.string(object.className);
  w.int32(static_cast<std::int32_t>(object.members.size()));
  for (const NrbfMember& m : object.members) {
    w.string(m.name);
  }
  // One kind byte per member comes first, then one primitive type byte per member; interleaving
  // the two would shift everything after them.
  for (const NrbfMember& m : object.members) {
    assert(m.value.kind == NrbfValue::Kind::Primitive);
    (void)m;
    w.byte(static_cast<std::uint8_t>(NrbfBinaryType::Primitive));
  }
  for (const NrbfMember& m : object.members) {
    w.byte(static_cast<std::uint8_t>(m.value.primitive));
  }
  // Must match the id given to the library record above, which has to come before this reference.
  w.int32(kLibraryId);

  for (const NrbfMember& m : object.members) {
    w.primitive(m.value);
  }
  w.byte(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
  return bytes;
}

void NrbfWriter::int32(std::int32_t v) {
  littleEndian(static_cast<std::uint32_t>(v), 4);
}

void NrbfWriter::littleEndian(std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    // Lowest byte first: 300 in 4 bytes gives 2C 01 00 00. Higher bytes are dropped, so a
    // sign-extended -2 written as 1 byte is FE.
    byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
}

// Length-prefixed: the byte count in 7-bit groups, low group first, high bit = more follow.
void NrbfWriter::string(std::string_view s) {
  // A length of 300 gives AC 02: the low seven bits (2C) with the high bit set, then 300 >> 7 = 2.
  // An empty string is a single 0.
  auto n = static_cast<std::uint32_t>(s.size());
  while (n >= 0x80) {
    byte(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  byte(static_cast<std::uint8_t>(n));
  out_.insert(out_.end(), s.begin(), s.end());
}

void NrbfWriter::primitive(const NrbfValue& v) {
  using T = NrbfPrimitiveType;
  // Each case must ask for the alternative NrbfValue keeps for that type; std::get throws on a
  // mismatch.
  switch (v.primitive) {
  case T::Boolean:
    byte(std::get<bool>(v.data) ? 1 : 0);
    return;
  case T::Byte:
    byte(static_cast<std::uint8_t>(std::get<std::uint64_t>(v.data)));
    return;
  case T::SByte:
    littleEndian(static_cast<std::uint64_t>(std::get<std::int64_t>(v.data)), 1);
    return;
  case T::Int16:
    littleEndian(static_cast<std::uint64_t>(std::get<std::int64_t>(v.data)), 2);
    return;
  case T::Int32:
    littleEndian(static_cast<std::uint64_t>(std::get<std::int64_t>(v.data)), 4);
    return;
  case T::Int64:
  case T::TimeSpan:
    littleEndian(static_cast<std::uint64_t>(std::get<std::int64_t>(v.data)), 8);
    return;
  case T::UInt16:
    littleEndian(std::get<std::uint64_t>(v.data), 2);
    return;
  case T::UInt32:
    littleEndian(std::get<std::uint64_t>(v.data), 4);
    return;
  case T::UInt64:
  case T::DateTime:
    littleEndian(std::get<std::uint64_t>(v.data), 8);
    return;
  case T::Single:
    // The bit pattern is written, not a converted number, so the value survives exactly.
    littleEndian(std::bit_cast<std::uint32_t>(std::get<float>(v.data)), 4);
    return;
  case T::Double:
    littleEndian(std::bit_cast<std::uint64_t>(std::get<double>(v.data)), 8);
    return;
  case T::Char:
  case T::Decimal: {
    // Decimal text carries a length prefix; Char is its bare bytes.
    const auto& text = std::get<std::string>(v.data);
    if (v.primitive == T::Decimal) {
      string(text);
    } else {
      out_.insert(out_.end(), text.begin(), text.end());
    }
    return;
  }
  case T::Null:
  case T::String:
    break;
  }
  assert(false && "not a primitive member type");
}

} // namespace game
