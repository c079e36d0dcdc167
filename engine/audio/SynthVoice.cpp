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

float semitones(float s) { return std::exp2(s / 12.f); }
}  // namespace

SynthVoice::SynthVoice(const VoiceSpec& spec, float noteFreq, float gate, float velocity, std::uint32_t seed)
    : spec_(spec), noteFreq_(noteFreq), gate_(gate), velocity_(velocity), seed_(seed) {}

float SynthVoice::length() const { return Envelope(spec_.envelope, gate_).length(); }

std::vector<float> SynthVoice::render() const {
  const Envelope env(spec_.envelope, gate_);
  const auto n = static_cast<std::size_t>(std::ceil(env.length() * kRate));
  std::vector<float> out(n);

  Oscillator osc(spec_.wave, seed_, spec_.duty, spec_.harmonics);
  Oscillator osc2(spec_.wave, seed_ * 2654435761u + 1u, spec_.duty, spec_.harmonics);
  const float detuneRatio = semitones(spec_.detune / 100.f);
  StateVariableFilter filter(spec_.filter.type, spec_.filter.q);
  std::vector<StateVariableFilter> peaks;
  for (std::size_t i = 0; i < spec_.formants.peaks.size() && i < 3; ++i) {
    peaks.emplace_back(FilterType::Bandpass, spec_.formants.q);
  }
  const bool filtered = spec_.filter.type != FilterType::None;
  const float driveGain = 1.f + spec_.drive;
  const float driveNorm = 1.f / std::tanh(driveGain);
  const float crushSteps = std::exp2(static_cast<float>(std::max(spec_.crushBits, 1) - 1));

  // With no sustain, the note is silent once attack and decay are over: stop there.
  const float audibleFor = spec_.envelope.sustain > 0.f
                               ? env.length()
                               : std::min(env.length(), std::max(spec_.envelope.attack, Envelope::kMinAttack) +
                                                            spec_.envelope.decay + Envelope::kMinRelease);
  const auto audible = std::min(n, static_cast<std::size_t>(std::ceil(audibleFor * kRate)));
  float f = 0.f;
  float wobble = 1.f;  // tremolo
  for (std::size_t i = 0; i < audible; ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (i % kControlEvery == 0) {
      // Pitch, tremolo and filters move at the control rate: smooth to the ear, cheap to make.
      const float u = gate_ > 0.f ? std::min(t / gate_, 1.f) : 1.f;  // where the curves are
      f = noteFreq_ > 0.f ? noteFreq_ : spec_.freq.at(u);
      if (!spec_.bend.empty()) {
        f *= semitones(spec_.bend.at(u));
      }
      if (!spec_.vibratoDepth.empty()) {
        f *= semitones(spec_.vibratoDepth.at(u) * std::sin(kTwoPi * spec_.vibratoRate * t));
      }
      if (!spec_.tremoloDepth.empty()) {
        wobble = 1.f - spec_.tremoloDepth.at(u) * (0.5f + 0.5f * std::sin(kTwoPi * spec_.tremoloRate * t));
      }
      for (std::size_t p = 0; p < peaks.size(); ++p) {
        peaks[p].setCutoff(spec_.formants.peaks[p].at(u));
      }
      if (filtered) {
        filter.setCutoff(spec_.filter.cutoff.at(u));
      }
    }
    float s = osc.next(f);
    if (spec_.detune != 0.f) {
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
    s *= env.at(t) * velocity_ * wobble;
    if (spec_.drive > 0.f) {
      s = std::tanh(driveGain * s) * driveNorm;
    }
    if (spec_.crushBits > 0) {
      s = std::round(s * crushSteps) / crushSteps;
    }
    out[i] = s * spec_.volume;
  }
  return out;
}

}  // namespace eng
