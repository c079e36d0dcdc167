#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

// A value that moves over a note: one number, or several spread evenly from the start of
// the note to its release (then held). Pitches and cut-offs move on a log scale.
struct Curve {
  std::vector<float> points;
  bool logScale = false;

  [[nodiscard]] bool empty() const { return points.empty(); }
  // t in [0, 1] across the moving span.
  [[nodiscard]] float at(float t) const;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise, StepNoise, Pluck };

// Attack, decay, sustain (a level), release: seconds except the sustain level.
struct EnvelopeDef {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 1.f;
  float release = 0.05f;
};

enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct FilterDef {
  FilterType type = FilterType::None;
  Curve cutoff{{}, true}; // Hz
  float q = 0.707f;
};

// Vowel-like resonances: up to three band-pass peaks that glide together (a "wow").
struct FormantDef {
  std::vector<Curve> peaks; // each a curve of centre frequencies in Hz
  float q = 6.f;
};

// How one note sounds: an oscillator with its envelope, modulation and filter.
struct VoiceDef {
  Wave wave = Wave::Sine;
  Curve freq{{}, true};         // Hz; for tune instruments empty means "the note's pitch"
  Curve bend;                   // semitones added over the note (a drum's drop, a slide)
  float duty = 0.5f;            // square only
  std::vector<float> harmonics; // sine only: amplitude of partials 1, 2, 3...
  float detune = 0.f;           // cents of a second, detuned oscillator (0: none)
  float vibratoRate = 5.f;      // Hz
  Curve vibratoDepth;           // semitones
  float tremoloRate = 8.f;      // Hz
  Curve tremoloDepth;           // 0..1
  EnvelopeDef envelope;
  FilterDef filter;
  FormantDef formants;
  float drive = 0.f; // soft saturation amount (0: clean)
  int crushBits = 0; // 0: no bit reduction
  float volume = 1.f;
  float pan = 0.f; // -1 left .. 1 right
};

// One sound of an effect: a voice held for `length` seconds from `start`, or, with notes, a
// quick run of that voice (one note every `step` seconds).
struct EffectLayer {
  VoiceDef voice;
  float start = 0.f;
  float length = 0.1f;
  std::vector<float> notes; // Hz; empty: one note at voice.freq
  float step = 0.1f;
};

struct EchoDef {
  float delay = 0.f; // seconds (0: no echo)
  float feedback = 0.3f;
  float mix = 0.3f;
};

// One note of a tune, in beats.
struct ScoreNote {
  double start = 0.0;
  double length = 0.0;
  float pitch = 0.f; // MIDI note number (60 = middle C)
  float velocity = 0.8f;
};

struct TuneTrack {
  std::string instrument;
  std::vector<ScoreNote> notes;
  double patternBeats = 0.0; // the pattern repeats to fill the tune
  float volume = 1.f;
  float echoSend = 0.f;
};

// What the synthesizer makes: an effect (layers in seconds) or a tune (tracks in beats).
struct SoundRecipe {
  enum class Kind { Effect, Tune };
  std::string name;
  Kind kind = Kind::Effect;
  bool loop = false;
  bool stereo = false;
  float loudness = -15.f; // dB of the loudest 50 ms
  std::uint32_t seed = 1;
  EchoDef echo;

  // Effects.
  float length = 0.f;      // 0: as long as the layers ring
  float crossfade = 0.05f; // loops: seconds blended across the loop point
  std::vector<EffectLayer> layers;

  // Tunes.
  float tempo = 120.f;
  int beatsPerBar = 4;
  int bars = 8;
  std::map<std::string, VoiceDef> instruments;
  std::vector<TuneTrack> tracks;

  [[nodiscard]] double beatSeconds() const { return 60.0 / static_cast<double>(tempo); }
  [[nodiscard]] double tuneSeconds() const { return beatSeconds() * beatsPerBar * bars; }
};

} // namespace eng
