/*
 * Checks the reader of written scores, which turns a line of scale degrees into notes with a
 * pitch, start, length and velocity. Pitches are MIDI numbers worked out from key and octave, and
 * times are in beats, counted from the length given for one step.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Score.h"

namespace {

eng::MusicalKey key(const char* tonic, const char* scale) {
  return {eng::tonicFromName(tonic), eng::scaleSteps(scale)};
}

std::vector<float> pitches(const eng::ScoreParse& s) {
  std::vector<float> out;
  for (const eng::ScoreNote& n : s.notes) {
    out.push_back(n.pitch);
  }
  return out;
}

TEST(ScoreTest, DegreesFollowTheKeyAndTheirMarks) {
  struct Case {
    const char* tonic;
    const char* scale;
    int octave;
    const char* line;
    // C in octave 4 is 60. In G major, octave 2, "1" is 43, "5," is 50 less an octave, 38, and
    // "1''" is 43 plus two octaves, 67.
    std::vector<float> midi;
  };
  const Case cases[] = {
      {"C", "major", 4, "1 3 5 1'", {60, 64, 67, 72}},    {"A", "minor", 4, "1 3 5 7", {69, 72, 76, 79}},
      {"A", "harmonicMinor", 4, "7 7b 7#", {80, 79, 81}}, {"G", "major", 2, "1 5, 1''", {43, 38, 67}},
      {"C", "majorPentatonic", 4, "5 6 7", {69, 72, 74}}, // past the fifth degree: the next octave
      {"Bb", "major", 3, "1/3/5", {58, 62, 65}},
  };
  for (const Case& c : cases) {
    const eng::ScoreParse s = eng::parseScore(c.line, key(c.tonic, c.scale), c.octave, 0.5);
    ASSERT_TRUE(s.error.empty()) << c.line << ": " << s.error;
    EXPECT_EQ(pitches(s), c.midi) << c.line;
  }
}

TEST(ScoreTest, HoldsRestsAndAccentsShapeTheNotes) {
  const eng::ScoreParse s = eng::parseScore("1 _ _ . | 2/4! _ x X 3?", key("C", "major"), 4, 0.5);
  ASSERT_TRUE(s.error.empty()) << s.error;
  // Nine steps of half a beat; a chord is one step and the bar line none.
  EXPECT_DOUBLE_EQ(s.beats, 4.5);
  ASSERT_EQ(s.notes.size(), 6u);
  EXPECT_DOUBLE_EQ(s.notes[0].length, 1.5) << "held for two more steps";
  EXPECT_DOUBLE_EQ(s.notes[1].start, 2.0) << "after the rest; the bar line takes no time";
  EXPECT_DOUBLE_EQ(s.notes[2].length, 1.0) << "a hold lengthens every note of a chord";
  EXPECT_FLOAT_EQ(s.notes[1].velocity, 1.f);
  EXPECT_GT(s.notes[4].velocity, s.notes[3].velocity) << "X is louder than x";
  EXPECT_LT(s.notes[5].velocity, s.notes[3].velocity);
}

TEST(ScoreTest, WhatCannotBeReadIsAnError) {
  // A hold needs a note before it, so "_" fails, and so does ". _", where only a rest comes first.
  for (const char* line : {"0", "8x", "1/", "1 q", "_", ". _", "1!!", "123"}) {
    EXPECT_FALSE(eng::parseScore(line, key("C", "major"), 4, 0.5).error.empty()) << line;
  }
  EXPECT_EQ(eng::tonicFromName("H"), -1);
  // One below C wraps round to 11, which keeps -1 free to mean an unknown name.
  EXPECT_EQ(eng::tonicFromName("Cb"), 11);
  EXPECT_TRUE(eng::scaleSteps("nonsense").empty());
}

} // namespace
