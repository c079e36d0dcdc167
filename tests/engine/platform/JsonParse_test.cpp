// Every outside JSON file is parsed through one helper that refuses nesting past a depth
// before anything that deep is built.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/JsonParse.h"

namespace {

std::string arrays(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

std::string objects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) {
    text += R"({"k": )";
  }
  text += "1";
  return text + std::string(static_cast<std::size_t>(depth), '}');
}

template <class Json> class JsonParseTest : public ::testing::Test {};
using JsonKinds = ::testing::Types<nlohmann::json, nlohmann::ordered_json>;
TYPED_TEST_SUITE(JsonParseTest, JsonKinds);

TYPED_TEST(JsonParseTest, TheDeepestAllowedNestingReadsAndOneMoreIsRefused) {
  for (const auto& make : {arrays, objects}) {
    const auto deepest = eng::parseJson<TypeParam>(make(eng::kMaxJsonDepth));
    ASSERT_TRUE(deepest.ok()) << deepest.error();
    EXPECT_EQ(deepest.doc.flatten().size(), 1u); // one leaf, at the bottom
    const auto deeper = eng::parseJson<TypeParam>(make(eng::kMaxJsonDepth + 1));
    EXPECT_FALSE(deeper.ok());
    EXPECT_TRUE(deeper.tooDeep);
    EXPECT_TRUE(deeper.doc.is_discarded());
    EXPECT_EQ(deeper.error(), "nested more than 32 levels deep");
  }
}

// The file that crashed the game: 60,000 levels under a key nobody reads, then another key
// (an ordered object copies its members when it grows, and the copy recursed once per level).
TYPED_TEST(JsonParseTest, SixtyThousandLevelsUnderAnUnknownKeyAreRefusedWithoutRecursing) {
  const std::string text = R"({"unknown": )" + arrays(60000) + R"(, "next": 1, "last": )" + objects(60000) + "}";
  const auto parsed = eng::parseJson<TypeParam>(text);
  EXPECT_TRUE(parsed.tooDeep);
  TypeParam copy = parsed.doc; // nothing deep was kept
  EXPECT_TRUE(copy.is_discarded());
}

TYPED_TEST(JsonParseTest, TextThatIsNotJsonIsASyntaxError) {
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "[1] [2]"}) {
    const auto parsed = eng::parseJson<TypeParam>(bad);
    EXPECT_TRUE(parsed.syntaxError) << bad;
    EXPECT_FALSE(parsed.tooDeep) << bad;
    EXPECT_EQ(parsed.error(), "not valid JSON") << bad;
  }
  const auto good = eng::parseJson<TypeParam>(R"({"a": [1, 2.5, "x", null, true], "b": {}})");
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(good.doc["a"][1], 2.5);
  EXPECT_TRUE(good.error().empty());
}

} // namespace
