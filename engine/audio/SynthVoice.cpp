/*
 * Renders one note in a single pass over a buffer sized by its envelope. Pitch, tremolo and filter
 * cutoffs are refreshed every eighth sample, while the oscillators, filters, envelope, drive and
 * bit reduction run on each sample. Oscillators and filters are local to render(), so one call
 * leaves no state behind for the next. The voice definition is held by reference and must outlive
 * the voice.
 */
#include "engine/audio/SynthVoice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/StateVariableFilter.h"

namespace eng {

namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 6.2831853f;
// Moving filters are re-tuned this often (samples): often enough to sound smooth, rarely
// enough that a whole tune renders in a blink.
constexpr std::size_t kControlEvery = 8;
constexpr float kFormantGains[3] = {1.f, 0.6f, 0.35f};

float semitones(float s) {
  return std::exp2(s / 12.f);
}
} // namespace

SynthVoice::SynthVoice(const VoiceDef& def, float noteFreq, float gate, float velocity, std::uint32_t seed)
    : def_(def), noteFreq_(noteFreq), gate_(gate), velocity_(velocity), seed_(seed) {}

float SynthVoice::length() const {
  return Envelope(def_.envelope, gate_).length();
}

std::vector<float> SynthVoice::render() const {
  const Envelope env(def_.envelope, gate_);
  const auto n = static_cast<std::size_t>(std::ceil(env.length() * kRate));
  std::vector<float> out(n);

  Oscillator osc(def_.wave, seed_, def_.duty, def_.harmonics);
  // The seed wraps freely, as unsigned arithmetic does: seed 0 becomes 1 here.
  Oscillator osc2(def_.wave, seed_ * 2654435761u + 1u, def_.duty, def_.harmonics);
  // Detune is in hundredths of a semitone: 100 gives a ratio of about 1.059.
  const float detuneRatio = semitones(def_.detune / 100.f);
  StateVariableFilter filter(def_.filter.type, def_.filter.q);
  std::vector<StateVariableFilter> peaks;
  // No more peaks than kFormantGains has entries; further ones are ignored.
  for (std::size_t i = 0; i < def_.formants.peaks.size() && i < 3; ++i) {
    peaks.emplace_back(FilterType::Bandpass, def_.formants.q);
  }
  const bool filtered = def_.filter.type != FilterType::None;
  const float driveGain = 1.f + def_.drive;
  // Brings a full-scale input back to full scale after tanh, whatever the drive.
  const float driveNorm = 1.f / std::tanh(driveGain);
  // 4 bits give 2^3 = 8 steps per unit, so samples land on multiples of 1/8.
  const float crushSteps = std::exp2(static_cast<float>(std::max(def_.crushBits, 1) - 1));

  // With no sustain, the note is silent once attack and decay are over: stop there.
  const float audibleFor = def_.envelope.sustain > 0.f
                               ? env.length()
                               : std::min(env.length(), std::max(def_.envelope.attack, Envelope::kMinAttack) +
                                                            def_.envelope.decay + Envelope::kMinRelease);
  // Samples past this point keep the zeros the vector was filled with, so the note still has its
  // full length.
  const auto audible = std::min(n, static_cast<std::size_t>(std::ceil(audibleFor * kRate)));
  float f = 0.f;
  float wobble = 1.f; // tremolo
  for (std::size_t i = 0; i < audible; ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % kControlEvery == 0) {
      // Pitch, tremolo and filters move at the control rate: smooth to the ear, cheap to make.
      const float u = gate_ > 0.f ? std::min(t / gate_, 1.f) : 1.f; // where the curves are
      f = noteFreq_ > 0.f ? noteFreq_ : def_.freq.at(u);
      if (!def_.bend.empty()) {
        f *= semitones(def_.bend.at(u));
      }
      if (!def_.vibratoDepth.empty()) {
        f *= semitones(def_.vibratoDepth.at(u) * std::sin(kTwoPi * def_.vibratoRate * t));
      }
      if (!def_.tremoloDepth.empty()) {
        // A depth of 0.4 swings the gain between 1 and 0.6; it never boosts.
        wobble = 1.f - def_.tremoloDepth.at(u) * (0.5f + 0.5f * std::sin(kTwoPi * def_.tremoloRate * t));
      }
      for (std::size_t p = 0; p < peaks.size(); ++p) {
        peaks[p].setCutoff(def_.formants.peaks[p].at(u));
      }
      if (filtered) {
        filter.setCutoff(def_.filter.cutoff.at(u));
      }
    }
    float s = osc.next(f);
    if (def_.detune != 0.f) {
      // The average, not the sum, so the second oscillator does not raise the peak level.
      s = 0.5f * (s + osc2.next(f * detuneRatio));
    }
    if (!peaks.empty()) {
      float v = 0.f;
      for (std::size_t p = 0; p < peaks.size(); ++p) {
        v += kFormantGains[p] * peaks[p].process(s);
      }
      s = v;
    }
    if (filtered) {
      s = filter.process(s);
    }
    // The envelope comes before the drive, so loud parts of a note saturate more than its fading
    // tail. The recipe's volume comes last and only scales the result.
    s *= env.at(t) * velocity_ * wobble;
    if (def_.drive > 0.f) {
      s = std::tanh(driveGain * s) * driveNorm;
    }
    if (def_.crushBits > 0) {
      s = std::round(s * crushSteps) / crushSteps;
    }
    out[i] = s * def_.volume;
  }
  return out;
}

} // namespace eng
