/*
 * Checks how command-line words become an app::Options: the mode that results, the values that
 * land in its fields, and the words or combinations that are refused. Tests of good input go
 * through the parse helper, which reports the parser's own error and hands back a plain Options.
 * Tests of bad input call app::parseOptions directly, since there a missing result is what they
 * expect. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

using Mode = app::Options::Mode;

app::Options parse(const std::vector<std::string>& args) {
  auto r = app::parseOptions(args);
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not compile
  // in a function that returns one. After a failure the default Options lets the test go on.
  EXPECT_TRUE(r.options.has_value()) << r.error;
  return r.options.value_or(app::Options{});
}

TEST(OptionsTest, ModesAndTheirFlags) {
  EXPECT_EQ(parse({}).mode, Mode::Window);
  const auto h = parse({"--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/v"});
  EXPECT_EQ(h.mode, Mode::Headless);
  EXPECT_EQ(h.frames, 120);
  EXPECT_EQ(h.seed, 9u);
  EXPECT_EQ(h.dataDir, "/tmp/v");
  const auto s = parse({"--screenshot", "out.png", "--frames", "3", "--size", "800x600", "--scene", "widgets"});
  EXPECT_EQ(s.mode, Mode::Screenshot);
  EXPECT_EQ(s.width, 800);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.scene, "widgets");
  EXPECT_FALSE(s.at.has_value());
  const auto far = parse({"--scene", "showcase-flight", "--at", "2350.5", "--screenshot", "snow.png"});
  // Fatal, because the next line dereferences the optional.
  ASSERT_TRUE(far.at.has_value());
  EXPECT_FLOAT_EQ(*far.at, 2350.5f);
  EXPECT_EQ(parse({"save", "show", "--data-dir", "d"}).mode, Mode::SaveShow);
  EXPECT_EQ(parse({"--headless", "--demo"}).mode, Mode::Headless);
  // --headless does not undo a screenshot: both need no display.
  EXPECT_EQ(parse({"--screenshot", "a.png", "--headless"}).mode, Mode::Screenshot);
}

TEST(OptionsTest, WrongFlagsGiveAClearErrorNamingTheFlag) {
  // Several rows are refused for less obvious reasons: "5x" starts with a good number, "9x9" is
  // well formed but too small, and "nan" compares false with both ends of a range, so a plain
  // "below or above" check would let it through.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},        {"--frames", "ten"}, {"--frames", "-1"}, {"--seed", "x"},    {"--size", "800"},
      {"--size", "0x0"},   {"--size", "9x9"},   {"--bogus"},        {"save"},           {"save", "wipe"},
      {"--autoplay", "0"}, {"--data-dir"},      {"--screenshot"},   {"--frames", "5x"}, {"--at"},
      {"--at", "far"},     {"--at", "-500"},    {"--at", "1e9"},    {"--at", "nan"},    {"--skill"},
      {"--skill", "pro"},  {"--skill", ""}};
  for (const auto& args : bad) {
    const auto r = app::parseOptions(args);
    EXPECT_FALSE(r.options.has_value()) << args[0];
    EXPECT_FALSE(r.error.empty());
  }
  EXPECT_NE(app::parseOptions({"--bogus"}).error.find("--bogus"), std::string::npos);
}

TEST(OptionsTest, TheBotReplaysAndRecordings) {
  const auto bot = parse({"--headless", "--autoplay", "10", "--json", "--seed", "4", "--record", "r.replay"});
  EXPECT_EQ(bot.mode, Mode::Headless);
  EXPECT_EQ(bot.autoplayGames, 10);
  EXPECT_TRUE(bot.json);
  EXPECT_EQ(bot.recordFile, "r.replay");
  // Without --headless the bot plays, or the replay plays back, in a window.
  EXPECT_EQ(parse({"--autoplay", "2"}).mode, Mode::Window);
  EXPECT_EQ(parse({"--replay", "r.replay"}).mode, Mode::Window);
  EXPECT_EQ(parse({"--replay", "r.replay", "--headless", "--json"}).replayFile, "r.replay");

  // A replay brings its own seed and inputs; --demo is already one autoplayed game.
  const std::vector<std::vector<std::string>> bad = {{"--replay", "r", "--autoplay", "1"},
                                                     {"--replay", "r", "--record", "s"},
                                                     {"--replay", "r", "--seed", "3"},
                                                     {"--replay", "r", "--demo"},
                                                     {"--demo", "--autoplay", "2"},
                                                     {"--record"},
                                                     {"--replay"}};
  for (const auto& args : bad) {
    const auto r = app::parseOptions(args);
    // For a row of one word 1 % 1 is 0, so the word is printed twice instead of reading past the
    // end; longer rows print their second word.
    EXPECT_FALSE(r.options.has_value()) << args[0] << " " << args[1 % args.size()];
    EXPECT_FALSE(r.error.empty());
  }
}

} // namespace

TEST(OptionsTest, TheBotPlaysCasuallyAndShopsUnlessToldOtherwise) {
  const auto plain = parse({"--headless", "--autoplay", "3"});
  EXPECT_EQ(plain.skill, app::Options::Skill::Casual);
  EXPECT_TRUE(plain.shop);
  const auto perfect = parse({"--headless", "--autoplay", "3", "--skill", "perfect", "--no-shop"});
  EXPECT_EQ(perfect.skill, app::Options::Skill::Perfect);
  EXPECT_FALSE(perfect.shop);
  // The skill is accepted without --autoplay too.
  EXPECT_EQ(parse({"--skill", "casual"}).skill, app::Options::Skill::Casual);
}
