/*
 * Reads a value off a list of evenly spaced points.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Curve::at(float t) const {
  if (points.empty()) {
    return 0.f;
  }
  if (points.size() == 1) {
    return points.front();
  }
  const float pos = std::clamp(t, 0.f, 1.f) * static_cast<float>(points.size() - 1);
  // Stopping one short of the last point keeps i + 1 valid: with three points, t = 1 gives i = 1,
  // f = 1.
  const auto i = std::min(static_cast<std::size_t>(pos), points.size() - 2);
  const float f = pos - static_cast<float>(i);
  const float a = points[i];
  const float b = points[i + 1];
  if (logScale && a > 0.f && b > 0.f) {
    return a * std::pow(b / a, f);
  }
  return a + (b - a) * f;
}

} // namespace eng
