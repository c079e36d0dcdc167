// The replay file: what is written reads back the same, and what a damaged or hand-edited
// file gets wrong is refused with a reason.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Replay.h"
#include "game/persistence/TempDir.h"

namespace {

using Kind = eng::InputEvent::Kind;

app::Replay sample() {
  app::Replay r;
  // A seed that passed through a double would lose its low bits, as a double holds only 53.
  r.seed = 18446744073709551557ull; // the largest 64-bit prime: a seed needs all its bits
  r.language = "es";
  r.frames = 500;
  // The bytes include zero and values above 0x7f, which break if a save is handled as C text or
  // signed characters, and 0x00 and 0x01 need their leading zero in hex.
  r.saves["datos.dat"] = {0x00, 0x01, 0xfe, 0xff, 0x7f};
  // An empty save has to come back as an entry without bytes; if it were dropped, the comparison
  // of the whole maps would fail.
  r.saves["quest.dat"] = {};
  // Frames count from 1, never go back and may repeat, as frame 2 does; the last event sits on the
  // last frame, 500. Positions such as 1e-7f and 641.123456f come back equal only if enough digits
  // are written.
  r.events = {
      {1, {Kind::PointerDown, 0, {640.f, 300.f}, eng::Key::Space}},
      {2, {Kind::PointerMoved, 0, {641.123456f, 299.0000305f}, eng::Key::Space}},
      {2, {Kind::PointerUp, 0, {641.123456f, 299.0000305f}, eng::Key::Space}},
      {10, {Kind::TouchBegan, 3, {0.1f, 719.9f}, eng::Key::Space}},
      {11, {Kind::TouchMoved, 3, {1e-7f, 700.f}, eng::Key::Space}},
      {12, {Kind::TouchEnded, 3, {-2.5f, 700.f}, eng::Key::Space}},
      {400, {Kind::KeyDown, 0, {}, eng::Key::F12}},
      {500, {Kind::KeyUp, 0, {}, eng::Key::Escape}},
  };
  // The hash starts with a zero digit, which has to be written, since the reader refuses a hash
  // that is too short.
  r.outcome = app::Replay::Outcome{0x0123456789abcdefull, 4321, {123.456f, 0.f, -3.25f}, 99.5f};
  return r;
}

TEST(ReplayTest, WhatIsWrittenReadsBackTheSameToTheLastBit) {
  const app::Replay r = sample();
  const std::string text = app::formatReplay(r);
  const app::ReplayRead back = app::parseReplay(text);
  ASSERT_TRUE(back.replay) << back.error;
  EXPECT_EQ(back.replay->seed, r.seed);
  EXPECT_EQ(back.replay->language, r.language);
  EXPECT_EQ(back.replay->frames, r.frames);
  EXPECT_EQ(back.replay->saves, r.saves);
  EXPECT_EQ(back.replay->events, r.events);
  EXPECT_EQ(back.replay->outcome, r.outcome);
  // One event per line, so that a recording can be read and compared by eye.
  EXPECT_NE(text.find("\n  [1,\"pointerDown\",640.0,300.0],\n"), std::string::npos) << text;

  // A recording cut short keeps no outcome, and reads back without one.
  app::Replay noOutcome = r;
  noOutcome.outcome.reset();
  const app::ReplayRead cut = app::parseReplay(app::formatReplay(noOutcome));
  ASSERT_TRUE(cut.replay) << cut.error;
  EXPECT_FALSE(cut.replay->outcome);
}

TEST(ReplayTest, AFileOnDiskReadsBackAndAMissingOneSaysSo) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(app::writeReplay(sample(), dir.file("a.replay"), error)) << error;
  const app::ReplayRead back = app::readReplay(dir.file("a.replay"));
  ASSERT_TRUE(back.replay) << back.error;
  // sample() builds the same value on each call, so a fresh one serves for the comparison.
  EXPECT_EQ(back.replay->events, sample().events);

  const app::ReplayRead missing = app::readReplay(dir.file("none.replay"));
  EXPECT_FALSE(missing.replay);
  EXPECT_NE(missing.error.find("none.replay"), std::string::npos);
  // The folder "no" does not exist, so the write has to report failure and not create the folders
  // on the way.
  EXPECT_FALSE(app::writeReplay(sample(), dir.file("no/such/folder.replay"), error));
}

struct BadCase {
  const char* what;
  std::string text;
  const char* reason; // a fragment of the error
};

// Wraps events in a header that is valid by itself, with 100 frames, so an event on frame 100 fits
// and one on 101 does not. The extra text goes in before "events" and must bring its own trailing
// comma, as in "saves": {...}, or the JSON breaks.
std::string withEvents(const std::string& events, const std::string& extra = {}) {
  return R"({"vortelan": "replay", "version": 1, "seed": 1, "frames": 100, )" + extra + R"("events": [)" + events +
         "]}";
}

// Takes the frame count as text, so that 18446744073709551615 reaches the parser digit for digit.
std::string withFrames(const std::string& frames, const std::string& events) {
  return R"({"vortelan": "replay", "version": 1, "seed": 1, "frames": )" + frames + R"(, "events": [)" + events + "]}";
}

// nested(2) gives "[[]]". The brackets balance at any depth, so the text stays valid JSON and only
// its depth can be refused.
std::string nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ReplayTest, DamagedOrHandEditedFilesAreRefusedWithTheReason) {
  // Some rows aim at one check among several. The count 2^64 - 1 would become -1 in a signed
  // 64-bit number and slip under an upper limit. The event on frame 999999999 lies inside its own
  // count of 1000000000, so only the limit on frames can refuse it. The position 1e300 is a valid
  // double but far beyond the largest float, about 3.4e38.
  const std::vector<BadCase> cases = {
      {"not JSON", "{\"vortelan\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
      // Under a key the reader never looks at, followed by another key: building it alone used
      // to overflow the stack.
      {"an array nested 60,000 deep", R"({"vortelan": "replay", "x": )" + nested(60000) + R"(, "version": 1})",
       "levels deep"},
      {"a billion frames", withFrames("1000000000", ""), "more than a recording holds"},
      {"2^64 - 1 frames", withFrames("18446744073709551615", ""), "more than a recording holds"},
      {"an event a billion frames in", withFrames("1000000000", R"([999999999, "pointerDown", 1, 1])"),
       "more than a recording holds"},
      {"another file", R"({"name": "x"})", "not a Vortelan replay"},
      {"a newer version", R"({"vortelan": "replay", "version": 2, "seed": 1, "frames": 1, "events": []})",
       "another version"},
      {"no seed", R"({"vortelan": "replay", "version": 1, "frames": 1, "events": []})", "seed"},
      {"a negative seed", R"({"vortelan": "replay", "version": 1, "seed": -4, "frames": 1, "events": []})", "seed"},
      {"no events", R"({"vortelan": "replay", "version": 1, "seed": 1, "frames": 1})", "events"},
      {"frames going back", withEvents(R"([5, "pointerDown", 1, 1], [4, "pointerUp", 1, 1])"), "going back"},
      {"frame 0", withEvents(R"([0, "pointerDown", 1, 1])"), "from 1"},
      {"after the last frame", withEvents(R"([101, "pointerDown", 1, 1])"), "frame count"},
      {"an unknown kind", withEvents(R"([1, "mouseWheel", 1, 1])"), "unknown event kind"},
      {"an unknown key", withEvents(R"([1, "keyDown", "F99"])"), "key"},
      {"a key as a number", withEvents(R"([1, "keyDown", 3])"), "key"},
      {"a touch with no finger", withEvents(R"([1, "touchBegan", 1.5, 2.5])"), "finger"},
      {"a negative finger", withEvents(R"([1, "touchBegan", -1, 1, 2])"), "finger"},
      {"a position as text", withEvents(R"([1, "pointerDown", "640", 300])"), "not a number"},
      {"a position beyond a float", withEvents(R"([1, "pointerDown", 1e300, 300])"), "not a number"},
      {"a pointer with a finger", withEvents(R"([1, "pointerDown", 0, 1, 2])"), "pointer event"},
      {"an event that is no list", withEvents(R"({"frame": 1})"), "[frame, kind"},
      {"a save outside the folder", withEvents("", R"("saves": {"../datos.dat": "00"}, )"), "plain file name"},
      {"a save in a subfolder", withEvents("", R"("saves": {"a/b": "00"}, )"), "plain file name"},
      {"a save of odd hex", withEvents("", R"("saves": {"datos.dat": "abc"}, )"), "hex"},
      {"a save of bad hex", withEvents("", R"("saves": {"datos.dat": "zz"}, )"), "hex"},
      {"a short hash", withEvents("", R"("outcome": {"trajectoryHash": "12", "fixedSteps": 1, "distances": []}, )"),
       "outcome"},
      {"a distance as text",
       withEvents("", R"("outcome": {"trajectoryHash": "0123456789abcdef", "fixedSteps": 1, "distances": ["1"]}, )"),
       "outcome"},
  };
  for (const BadCase& c : cases) {
    const app::ReplayRead r = app::parseReplay(c.text);
    EXPECT_FALSE(r.replay) << c.what;
    // The reason is checked as well as the refusal, since a text refused for some other fault
    // would otherwise pass.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
  }
  // A day of play is the longest recording.
  const std::string longest = std::to_string(app::Replay::kMaxFrames);
  // Both the count and the event's frame equal kMaxFrames, so this shows that the two limits
  // include their last value. One frame more in the count would be too long.
  const app::ReplayRead day = app::parseReplay(withFrames(longest, "[" + longest + R"(, "pointerDown", 1, 1])"));
  ASSERT_TRUE(day.replay) << day.error;
  EXPECT_EQ(day.replay->frames, app::Replay::kMaxFrames);
  // The same frame twice is fine: a press and a release may come in one frame.
  EXPECT_TRUE(app::parseReplay(withEvents(R"([3, "pointerDown", 1, 1], [3, "pointerUp", 1, 1])")).replay);
}

TEST(ReplayTest, OnlyPlainNamesMayBeSaveFiles) {
  // Dots inside a name are fine, even several of them; "." and ".." are refused below only as
  // whole names.
  for (const char* good : {"datos.dat", "quest.dat", "datos.dat.damaged.2", "a-b_c"}) {
    EXPECT_TRUE(app::isPlainFileName(good)) << good;
  }
  // A missing slash is not enough: the empty name, a backslash, a space and a colon are refused
  // too.
  for (const char* bad : {"", ".", "..", "../x", "/etc/passwd", "a\\b", "sp ace", "c:x"}) {
    EXPECT_FALSE(app::isPlainFileName(bad)) << bad;
  }
}

TEST(ReplayTest, HashesAreSixteenHexDigits) {
  EXPECT_EQ(app::hashText(0), "0000000000000000");
  // Three digits are padded with thirteen zeros on the left, so hashes of different size line up
  // and compare as text.
  EXPECT_EQ(app::hashText(0xabcull), "0000000000000abc");
  EXPECT_EQ(app::hashText(~0ull), "ffffffffffffffff");
}

} // namespace
