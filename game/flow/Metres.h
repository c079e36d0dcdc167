#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

// Rounds to the nearest whole number, a half to the even neighbour (0.5 gives 0, 1.5 gives 2).
// The stop test and the distances of the results all round this way, so that the metres shown,
// the metres added and the metres the missions get are the same number.
[[nodiscard]] inline float roundHalfEven(float v) {
  const float down = std::floor(v);
  const float part = v - down; // exact: the fraction of a float needs no more bits than it has
  if (part < 0.5f) {
    return down;
  }
  if (part > 0.5f) {
    return down + 1.f;
  }
  return std::fmod(down, 2.f) == 0.f ? down : down + 1.f;
}

// A distance in whole metres. A value no int32 holds (or not a number) cannot come from a flight
// through the world; it is kept inside the range rather than converted into nonsense.
[[nodiscard]] inline std::int32_t wholeMetres(float metres) {
  const float r = roundHalfEven(metres);
  if (std::isnan(r)) {
    return 0;
  }
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  const auto d = static_cast<double>(r);
  return d <= kLow ? std::numeric_limits<std::int32_t>::min()
                   : (d >= kHigh ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(d));
}

// The whole metres a player reads of a flight: a chicken that ends behind the start marker has
// flown nothing, and reads 0 m rather than metres below nothing.
[[nodiscard]] inline std::int32_t metresFlown(float metres) {
  return std::max<std::int32_t>(0, wholeMetres(metres));
}

// a + b, kept inside the int32 range. Totals and balances only come near its ends in a save
// edited by hand; there they stay at the end instead of wrapping round to a negative number.
[[nodiscard]] inline std::int32_t addCapped(std::int32_t a, std::int64_t b) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  const std::int64_t sum = std::int64_t{a} + std::clamp(b, kLow, kHigh);
  return static_cast<std::int32_t>(std::clamp(sum, kLow, kHigh));
}

// "1235 m".
[[nodiscard]] inline std::string metresText(std::int32_t metres) {
  return std::to_string(metres) + " m";
}

} // namespace game
