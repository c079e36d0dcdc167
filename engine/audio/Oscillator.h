#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// One oscillator of a voice. Square and saw are band-limited (polyBLEP) so that high notes do
// not alias into hiss; noise is a fixed generator seeded per note, so a recipe always gives
// the same sound.
class Oscillator {
public:
  Oscillator(Wave wave, std::uint32_t seed, float duty = 0.5f, std::vector<float> harmonics = {});

  // The next sample at `freq` Hz.
  float next(float freq);

private:
  float noise();
  float pluck(float freq);

  Wave wave_;
  float duty_;
  std::vector<float> harmonics_;
  float harmonicsNorm_ = 1.f;
  double phase_ = 0.0;
  std::uint32_t state_;
  float held_ = 0.f;          // step noise: the value held until the next step
  std::vector<float> string_; // pluck: the vibrating string
  std::size_t stringPos_ = 0;
};

} // namespace eng
