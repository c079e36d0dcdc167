#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

// The polyBLEP correction around a step of the wave at phase 0 (dt: phase advance per sample).
float polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.f;
}
} // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t seed, float duty, std::vector<float> harmonics)
    : wave_(wave), duty_(duty), harmonics_(std::move(harmonics)), state_(seed == 0 ? 1u : seed) {
  float sum = 0.f;
  for (float h : harmonics_) {
    sum += h;
  }
  harmonicsNorm_ = sum > 0.f ? 1.f / sum : 1.f;
}

float Oscillator::noise() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
}

float Oscillator::pluck(float freq) {
  // Karplus-Strong: a burst of noise in a delay line one period long, smoothed on every pass.
  if (string_.empty()) {
    const auto period = static_cast<std::size_t>(std::clamp(kRate / std::max(freq, 20.f), 2.f, 4096.f));
    string_.resize(period);
    float prev = 0.f;
    for (float& s : string_) {
      prev = 0.5f * prev + 0.5f * noise(); // a softer pick than raw noise
      s = prev;
    }
  }
  const std::size_t next = (stringPos_ + 1) % string_.size();
  const float out = string_[stringPos_];
  string_[stringPos_] = 0.996f * 0.5f * (string_[stringPos_] + string_[next]);
  stringPos_ = next;
  return out;
}

float Oscillator::next(float freq) {
  const double dt = std::clamp(static_cast<double>(freq) / kRate, 0.0, 0.5);
  float out = 0.f;
  switch (wave_) {
  case Wave::Sine:
    if (harmonics_.empty()) {
      out = static_cast<float>(std::sin(kTwoPi * phase_));
    } else {
      // Partials by the Chebyshev recurrence sin((k+1)x) = 2cos(x)sin(kx) - sin((k-1)x):
      // one sine and one cosine a sample, however many partials.
      const double x = kTwoPi * phase_;
      const double twoCos = 2.0 * std::cos(x);
      double prev = 0.0;
      double cur = std::sin(x);
      double sum = 0.0;
      for (std::size_t h = 0; h < harmonics_.size() && static_cast<double>(h + 1) * dt < 0.5; ++h) {
        sum += static_cast<double>(harmonics_[h]) * cur;
        const double next = twoCos * cur - prev;
        prev = cur;
        cur = next;
      }
      out = static_cast<float>(sum) * harmonicsNorm_;
    }
    break;
  case Wave::Square: {
    out = phase_ < static_cast<double>(duty_) ? 1.f : -1.f;
    out += polyBlep(phase_, dt);
    double falling = phase_ + 1.0 - static_cast<double>(duty_);
    falling -= falling >= 1.0 ? 1.0 : 0.0;
    out -= polyBlep(falling, dt);
    out -= 2.f * duty_ - 1.f; // a narrow pulse is lopsided: keep it centred on zero
    break;
  }
  case Wave::Triangle:
    out = static_cast<float>(phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_);
    break;
  case Wave::Saw:
    out = static_cast<float>(2.0 * phase_ - 1.0) - polyBlep(phase_, dt);
    break;
  case Wave::Noise:
    out = noise();
    break;
  case Wave::StepNoise:
    if (phase_ + dt >= 1.0 || phase_ == 0.0) {
      held_ = noise();
    }
    out = held_;
    break;
  case Wave::Pluck:
    out = pluck(freq);
    break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) {
    phase_ -= 1.0;
  }
  return out;
}

} // namespace eng
