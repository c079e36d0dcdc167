/*
 * Parses small strings of markup and compares the result, run by run, with the list each table row
 * expects. Rows go from plain text through nested and unclosed tags to malformed ones, which must
 * come back as literal text. Two separate tests cover a base style that is itself bold and
 * coloured, and the conversion of markup to a plain string.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using eng::Color;
using eng::TextRun;
using eng::TextStyle;

// The default arguments of run() and lineBreak() repeat this style, so a change here has to be
// made there too.
constexpr TextStyle kBase{24, Color::white(), false};

TextRun run(std::string text, int size = 24, Color c = Color::white(), bool bold = false) {
  return {std::move(text), TextStyle{size, c, bold}, false};
}
// A break is a run of its own, with empty text, the flag set and the size in force where it
// stands.
TextRun lineBreak(int size = 24) {
  return {{}, TextStyle{size, Color::white(), false}, true};
}

// The name becomes the suffix of the generated test, so it must be unique in the table and hold no
// spaces or punctuation.
struct Case {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, GivesTheRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(eng::parseRichText(c.text, kBase), c.runs) << c.text;
}

// Both #FF0000 and the name red must give this colour; B and C then share one style and are
// expected as the single run "BC".
const Color kRed{255, 0, 0, 255};

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(Case{"Plain", "0 m", {run("0 m")}},
                      Case{"LevelLabel", "Level - <size=30>7</size>", {run("Level - "), run("7", 30)}},
                      Case{"AmmoLabel", "Munición: <size=25>0</size>", {run("Munición: "), run("0", 25)}},
                      Case{"Nested",
                           "a<size=10>b<size=40>c</size>d</size>e",
                           {run("a"), run("b", 10), run("c", 40), run("d", 10), run("e")}},
                      Case{
                          "LineBreaksKeepTheSize", "<size=30>x\ny</size>", {run("x", 30), lineBreak(30), run("y", 30)}},
                      Case{"TrailingLineBreak", "Rompe 5 cajas \n", {run("Rompe 5 cajas "), lineBreak()}},
                      Case{"BoldAndColour",
                           "<b>A</b><color=#FF0000>B</color><color=red>C</color>",
                           {run("A", 24, Color::white(), true), run("BC", 24, kRed)}},
                      Case{"ColourWithAlpha", "<color=#00FF0080>g</color>", {run("g", 24, Color{0, 255, 0, 128})}},
                      Case{"UnclosedTagRunsToTheEnd", "a<size=12>b", {run("a"), run("b", 12)}},
                      Case{"StrayClosingTagIsText", "a</size>b", {run("a</size>b")}},
                      Case{"UnknownTagIsText", "<i>x</i>", {run("<i>x</i>")}},
                      Case{"LessThanIsText", "1 < 2 > 0", {run("1 < 2 > 0")}},
                      Case{"UnfinishedTagIsText", "a<size=3", {run("a<size=3")}},
                      Case{"SizeZeroIsText", "<size=0>x</size>", {run("<size=0>x</size>")}},
                      Case{"HugeSizeIsText", "<size=100000>x", {run("<size=100000>x")}},
                      Case{"NegativeSizeIsText", "<size=-5>x", {run("<size=-5>x")}},
                      Case{"SizeNotANumberIsText", "<size=3a>x", {run("<size=3a>x")}},
                      Case{"BadColourIsText", "<color=#12345>x", {run("<color=#12345>x")}},
                      Case{"EmptyTextHasNoRuns", "", {}}, Case{"TagsOnly", "<size=30></size>", {}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(RichTextTest, BaseBoldAndColourApplyOutsideTags) {
  const TextStyle base{20, Color{1, 2, 3, 255}, true};
  const auto runs = eng::parseRichText("a<size=9>b</size>", base);
  ASSERT_EQ(runs.size(), 2u);
  // The tag replaces the size alone, 20 by 9, while colour and boldness still come from the base.
  EXPECT_EQ(runs[1].style, (TextStyle{9, Color{1, 2, 3, 255}, true}));
}

TEST(RichTextTest, PlainTextDropsTagsAndKeepsLineBreaks) {
  EXPECT_EQ(eng::plainText("Nivel - <size=30>3</size>\n<b>¡Hola!</b>"), "Nivel - 3\n¡Hola!");
  // A size that is not a number makes no tag, so its characters stay in the plain text.
  EXPECT_EQ(eng::plainText("1 <size=x> 2"), "1 <size=x> 2");
}

} // namespace
