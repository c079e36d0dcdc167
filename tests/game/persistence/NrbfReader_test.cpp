#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "DistinctRecord.h"
#include "ReusedClasses.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/NrbfReader.h"
#include "game/persistence/SaveRecordCodec.h"

namespace game {
namespace {

// The member's value; a missing member reads as a null value and fails the check that follows.
const NrbfValue& at(const NrbfObject& o, std::string_view name) {
  static const NrbfValue missing{};
  const NrbfValue* v = o.find(name);
  return v != nullptr ? *v : missing;
}

std::int64_t intOf(const NrbfValue& v) {
  const auto* i = std::get_if<std::int64_t>(&v.data);
  return i != nullptr ? *i : -1;
}

TEST(NrbfReader, SystemClassWithoutLibrary) {
  ByteBuilder b;
  b.header().u8(4).i32(1).str("System.Drawing.Point").i32(1).str("v").u8(0).u8(8).i32(-9).end();
  NrbfReadResult r = NrbfReader::read(b.bytes);
  ASSERT_TRUE(r.root) << r.error;
  EXPECT_EQ(r.root->className, "System.Drawing.Point");
  EXPECT_EQ(r.root->libraryName, "");
  EXPECT_EQ(intOf(at(*r.root, "v")), -9);
}

TEST(NrbfReader, UntypedMembersComeAsTypedPrimitiveRecords) {
  ByteBuilder b;
  b.header().library(2, "L").u8(3).i32(1).str("Plain").i32(2).str("a").str("b").i32(2);
  b.u8(8).u8(8).i32(5); // MemberPrimitiveTyped Int32 5
  b.u8(8).u8(1).u8(1);  // MemberPrimitiveTyped Boolean true
  NrbfReadResult r = NrbfReader::read(b.end().bytes);
  ASSERT_TRUE(r.root) << r.error;
  EXPECT_EQ(intOf(at(*r.root, "a")), 5);
  EXPECT_TRUE(at(*r.root, "b").is(NrbfPrimitiveType::Boolean));
  EXPECT_EQ(r.root->libraryName, "L");
}

// Strings, nested objects of another library declared in passing, a class reused by id,
// a reference back to an earlier string, a run of nulls and a typed primitive.
TEST(NrbfReader, ObjectGraphWithStringsReferencesAndNulls) {
  ByteBuilder b;
  b.header().library(2, "Main");
  b.u8(5).i32(1).str("Holder").i32(9);
  for (const char* name : {"label", "count", "first", "second", "again", "x", "y", "z", "w"}) {
    b.str(name);
  }
  b.raw({1, 0, 4, 4, 1, 2, 2, 2, 2});
  b.u8(8);              // count: Int32
  b.str("Node").i32(3); // first: class Node of library 3
  b.str("Node").i32(3); // second
  b.i32(2);
  b.u8(6).i32(3).str("hola");                                                               // label
  b.i32(42);                                                                                // count
  b.library(3, "Other").u8(5).i32(4).str("Node").i32(1).str("v").u8(0).u8(8).i32(3).i32(7); // first
  b.u8(1).i32(5).i32(4).i32(8);            // second: same class as object 4
  b.u8(9).i32(3);                          // again: the string "hola"
  b.u8(13).u8(3);                          // x, y, z: null
  b.u8(8).u8(6).le(0x4004000000000000, 8); // w: Double 2.5
  NrbfReadResult r = NrbfReader::read(b.end().bytes);
  ASSERT_TRUE(r.root) << r.error;
  const NrbfObject& root = *r.root;
  EXPECT_EQ(std::get<std::string>(at(root, "label").data), "hola");
  EXPECT_EQ(intOf(at(root, "count")), 42);
  EXPECT_EQ(at(root, "first").kind, NrbfValue::Kind::Object);
  EXPECT_EQ(at(root, "second").objectId, 5);
  EXPECT_EQ(at(root, "again").kind, NrbfValue::Kind::Reference);
  EXPECT_EQ(at(root, "again").objectId, 3);
  for (const char* name : {"x", "y", "z"}) {
    EXPECT_EQ(at(root, name).kind, NrbfValue::Kind::Null) << name;
  }
  EXPECT_EQ(std::get<double>(at(root, "w").data), 2.5);
}

TEST(NrbfReader, ArraysAreReadThrough) {
  ByteBuilder b;
  b.header().u8(4).i32(1).str("Arrays").i32(3).str("ints").str("names").str("grid");
  b.raw({7, 6, 5}).u8(8);
  b.u8(15).i32(2).i32(3).u8(8).i32(1).i32(2).i32(3);                      // int[3]
  b.u8(17).i32(3).i32(4).u8(6).i32(4).str("a").u8(13).u8(2).u8(9).i32(4); // string[4]
  b.u8(7).i32(5).u8(2).i32(2).i32(2).i32(2).u8(0).u8(11);                 // float[2,2]
  b.f32(1).f32(2).f32(3).f32(4);
  NrbfReadResult r = NrbfReader::read(b.end().bytes);
  ASSERT_TRUE(r.root) << r.error;
  EXPECT_EQ(at(*r.root, "grid").kind, NrbfValue::Kind::Array);
}

struct Refused {
  const char* what;
  std::vector<std::uint8_t> stream;
  const char* error;
};

std::vector<std::uint8_t> oneMemberClass(std::uint8_t primitive, std::initializer_list<std::uint8_t> value) {
  ByteBuilder b;
  b.header().library(2, "L").u8(5).i32(1).str("C").i32(1).str("m").u8(0).u8(primitive).i32(2).raw(value);
  return b.end().bytes;
}

std::vector<std::uint8_t> nested(int depth) {
  ByteBuilder b;
  b.header().library(2, "L");
  for (int i = 1; i <= depth; ++i) {
    b.u8(5).i32(i).str("N").i32(1).str("n").u8(2).i32(2);
  }
  b.u8(10);
  return b.end().bytes;
}

TEST(NrbfReader, MalformedStreamsAreRefusedWithTheReason) {
  const std::vector<Refused> cases = {
      {"empty", {}, "truncated"},
      {"no header", ByteBuilder{}.library(2, "L").end().bytes, "does not start with a serialization header"},
      {"version 2.0", ByteBuilder{}.u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes, "format version 2.0 is not 1.0"},
      {"unknown record", ByteBuilder{}.header().u8(30).bytes, "unknown record type 30"},
      {"remoting call", ByteBuilder{}.header().u8(21).bytes, "cannot stand at the top"},
      {"no end", ByteBuilder{}.header().library(2, "L").bytes, "truncated"},
      {"stray bytes", ByteBuilder{}.header().u8(6).i32(1).str("s").end().raw({0, 0}).bytes, "2 stray bytes"},
      {"boolean 2", oneMemberClass(1, {2}), "boolean value 2 is neither 0 nor 1"},
      {"primitive type 4", oneMemberClass(4, {0}), "invalid primitive type 4"},
      {"primitive type Null", oneMemberClass(17, {}), "invalid primitive type 17"},
      {"primitive type String", oneMemberClass(18, {1, 'a'}), "invalid primitive type 18"},
      {"bad UTF-8 char", oneMemberClass(3, {0xC3, 0x41}), "invalid UTF-8 character"},
      {"undeclared library", ByteBuilder{}.header().u8(5).i32(1).str("C").i32(0).i32(9).end().bytes,
       "library id 9 was never declared"},
      {"library twice", ByteBuilder{}.header().library(2, "A").library(2, "B").end().bytes, "declared twice"},
      {"object id twice", ByteBuilder{}.header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().bytes,
       "object id 1 is used twice"},
      {"member twice", ByteBuilder{}.header().u8(2).i32(1).str("C").i32(2).str("m").str("m").end().bytes,
       "member 'm' is given twice"},
      {"member twice, then cut short",
       ByteBuilder{}.header().u8(2).i32(1).str("C").i32(3).str("m").str("m").u8(5).bytes,
       "at byte 32: member 'm' is given twice"},
      {"dangling reference", ByteBuilder{}.header().u8(2).i32(1).str("C").i32(1).str("m").u8(9).i32(77).end().bytes,
       "reference to object 77"},
      {"root missing", ByteBuilder{}.header(5).u8(6).i32(1).str("s").end().bytes, "root object 5 is not a class"},
      {"root is a string", ByteBuilder{}.header(1).u8(6).i32(1).str("s").end().bytes, "root object 1 is not a class"},
      {"unknown class by id", ByteBuilder{}.header().u8(1).i32(1).i32(4).end().bytes, "unknown class of object 4"},
      {"null where a value cannot stand", ByteBuilder{}.header().u8(10).end().bytes, "cannot stand at the top"},
      {"too deep", nested(40), "nested deeper than 32"},
  };
  for (const Refused& c : cases) {
    NrbfReadResult r = NrbfReader::read(c.stream);
    EXPECT_FALSE(r.root) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
}

// Length fields that claim far more than the stream holds must be refused before anything
// is allocated for them.
TEST(NrbfReader, OversizedLengthsAreRefusedBeforeAllocating) {
  const std::vector<Refused> cases = {
      {"string of 2^31-1 bytes", ByteBuilder{}.header().library(2, "").bytes, ""},
      {"member count 2^31-1", ByteBuilder{}.header().u8(2).i32(1).str("C").i32(0x7FFFFFFF).end().bytes,
       "member count 2147483647 does not fit"},
      {"negative member count", ByteBuilder{}.header().u8(2).i32(1).str("C").i32(-1).end().bytes,
       "member count is negative"},
      {"primitive array of 2^31-1", ByteBuilder{}.header().u8(15).i32(2).i32(0x7FFFFFFF).u8(8).i32(1).end().bytes,
       "array of 2147483647 elements does not fit"},
      {"array of 2^32 elements",
       ByteBuilder{}.header().u8(7).i32(2).u8(2).i32(2).i32(65536).i32(65536).u8(2).end().bytes, "more than 2^31"},
      {"array rank 2^31-1", ByteBuilder{}.header().u8(7).i32(2).u8(0).i32(0x7FFFFFFF).end().bytes,
       "array rank 2147483647 is out of range"},
      {"null run past the members",
       ByteBuilder{}.header().u8(2).i32(1).str("C").i32(2).str("a").str("b").u8(14).i32(0x7FFFFFFF).end().bytes,
       "reaches past the last member"},
      {"null run past the array", ByteBuilder{}.header().u8(16).i32(2).i32(3).u8(13).u8(200).end().bytes,
       "reaches past the end of the array"},
      {"length of six groups", ByteBuilder{}.header().u8(12).i32(2).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}).bytes,
       "does not fit in 31 bits"},
  };
  // The first case: a library name claiming 2^31-1 bytes.
  std::vector<Refused> all = cases;
  all[0].stream.back() = 0xFF; // replace the empty name's length with a five-group length
  all[0].stream.insert(all[0].stream.end(), {0xFF, 0xFF, 0xFF, 0x07, 'x'});
  all[0].error = "truncated: needs 2147483647 bytes";
  for (const Refused& c : all) {
    NrbfReadResult r = NrbfReader::read(c.stream);
    EXPECT_FALSE(r.root) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
}

// Records that reuse a class stand for all of its members again for a few bytes each: what
// they ask for is bounded by the size of the stream, not by how often they repeat.
TEST(NrbfReader, ReusedClassesAreBoundedByTheSizeOfTheStream) {
  const struct {
    const char* what;
    std::int32_t members;
    std::int32_t reuses;
    bool reads;
  } cases[] = {
      {"a few reuses of a small class", 45, 20, true},
      {"many reuses of a small class", 45, 2000, true},
      {"a class of 4000 members reused 500 times", 4000, 500, false},
      {"a class of 16000 members reused 150 times", 16000, 150, false},
  };
  for (const auto& c : cases) {
    NrbfReadResult r = NrbfReader::read(reusedClasses(c.members, c.reuses));
    EXPECT_EQ(r.root.has_value(), c.reads) << c.what << ": " << r.error;
    if (r.root) {
      EXPECT_EQ(r.root->members.size(), static_cast<std::size_t>(c.members)) << c.what;
    } else {
      EXPECT_NE(r.error.find("more member values than a stream of"), std::string::npos) << c.what << ": " << r.error;
    }
  }
}

// `count` names that differ, their hashes alike in their low ten bits where that can be
// found, so that a hash table of them piles them all up in one place.
std::vector<std::string> namesThatPileUp(std::size_t count) {
  std::vector<std::string> names;
  const std::size_t wanted = std::hash<std::string_view>{}("k0") & 1023;
  for (int i = 0; names.size() < count && i < 10'000'000; ++i) {
    std::string name = "k" + std::to_string(i);
    if ((std::hash<std::string_view>{}(name)&1023) == wanted) {
      names.push_back(name);
    }
  }
  for (int i = 0; names.size() < count; ++i) {
    names.push_back("spare" + std::to_string(i));
  }
  return names;
}

// A class of the given member names, all null; `end` gets the byte just after each name.
std::vector<std::uint8_t> classOfNames(const std::vector<std::string>& names, std::vector<std::size_t>& end) {
  ByteBuilder b;
  b.header().u8(2).i32(1).str("C").i32(static_cast<std::int32_t>(names.size()));
  end.clear();
  for (const std::string& name : names) {
    b.str(name);
    end.push_back(b.bytes.size());
  }
  b.u8(14).i32(static_cast<std::int32_t>(names.size()));
  return b.end().bytes;
}

// A name given twice is told at the first repeat, as a check name by name tells it, however
// many names there are and however they hash.
TEST(NrbfReader, TheFirstRepeatedMemberNameIsTold) {
  const std::vector<std::string> piled = namesThatPileUp(400);
  std::vector<std::string> plain;
  plain.reserve(400);
  for (int i = 0; i < 400; ++i) {
    plain.push_back("member" + std::to_string(i));
  }
  const struct {
    const char* what;
    const std::vector<std::string>& names;
    std::vector<std::pair<std::size_t, std::size_t>> repeats; // (at, of): names[at] = names[of]
    std::size_t told;                                         // the repeat told; names.size() for none
  } cases[] = {
      {"plain names, none repeated", plain, {}, 400},
      {"plain names, two repeats", plain, {{390, 3}, {200, 100}}, 200},
      {"names that pile up, none repeated", piled, {}, 400},
      {"names that pile up, repeated early", piled, {{4, 1}}, 4},
      {"names that pile up, two repeats far on", piled, {{390, 3}, {300, 250}}, 300},
      {"names that pile up, a repeat of a name given late", piled, {{350, 0}, {320, 399}}, 350},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names = c.names;
    for (const auto& [at, of] : c.repeats) {
      names[at] = names[of];
    }
    std::vector<std::size_t> end;
    NrbfReadResult r = NrbfReader::read(classOfNames(names, end));
    if (c.told == names.size()) {
      ASSERT_TRUE(r.root) << c.what << ": " << r.error;
      EXPECT_EQ(r.root->members.size(), names.size()) << c.what;
    } else {
      EXPECT_FALSE(r.root) << c.what;
      EXPECT_EQ(r.error, "at byte " + std::to_string(end[c.told]) + ": member '" + names[c.told] + "' is given twice")
          << c.what;
    }
  }
}

TEST(NrbfReader, EveryTruncationOfASaveIsRefused) {
  std::vector<std::uint8_t> save = SaveRecordCodec<DatosAGuardarJuego>::encode({});
  for (std::size_t n = 0; n < save.size(); ++n) {
    std::vector<std::uint8_t> cut(save.begin(), save.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(SaveRecordCodec<DatosAGuardarJuego>::decode(cut).record) << "cut at " << n;
  }
}

// A flipped bit anywhere in the structure of a save makes it unreadable; only the header id,
// the library name and the member values may change without the reader noticing.
TEST(NrbfReader, BitFlipsInTheStructureOfASaveAreRefused) {
  using Codec = SaveRecordCodec<DatosAGuardarJuego>;
  const auto saved = distinctRecord<DatosAGuardarJuego>();
  const std::vector<std::uint8_t> save = Codec::encode(saved);
  const std::size_t headerId = 5;
  const std::size_t libraryName = 1 + 16 + 1 + 4 + 1;
  const std::size_t valuesSize = 22 * 1 + 21 * 4 + 2 * 4;
  const std::size_t values = save.size() - 1 - valuesSize;
  auto mayPass = [&](std::size_t at) {
    return (at >= headerId && at < headerId + 4) || (at >= libraryName && at < libraryName + 8) ||
           (at >= values && at < save.size() - 1);
  };
  for (std::size_t at = 0; at < save.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<std::uint8_t> flipped = save;
      flipped[at] ^= static_cast<std::uint8_t>(1u << bit);
      auto decoded = Codec::decode(flipped);
      if (!mayPass(at)) {
        EXPECT_FALSE(decoded.record) << "byte " << at << " bit " << bit;
      } else if (decoded.record && at >= values) {
        // The changed value is read into its own member: writing the record again gives back
        // the flipped stream, bit for bit.
        EXPECT_EQ(Codec::encode(*decoded.record), flipped) << "byte " << at << " bit " << bit;
      } else if (decoded.record) {
        // The header id and the library name only label the stream: the record is the one saved.
        EXPECT_EQ(*decoded.record, saved) << "byte " << at << " bit " << bit;
      }
    }
  }
}

} // namespace
} // namespace game
