#pragma once

#include "engine/audio/SoundRecipe.h"

namespace eng {

// A two-pole state-variable filter (the trapezoidal form): stays stable while its cut-off
// sweeps every sample, which the effects do all the time.
class StateVariableFilter {
public:
  StateVariableFilter(FilterType type, float q);

  void setCutoff(float hz);
  // Low-pass, high-pass or band-pass (unity gain at the centre) of the next sample.
  float process(float in);

private:
  FilterType type_;
  float k_;
  float a1_ = 0.f, a2_ = 0.f, a3_ = 0.f;
  float ic1_ = 0.f, ic2_ = 0.f;
};

} // namespace eng
