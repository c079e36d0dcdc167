#include "game/persistence/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace game {

namespace {

// Nesting deeper than this is refused rather than followed, so a hostile stream cannot run
// the decoder out of stack.
constexpr int kMaxDepth = 32;
constexpr std::int32_t kMaxRank = 32;
// Records that reuse a class (ClassWithId) cost a few bytes but walk all of its members, so a
// small stream could ask for billions of member values. Each byte of the stream pays for this
// many member values, plus a fixed allowance; a stream that asks for more is refused. Every
// writer of the format spends at least one byte on nearly every value, so no honest stream
// comes near it.
constexpr std::uint64_t kMembersPerByte = 16;
constexpr std::uint64_t kMembersAllowance = 4096;

struct DecodeError {
  std::string message;
};

struct MemberType {
  NrbfBinaryType binary = NrbfBinaryType::Primitive;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Null;
};

// What a class record declares, kept so that later records of the same class (ClassWithId)
// can reuse it. The texts are views into the stream, which outlives the parse.
struct ClassMeta {
  std::string_view className;
  std::string_view libraryName;
  std::vector<std::string_view> names;
  std::vector<MemberType> types; // empty when the record carries no member types
};

// The index of the first name equal to an earlier one (the one an incremental check would
// stop at), or names.size() when all differ.
std::size_t firstRepeatedBySorting(const std::vector<std::string_view>& names) {
  std::vector<std::uint32_t> order(names.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return names[a] < names[b]; });
  std::size_t first = names.size();
  for (std::size_t k = 1; k < order.size(); ++k) {
    if (names[order[k]] == names[order[k - 1]]) {
      first = std::min<std::size_t>(first, order[k]);
    }
  }
  return first;
}

// The same in one pass of a hash table, as long as the names spread over it; names made to
// pile up in it are sorted instead, so that no stream can make the check quadratic.
std::size_t firstRepeated(const std::vector<std::string_view>& names) {
  const std::size_t n = names.size();
  std::size_t buckets = 16;
  while (buckets < 2 * n) {
    buckets <<= 1;
  }
  std::vector<std::uint32_t> table(buckets, 0); // index + 1 of the name held; 0 when free
  const std::size_t probeLimit = 8 * n + 64;
  std::size_t probes = 0;
  for (std::size_t j = 0; j < n; ++j) {
    std::size_t at = std::hash<std::string_view>{}(names[j]) & (buckets - 1);
    while (table[at] != 0) {
      if (names[table[at] - 1] == names[j]) {
        return j;
      }
      if (++probes > probeLimit) {
        return firstRepeatedBySorting(names);
      }
      at = (at + 1) & (buckets - 1);
    }
    table[at] = static_cast<std::uint32_t>(j + 1);
  }
  return n;
}

// The fewest bytes one value of the type takes; used to check counts before looping.
std::size_t minimumSize(NrbfPrimitiveType t) {
  using T = NrbfPrimitiveType;
  switch (t) {
  case T::Int16:
  case T::UInt16:
    return 2;
  case T::Int32:
  case T::UInt32:
  case T::Single:
    return 4;
  case T::Int64:
  case T::UInt64:
  case T::Double:
  case T::TimeSpan:
  case T::DateTime:
    return 8;
  default:
    return 1;
  }
}

class Parser {
public:
  Parser(std::span<const std::uint8_t> bytes, NrbfRootReceiver& root)
      : bytes_(bytes), root_(root), memberBudget_(kMembersAllowance + kMembersPerByte * bytes.size()) {}

  void parse() {
    header();
    for (;;) {
      auto type = recordType();
      if (type == NrbfRecordType::MessageEnd) {
        break;
      }
      if (type == NrbfRecordType::BinaryLibrary) {
        library();
        continue;
      }
      if (!isObjectRecord(type)) {
        fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand at the top of a stream");
      }
      objectRecord(type, 0);
    }
    if (left() != 0) {
      fail(std::to_string(left()) + " stray bytes after the end of the stream");
    }
    for (const auto& [id, offset] : references_) {
      if (!ids_.contains(id)) {
        pos_ = offset;
        fail("reference to object " + std::to_string(id) + ", which the stream does not hold");
      }
    }
    if (!rootSeen_) {
      pos_ = 1;
      fail("the root object " + std::to_string(rootId_) + " is not a class instance of the stream");
    }
  }

private:
  [[noreturn]] void fail(const std::string& what) const {
    throw DecodeError{"at byte " + std::to_string(pos_) + ": " + what};
  }

  [[nodiscard]] std::size_t left() const { return bytes_.size() - pos_; }

  void need(std::size_t n) const {
    if (n > left()) {
      fail("truncated: needs " + std::to_string(n) + " bytes, " + std::to_string(left()) + " left");
    }
  }

  std::uint8_t u8() {
    need(1);
    return bytes_[pos_++];
  }

  std::uint64_t littleEndian(int n) {
    need(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) {
      v |= std::uint64_t{bytes_[pos_++]} << (8 * i);
    }
    return v;
  }

  std::int32_t i32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(littleEndian(4))); }

  // A count of items that take at least `eachBytes` bytes each: it must fit in what is left.
  std::int32_t count(const char* what, std::size_t eachBytes) {
    std::int32_t n = i32();
    if (n < 0) {
      fail(std::string(what) + " is negative (" + std::to_string(n) + ")");
    }
    if (static_cast<std::uint64_t>(n) * eachBytes > left()) {
      fail(std::string(what) + " " + std::to_string(n) + " does not fit in the " + std::to_string(left()) +
           " bytes left");
    }
    return n;
  }

  std::string_view lengthPrefixed() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = u8();
      if (shift == 28 && b > 0x07) {
        fail("string length does not fit in 31 bits");
      }
      length |= std::uint32_t{b & 0x7Fu} << shift;
      if ((b & 0x80) == 0) {
        break;
      }
    }
    need(length);
    std::string_view s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }

  NrbfRecordType recordType() {
    std::uint8_t b = u8();
    if (b > 22 || (b > 17 && b < 21)) {
      --pos_;
      fail("unknown record type " + std::to_string(b));
    }
    return static_cast<NrbfRecordType>(b);
  }

  static bool isObjectRecord(NrbfRecordType t) {
    using R = NrbfRecordType;
    switch (t) {
    case R::ClassWithId:
    case R::SystemClassWithMembers:
    case R::ClassWithMembers:
    case R::SystemClassWithMembersAndTypes:
    case R::ClassWithMembersAndTypes:
    case R::BinaryObjectString:
    case R::BinaryArray:
    case R::ArraySinglePrimitive:
    case R::ArraySingleObject:
    case R::ArraySingleString:
      return true;
    default:
      return false;
    }
  }

  void header() {
    if (u8() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      --pos_;
      fail("the stream does not start with a serialization header");
    }
    rootId_ = i32();
    (void)i32(); // header id: only remoting messages use it
    std::int32_t major = i32();
    std::int32_t minor = i32();
    if (major != 1 || minor != 0) {
      fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
  }

  void library() {
    std::int32_t id = i32();
    std::string_view name = lengthPrefixed();
    if (!libraries_.emplace(id, name).second) {
      fail("library id " + std::to_string(id) + " is declared twice");
    }
  }

  std::string_view libraryName(std::int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) {
      fail("library id " + std::to_string(id) + " was never declared");
    }
    return it->second;
  }

  void registerId(std::int32_t id) {
    if (id == 0) {
      fail("object id 0 is not allowed");
    }
    if (!ids_.insert(id).second) {
      fail("object id " + std::to_string(id) + " is used twice");
    }
  }

  NrbfPrimitiveType primitiveType() {
    std::uint8_t b = u8();
    if (b < 1 || b > 16 || b == 4) {
      --pos_;
      fail("invalid primitive type " + std::to_string(b));
    }
    return static_cast<NrbfPrimitiveType>(b);
  }

  NrbfValue primitive(NrbfPrimitiveType t) {
    using T = NrbfPrimitiveType;
    NrbfValue v;
    v.kind = NrbfValue::Kind::Primitive;
    v.primitive = t;
    switch (t) {
    case T::Boolean: {
      std::uint8_t b = u8();
      if (b > 1) {
        --pos_;
        fail("boolean value " + std::to_string(b) + " is neither 0 nor 1");
      }
      v.data = b == 1;
      break;
    }
    case T::Byte:
      v.data = std::uint64_t{u8()};
      break;
    case T::SByte:
      v.data = std::int64_t{static_cast<std::int8_t>(u8())};
      break;
    case T::Int16:
      v.data = std::int64_t{static_cast<std::int16_t>(littleEndian(2))};
      break;
    case T::Int32:
      v.data = std::int64_t{static_cast<std::int32_t>(littleEndian(4))};
      break;
    case T::Int64:
    case T::TimeSpan:
      v.data = static_cast<std::int64_t>(littleEndian(8));
      break;
    case T::UInt16:
      v.data = littleEndian(2);
      break;
    case T::UInt32:
      v.data = littleEndian(4);
      break;
    case T::UInt64:
    case T::DateTime:
      v.data = littleEndian(8);
      break;
    case T::Single:
      v.data = std::bit_cast<float>(static_cast<std::uint32_t>(littleEndian(4)));
      break;
    case T::Double:
      v.data = std::bit_cast<double>(littleEndian(8));
      break;
    case T::Char:
      v.data = utf8Char();
      break;
    case T::Decimal:
      v.data = std::string(lengthPrefixed());
      break;
    case T::Null:
    case T::String:
      fail("not a primitive type");
    }
    return v;
  }

  std::string utf8Char() {
    std::size_t start = pos_;
    std::uint8_t lead = u8();
    int extra = lead < 0x80                    ? 0
                : lead >= 0xC2 && lead <= 0xDF ? 1
                : lead >= 0xE0 && lead <= 0xEF ? 2
                : lead >= 0xF0 && lead <= 0xF4 ? 3
                                               : -1;
    if (extra < 0) {
      --pos_;
      fail("invalid UTF-8 character");
    }
    for (int i = 0; i < extra; ++i) {
      if ((u8() & 0xC0) != 0x80) {
        --pos_;
        fail("invalid UTF-8 character");
      }
    }
    return {reinterpret_cast<const char*>(bytes_.data() + start), pos_ - start};
  }

  // The extra type information of one member, in the order the binary types were given.
  void additionalInfo(MemberType& m) {
    switch (m.binary) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      m.primitive = primitiveType();
      break;
    case NrbfBinaryType::SystemClass:
      (void)lengthPrefixed();
      break;
    case NrbfBinaryType::Class:
      (void)lengthPrefixed();
      (void)i32(); // its library may be declared later, just before the first such object
      break;
    default:
      break;
    }
  }

  NrbfBinaryType binaryType() {
    std::uint8_t b = u8();
    if (b > 7) {
      --pos_;
      fail("invalid member type " + std::to_string(b));
    }
    return static_cast<NrbfBinaryType>(b);
  }

  void classInfo(ClassMeta& meta, std::int32_t& objectId) {
    objectId = i32();
    meta.className = lengthPrefixed();
    std::int32_t n = count("member count", 1);
    meta.names.reserve(static_cast<std::size_t>(n));
    // Names are checked for repeats once read; a stream cut short among them still reports a
    // name given twice before the cut, as a check name by name would.
    try {
      for (std::int32_t i = 0; i < n; ++i) {
        meta.names.push_back(lengthPrefixed());
      }
    } catch (const DecodeError&) {
      refuseRepeatedName(meta.names);
      throw;
    }
    refuseRepeatedName(meta.names);
  }

  void refuseRepeatedName(const std::vector<std::string_view>& names) {
    const std::size_t repeated = firstRepeated(names);
    if (repeated < names.size()) {
      const std::string_view name = names[repeated];
      pos_ = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(name.data()) - bytes_.data()) + name.size();
      fail("member '" + std::string(name) + "' is given twice");
    }
  }

  void memberTypeInfo(ClassMeta& meta) {
    meta.types.resize(meta.names.size());
    for (MemberType& m : meta.types) {
      m.binary = binaryType();
    }
    for (MemberType& m : meta.types) {
      additionalInfo(m);
    }
  }

  void spendMembers(std::size_t n) {
    if (n > memberBudget_) {
      fail("the class records ask for more member values than a stream of " + std::to_string(bytes_.size()) +
           " bytes can hold");
    }
    memberBudget_ -= n;
  }

  NrbfValue classRecord(NrbfRecordType type, int depth) {
    using R = NrbfRecordType;
    std::int32_t objectId = 0;
    const ClassMeta* meta = nullptr;
    if (type == R::ClassWithId) {
      objectId = i32();
      std::int32_t metadataId = i32();
      auto it = metas_.find(metadataId);
      if (it == metas_.end()) {
        fail("class record refers to the unknown class of object " + std::to_string(metadataId));
      }
      meta = &it->second;
    } else {
      ClassMeta fresh;
      classInfo(fresh, objectId);
      if (type == R::SystemClassWithMembersAndTypes || type == R::ClassWithMembersAndTypes) {
        memberTypeInfo(fresh);
      }
      if (type == R::ClassWithMembers || type == R::ClassWithMembersAndTypes) {
        fresh.libraryName = libraryName(i32());
      }
      if (metas_.contains(objectId)) {
        fail("object id " + std::to_string(objectId) + " is used twice");
      }
      meta = &metas_.emplace(objectId, std::move(fresh)).first->second;
    }
    registerId(objectId);
    spendMembers(meta->names.size());

    // Only the root is handed out; the other objects are read through and checked, not kept.
    const bool keep = objectId == rootId_;
    if (keep) {
      rootSeen_ = true;
      root_.rootClass(objectId, meta->className, meta->libraryName);
    }
    std::int64_t nulls = 0;
    for (std::size_t i = 0; i < meta->names.size(); ++i) {
      const NrbfValue value = memberValue(*meta, i, depth, nulls);
      if (keep) {
        root_.rootMember(meta->names[i], value);
      }
    }
    if (nulls > 0) {
      fail("a run of nulls reaches past the last member");
    }
    return {NrbfValue::Kind::Object, NrbfPrimitiveType::Null, {}, objectId};
  }

  // Member `i` of an object of the class: the next of a run of nulls, a primitive of the
  // declared type, or a record of its own.
  NrbfValue memberValue(const ClassMeta& meta, std::size_t i, int depth, std::int64_t& nulls) {
    if (nulls > 0) {
      --nulls;
      return {};
    }
    if (!meta.types.empty() && meta.types[i].binary == NrbfBinaryType::Primitive) {
      return primitive(meta.types[i].primitive);
    }
    return valueRecord(depth + 1, nulls);
  }

  // A member or array element written as a record of its own. A run of several nulls stands
  // for this value and the next `nulls`.
  NrbfValue valueRecord(int depth, std::int64_t& nulls) {
    using R = NrbfRecordType;
    R type = recordType();
    while (type == R::BinaryLibrary) {
      library();
      type = recordType();
    }
    switch (type) {
    case R::ObjectNull:
      return {};
    case R::ObjectNullMultiple256:
    case R::ObjectNullMultiple: {
      std::int64_t run = type == R::ObjectNullMultiple256 ? u8() : i32();
      if (run < 1) {
        fail("a run of " + std::to_string(run) + " nulls");
      }
      nulls = run - 1;
      return {};
    }
    case R::MemberPrimitiveTyped:
      return primitive(primitiveType());
    case R::MemberReference: {
      NrbfValue v{NrbfValue::Kind::Reference, NrbfPrimitiveType::Null, {}, i32()};
      references_.emplace_back(v.objectId, pos_ - 4);
      return v;
    }
    default:
      if (!isObjectRecord(type)) {
        fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand for a value");
      }
      return objectRecord(type, depth);
    }
  }

  NrbfValue objectRecord(NrbfRecordType type, int depth) {
    using R = NrbfRecordType;
    if (depth > kMaxDepth) {
      fail("objects nested deeper than " + std::to_string(kMaxDepth));
    }
    switch (type) {
    case R::BinaryObjectString: {
      NrbfValue v{NrbfValue::Kind::String, NrbfPrimitiveType::Null, {}, i32()};
      registerId(v.objectId);
      v.data = std::string(lengthPrefixed());
      return v;
    }
    case R::ArraySinglePrimitive: {
      std::int32_t id = i32();
      registerId(id);
      std::int32_t length = i32();
      NrbfPrimitiveType t = primitiveType();
      primitiveElements(length, t);
      return {NrbfValue::Kind::Array, NrbfPrimitiveType::Null, {}, id};
    }
    case R::ArraySingleObject:
    case R::ArraySingleString: {
      std::int32_t id = i32();
      registerId(id);
      recordElements(i32(), depth);
      return {NrbfValue::Kind::Array, NrbfPrimitiveType::Null, {}, id};
    }
    case R::BinaryArray:
      return binaryArray(depth);
    default:
      return classRecord(type, depth);
    }
  }

  NrbfValue binaryArray(int depth) {
    std::int32_t id = i32();
    registerId(id);
    std::uint8_t shape = u8();
    if (shape > 5) {
      fail("invalid array shape " + std::to_string(shape));
    }
    std::int32_t rank = i32();
    if (rank < 1 || rank > kMaxRank) {
      fail("array rank " + std::to_string(rank) + " is out of range");
    }
    std::uint64_t total = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
      std::int32_t length = i32();
      if (length < 0) {
        fail("negative array length");
      }
      total *= static_cast<std::uint64_t>(length);
      if (total > 0x7FFFFFFF) {
        fail("array of more than 2^31 elements");
      }
    }
    if (shape >= 3) { // the offset shapes give a lower bound per dimension
      for (std::int32_t i = 0; i < rank; ++i) {
        (void)i32();
      }
    }
    MemberType element;
    element.binary = binaryType();
    additionalInfo(element);
    if (element.binary == NrbfBinaryType::Primitive) {
      primitiveElements(static_cast<std::int32_t>(total), element.primitive);
    } else {
      recordElements(static_cast<std::int32_t>(total), depth);
    }
    return {NrbfValue::Kind::Array, NrbfPrimitiveType::Null, {}, id};
  }

  // Array contents are checked but not kept: no save record holds an array.
  void primitiveElements(std::int32_t length, NrbfPrimitiveType t) {
    if (length < 0) {
      fail("negative array length");
    }
    if (static_cast<std::uint64_t>(length) * minimumSize(t) > left()) {
      fail("array of " + std::to_string(length) + " elements does not fit in the " + std::to_string(left()) +
           " bytes left");
    }
    for (std::int32_t i = 0; i < length; ++i) {
      (void)primitive(t);
    }
  }

  void recordElements(std::int32_t length, int depth) {
    if (length < 0) {
      fail("negative array length");
    }
    std::int64_t done = 0;
    while (done < length) {
      std::int64_t nulls = 0;
      (void)valueRecord(depth + 1, nulls);
      done += 1 + nulls;
    }
    if (done != length) {
      fail("a run of nulls reaches past the end of the array");
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::int32_t rootId_ = 0;
  std::map<std::int32_t, std::string_view> libraries_;
  std::map<std::int32_t, ClassMeta> metas_;
  NrbfRootReceiver& root_;
  bool rootSeen_ = false;
  std::uint64_t memberBudget_;
  std::set<std::int32_t> ids_;
  std::vector<std::pair<std::int32_t, std::size_t>> references_;
};

// Keeps a copy of the root, for callers that want the object itself.
class RootCopy final : public NrbfRootReceiver {
public:
  NrbfObject object;

  void rootClass(std::int32_t objectId, std::string_view className, std::string_view libraryName) override {
    object.objectId = objectId;
    object.className = std::string(className);
    object.libraryName = std::string(libraryName);
  }
  void rootMember(std::string_view name, const NrbfValue& value) override {
    object.members.push_back({std::string(name), value});
  }
};

} // namespace

NrbfReadResult NrbfReader::read(std::span<const std::uint8_t> bytes) {
  RootCopy copy;
  if (auto error = readRoot(bytes, copy)) {
    return {std::nullopt, std::move(*error)};
  }
  return {std::move(copy.object), {}};
}

std::optional<std::string> NrbfReader::readRoot(std::span<const std::uint8_t> bytes, NrbfRootReceiver& root) {
  try {
    Parser(bytes, root).parse();
    return std::nullopt;
  } catch (const DecodeError& e) {
    return e.message;
  }
}

} // namespace game
