#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// The key a tune is written in: a tonic and a scale, so that melodies are written as scale
// degrees and can move to another key or mood by changing two words.
struct MusicalKey {
  int tonic = 0;          // semitones above C
  std::vector<int> steps; // the scale, in semitones from the tonic
};

// "C", "F#", "Bb" with "major", "minor", "dorian", "mixolydian", "phrygian", "lydian",
// "harmonicMinor", "majorPentatonic", "minorPentatonic", "blues" or "chromatic".
// An empty result means the name is unknown.
[[nodiscard]] std::vector<int> scaleSteps(std::string_view scale);
[[nodiscard]] int tonicFromName(std::string_view name); // -1 when unknown

// Reads a line of a tune. Tokens are separated by spaces, one token a `step` (in beats):
//   1 .. 7      a scale degree in the track's octave; 8, 9... go on into the next octave
//   #, b        after a degree: a semitone up or down (5# 7b)
//   ' and ,     after a degree: an octave up or down (1' 5,)
//   1/3/5       degrees sounding together
//   !  ?        after a note: accented or soft
//   _           holds the note before for one more step
//   .           a rest
//   x X         a hit (drums): normal or accented
//   |           a bar line, for the eye only
struct ScoreParse {
  std::vector<ScoreNote> notes;
  double beats = 0.0; // the length of the line
  std::string error;  // empty when the line reads well
};
[[nodiscard]] ScoreParse parseScore(std::string_view text, const MusicalKey& key, int octave, double step);

} // namespace eng
