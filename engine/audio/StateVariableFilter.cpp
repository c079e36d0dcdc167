/*
 * Filters a signal sample by sample. setCutoff works out three coefficients, and process applies
 * them to two state values carried between calls, so each signal needs its own filter.
 */
#include "engine/audio/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng {

StateVariableFilter::StateVariableFilter(FilterType type, float q) : type_(type), k_(1.f / std::max(q, 0.1f)) {
  setCutoff(1000.f);
}

void StateVariableFilter::setCutoff(float hz) {
  constexpr auto kRate = static_cast<float>(AudioClip::kSampleRate);
  // The tangent below grows without limit towards half the sample rate, so the cut-off stops at
  // 0.45 of it.
  const float fc = std::clamp(hz, 20.f, 0.45f * kRate);
  const float g = std::tan(3.14159265f * fc / kRate);
  a1_ = 1.f / (1.f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float StateVariableFilter::process(float in) {
  const float v3 = in - ic2_;
  const float v1 = a1_ * ic1_ + a2_ * v3;
  const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.f * v1 - ic1_;
  ic2_ = 2.f * v2 - ic2_;
  switch (type_) {
  case FilterType::Lowpass:
    return v2;
  case FilterType::Highpass:
    return in - k_ * v1 - v2;
  case FilterType::Bandpass:
    return k_ * v1;
  case FilterType::None:
    break;
  }
  return in;
}

} // namespace eng
