#include "engine/audio/SynthVoice.h"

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
constexpr std::size_t kControlEvery = 16;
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

  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float u = gate_ > 0.f ? std::min(t / gate_, 1.f) : 1.f;  // where the curves are

    float f = noteFreq_ > 0.f ? noteFreq_ : spec_.freq.at(u);
    if (!spec_.bend.empty()) {
      f *= semitones(spec_.bend.at(u));
    }
    if (!spec_.vibratoDepth.empty()) {
      f *= semitones(spec_.vibratoDepth.at(u) * std::sin(kTwoPi * spec_.vibratoRate * t));
    }
    float s = osc.next(f);
    if (spec_.detune != 0.f) {
      s = 0.5f * (s + osc2.next(f * detuneRatio));
    }
    if (i % kControlEvery == 0) {
      for (std::size_t p = 0; p < peaks.size(); ++p) {
        peaks[p].setCutoff(spec_.formants.peaks[p].at(u));
      }
      if (filtered) {
        filter.setCutoff(spec_.filter.cutoff.at(u));
      }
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
    float amp = env.at(t) * velocity_;
    if (!spec_.tremoloDepth.empty()) {
      const float d = spec_.tremoloDepth.at(u);
      amp *= 1.f - d * (0.5f + 0.5f * std::sin(kTwoPi * spec_.tremoloRate * t));
    }
    s *= amp;
    if (spec_.drive > 0.f) {
      const float k = 1.f + spec_.drive;
      s = std::tanh(k * s) / std::tanh(k);
    }
    if (spec_.crushBits > 0) {
      const float q = std::exp2(static_cast<float>(spec_.crushBits - 1));
      s = std::round(s * q) / q;
    }
    out[i] = s * spec_.volume;
  }
  return out;
}

}  // namespace eng
