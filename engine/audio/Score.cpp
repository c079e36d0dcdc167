/*
 * Turns a line of tune text into timed notes. parseScore() splits it at white space, readToken()
 * sorts each word into notes, hold or rest, and readDegree() eats one degree at a time from the
 * front of the word. Each token except a bar line moves the time on by one step. The first bad
 * token ends the reading with `error` set and `beats` still 0, though the notes read so far stay
 * in the result.
 */
#include "engine/audio/Score.h"

#include <cctype>
#include <map>

namespace eng {

std::vector<int> scaleSteps(std::string_view scale) {
  static const std::map<std::string_view, std::vector<int>> scales = {
      {"major", {0, 2, 4, 5, 7, 9, 11}},
      {"minor", {0, 2, 3, 5, 7, 8, 10}},
      {"harmonicMinor", {0, 2, 3, 5, 7, 8, 11}},
      {"dorian", {0, 2, 3, 5, 7, 9, 10}},
      {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
      {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
      {"lydian", {0, 2, 4, 6, 7, 9, 11}},
      {"majorPentatonic", {0, 2, 4, 7, 9}},
      {"minorPentatonic", {0, 3, 5, 7, 10}},
      {"blues", {0, 3, 5, 6, 7, 10}},
      {"chromatic", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  auto it = scales.find(scale);
  return it == scales.end() ? std::vector<int>{} : it->second;
}

int tonicFromName(std::string_view name) {
  static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.empty() || name.size() > 2) {
    return -1;
  }
  auto it = letters.find(name[0]);
  if (it == letters.end()) {
    return -1;
  }
  int t = it->second;
  if (name.size() == 2) {
    if (name[1] == '#') {
      ++t;
    } else if (name[1] == 'b') {
      --t;
    } else {
      return -1;
    }
  }
  // Wraps names that leave the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
  return (t + 12) % 12;
}

namespace {

struct Token {
  std::vector<float> pitches;
  float velocity = 0.8f;
  enum class Kind { Notes, Hold, Rest } kind = Kind::Notes;
};

// One degree with its marks, from the front of `t`; false if it is not one.
bool readDegree(std::string_view& t, const MusicalKey& key, int octave, float& pitch) {
  std::size_t i = 0;
  int degree = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) != 0) {
    degree = degree * 10 + (t[i] - '0');
    ++i;
    // The limit also keeps a long row of digits from overflowing the int.
    if (degree > 99) {
      return false;
    }
  }
  if (i == 0 || degree < 1) {
    return false;
  }
  const int size = static_cast<int>(key.steps.size());
  const int index = degree - 1;
  // Degrees past the end of the scale climb by octaves: in major, 9 has index 8, so step 1 (2
  // semitones) plus 12 gives 14. In a five-note scale 6 is already the octave. The scale must not
  // be empty, which parseScore() checks first.
  int semis = key.steps[static_cast<std::size_t>(index % size)] + 12 * (index / size);
  // Marks may be repeated and mixed, and they add up: 1'' is two octaves up.
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '#') {
      ++semis;
    } else if (c == 'b') {
      --semis;
    } else if (c == '\'') {
      semis += 12;
    } else if (c == ',') {
      semis -= 12;
    } else {
      break;
    }
  }
  t.remove_prefix(i);
  // Degree 1 in octave 4 with tonic 0 gives 60, middle C in MIDI numbering.
  pitch = static_cast<float>(12 * (octave + 1) + key.tonic + semis);
  return true;
}

bool readToken(std::string_view t, const MusicalKey& key, int octave, Token& out) {
  if (t == "_") {
    out.kind = Token::Kind::Hold;
    return true;
  }
  if (t == ".") {
    out.kind = Token::Kind::Rest;
    return true;
  }
  if (t == "x" || t == "X") {
    out.pitches = {static_cast<float>(12 * (octave + 1) + key.tonic)};
    out.velocity = t == "X" ? 1.f : 0.7f;
    return true;
  }
  // A slash must be followed by another degree, so "1/" fails on the empty rest.
  while (true) {
    float p = 0.f;
    if (!readDegree(t, key, octave, p)) {
      return false;
    }
    out.pitches.push_back(p);
    if (t.empty() || t.front() != '/') {
      break;
    }
    t.remove_prefix(1);
  }
  if (!t.empty() && (t.front() == '!' || t.front() == '?')) {
    out.velocity = t.front() == '!' ? 1.f : 0.5f;
    t.remove_prefix(1);
  }
  // Anything left over spoils the token: the accent comes last and counts for the whole chord, so
  // "1!/3" is refused.
  return t.empty();
}

} // namespace

ScoreParse parseScore(std::string_view text, const MusicalKey& key, int octave, double step) {
  ScoreParse r;
  if (key.steps.empty()) {
    r.error = "no scale";
    return r;
  }
  std::size_t lastStart = 0; // first note of the last sounding token
  bool canHold = false;
  double at = 0.0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])) != 0) {
      ++pos;
    }
    const std::size_t begin = pos;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])) == 0) {
      ++pos;
    }
    const std::string_view t = text.substr(begin, pos - begin);
    // White space at the end of the text leaves an empty token. A bar line takes no time and
    // leaves canHold alone, so a note can be held across it.
    if (t.empty() || t == "|") {
      continue;
    }
    Token tok;
    if (!readToken(t, key, octave, tok)) {
      r.error = "cannot read the note '" + std::string(t) + "'";
      return r;
    }
    if (tok.kind == Token::Kind::Hold) {
      if (!canHold) {
        r.error = "'_' holds nothing (it must follow a note)";
        return r;
      }
      // From lastStart to the end are the notes of one token, so a whole chord grows together:
      // "1/3 _" at step 0.5 gives two notes of length 1.
      for (std::size_t i = lastStart; i < r.notes.size(); ++i) {
        r.notes[i].length += step;
      }
    } else if (tok.kind == Token::Kind::Rest) {
      // A rest ends the note for good: "1 . _" is an error.
      canHold = false;
    } else {
      lastStart = r.notes.size();
      for (float p : tok.pitches) {
        r.notes.push_back({at, step, p, tok.velocity});
      }
      canHold = true;
    }
    at += step;
  }
  r.beats = at;
  return r;
}

} // namespace eng
