/*
 * Checks how an SVG's root element is read for its size and viewBox, and how it is rewritten to a
 * new size. The resized text is read back through SvgRoot::read, so the two are tested against
 * each other, while text searches check that the rest is kept. Input that can't be resized gives
 * an empty string.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sdl/SvgRoot.h"

namespace {

using eng::Vec2;
using eng::sdl::SvgRoot;

// The size and viewBox are compared only where a root is expected. An unusable size reads as the
// default Vec2 and doesn't make the read fail.
struct ReadCase {
  const char* what;
  const char* svg;
  bool found;
  Vec2 size;
  bool viewBox;
};

TEST(SvgRoot, ReadsTheRootsSizeAndViewBox) {
  const std::vector<ReadCase> cases = {
      {"the sprites' own form",
       R"(<svg xmlns="x" width="96" height="48" viewBox="0 0 96 48"><rect/></svg>)",
       true,
       {96, 48},
       true},
      {"after a declaration, in pixels, quoted singly",
       R"(<?xml version="1.0"?><svg width='12.5px' height = '7' ><g/></svg>)",
       true,
       {12.5f, 7},
       false},
      {"a percentage is no size", R"(<svg width="100%" height="40" viewBox="0 0 1 1"/>)", true, {}, true},
      {"an element whose name only starts like the root's", R"(<svgx width="5" height="5"/>)", false, {}, false},
      {"no root at all", R"(<rect width="5" height="5"/>)", false, {}, false},
      {"a root never closed", R"(<svg width="5" height="5")", false, {}, false},
  };
  for (const ReadCase& c : cases) {
    const auto root = SvgRoot::read(c.svg);
    ASSERT_EQ(root.has_value(), c.found) << c.what;
    if (root) {
      EXPECT_EQ(root->size, c.size) << c.what;
      EXPECT_EQ(root->viewBox, c.viewBox) << c.what;
    }
  }
}

TEST(SvgRoot, ResizedTakesTheNewSizeStretchedAndKeepsTheRest) {
  // The stroke-width and the inner rect's width are there to catch a rewrite that replaces every
  // "width" it meets instead of the root's own attribute.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8" )"
                          R"(preserveAspectRatio="xMidYMid meet" stroke-width="3"><rect width="8" height="8"/></svg>)";
  // A square made into 413 x 727 changes its proportions, which is why the alignment must become
  // "none": any "meet" value would keep the square shape and leave space empty.
  const std::string out = SvgRoot::resized(svg, 413, 727);
  const auto root = SvgRoot::read(out);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->size, (Vec2{413, 727}));
  EXPECT_TRUE(root->viewBox);
  EXPECT_NE(out.find(R"(preserveAspectRatio="none")"), std::string::npos);
  EXPECT_EQ(out.find("meet"), std::string::npos) << "the old alignment is gone";
  EXPECT_NE(out.find(R"(viewBox="0 0 8 8")"), std::string::npos);
  EXPECT_NE(out.find(R"(stroke-width="3")"), std::string::npos) << "an attribute ending in width stays";
  EXPECT_NE(out.find(R"(<rect width="8" height="8"/></svg>)"), std::string::npos) << "the content is untouched";
}

TEST(SvgRoot, ResizedMakesAViewBoxFromTheOldSizeOrGivesUp) {
  // The old 10 x 20 becomes the viewBox, so the drawing keeps its coordinates while the size turns
  // to 30 x 40.
  const std::string made = SvgRoot::resized(R"(<svg width="10" height="20"><g/></svg>)", 30, 40);
  EXPECT_NE(made.find(R"(viewBox="0 0 10)"), std::string::npos) << made;
  EXPECT_TRUE(SvgRoot::read(made)->viewBox);
  EXPECT_EQ(SvgRoot::read(made)->size, (Vec2{30, 40}));
  EXPECT_TRUE(SvgRoot::resized(R"(<svg><g/></svg>)", 30, 40).empty()) << "nothing to stretch from";
  EXPECT_TRUE(SvgRoot::resized(R"(<g/>)", 30, 40).empty());
  // A width of zero gives nothing, even though the root itself is complete.
  EXPECT_TRUE(SvgRoot::resized(R"(<svg width="1" height="1" viewBox="0 0 1 1"/>)", 0, 40).empty());
}

} // namespace
