#include <gtest/gtest.h>

#include "engine/render/NullDraw.h"
#include "engine/ui/TextLayout.h"

namespace {

using eng::HAlign;
using eng::Rect;
using eng::TextLayout;
using eng::VAlign;

// 0.55 em per character, line height 1.2 em, ascent 0.9 em (the null back end's measure).
eng::TextBlock lay(std::string_view text, Rect box, TextLayout::Options o = {}) {
  eng::NullDraw d;
  return TextLayout::layout(eng::parseRichText(text, {20, eng::Color::white(), false}), box, o,
                            [&d](std::string_view s, int px, bool b) { return d.measureText(s, px, b); });
}

TEST(TextLayoutTest, LineBreaksMakeLinesAndATrailingBreakAddsAnEmptyOne) {
  EXPECT_EQ(lay("one", {0, 0, 500, 100}).lineCount, 1);
  EXPECT_EQ(lay("one\ntwo", {0, 0, 500, 100}).lineCount, 2);
  const auto b = lay("Take a dip \n 5 times \n", {0, 0, 500, 200});
  EXPECT_EQ(b.lineCount, 3);
  EXPECT_FLOAT_EQ(b.size.y, 3 * 24.f);
}

TEST(TextLayoutTest, RunsOfOneLineShareTheBaseline) {
  TextLayout::Options o;
  o.align = HAlign::Left;
  o.valign = VAlign::Top;
  const auto b = lay("Level - <size=40>9</size>", {0, 0, 500, 100}, o);
  ASSERT_EQ(b.pieces.size(), 2u);
  // Baselines: the line's ascent is the tall run's (36); the small run sits lower by 36 - 18.
  EXPECT_FLOAT_EQ(b.pieces[1].position.y, 0.f);
  EXPECT_FLOAT_EQ(b.pieces[0].position.y, 18.f);
  EXPECT_EQ(b.pieces[1].pixelSize, 40);
  // The second run starts where the first ends: 8 characters of 11 px.
  EXPECT_FLOAT_EQ(b.pieces[1].position.x, 88.f);
}

struct AlignCase {
  HAlign h;
  VAlign v;
  float x;
  float y;
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, PlacesTheLineInTheBox) {
  TextLayout::Options o;
  o.align = GetParam().h;
  o.valign = GetParam().v;
  // "abcd" at 20 px is 44 wide and 24 high, in a box 200 x 100 at (10, 20).
  const auto b = lay("abcd", {10, 20, 200, 100}, o);
  ASSERT_EQ(b.pieces.size(), 1u);
  EXPECT_FLOAT_EQ(b.pieces[0].position.x, GetParam().x);
  EXPECT_FLOAT_EQ(b.pieces[0].position.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextAlign,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 10, 20},
                                           AlignCase{HAlign::Center, VAlign::Middle, 88, 58},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 166, 96}));

TEST(TextLayoutTest, TrailingSpacesDoNotShiftCentredText) {
  const auto a = lay("abcd", {0, 0, 200, 50});
  const auto b = lay("abcd   ", {0, 0, 200, 50});
  EXPECT_FLOAT_EQ(a.pieces[0].position.x, b.pieces[0].position.x);
}

TEST(TextLayoutTest, WrapsBetweenWordsOnlyWhenAsked) {
  // Each word "aaaa " is 4 letters of 11 px = 44 px; three do not fit in 100 px.
  TextLayout::Options o;
  o.align = HAlign::Left;
  EXPECT_EQ(lay("aaaa bbbb cccc", {0, 0, 100, 200}, o).lineCount, 2);
  o.wrap = false;
  EXPECT_EQ(lay("aaaa bbbb cccc", {0, 0, 100, 200}, o).lineCount, 1);
  // A word longer than the box stays whole on its line.
  o.wrap = true;
  EXPECT_EQ(lay("supercalifragilistic", {0, 0, 50, 200}, o).lineCount, 1);
}

TEST(TextLayoutTest, ScaleSetsThePixelSizeTextIsRasterisedAt) {
  TextLayout::Options o;
  o.scale = 1.5f;
  const auto b = lay("<size=30>x</size>y", {0, 0, 1000, 100}, o);
  ASSERT_EQ(b.pieces.size(), 2u);
  EXPECT_EQ(b.pieces[0].pixelSize, 45);
  EXPECT_EQ(b.pieces[1].pixelSize, 30);
  EXPECT_EQ(TextLayout::pixelSizeOf(1, 0.1f), 1);
}

TEST(TextLayoutTest, SpanishLettersCountAsOneCharacterEach) {
  TextLayout::Options o;
  o.align = HAlign::Left;
  // "¿Año?" is five characters, nine bytes.
  const auto b = lay("¿Año?", {0, 0, 500, 50}, o);
  ASSERT_EQ(b.pieces.size(), 1u);
  EXPECT_FLOAT_EQ(b.pieces[0].width, 5 * 11.f);
}

} // namespace
