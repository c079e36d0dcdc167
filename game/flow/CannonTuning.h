#pragma once

#include <array>

namespace game {

// The aim limits and power range of the six cannons, for the scene to give their CtrlCannon.
// Limits are quaternion z values, sin(angle / 2).
//
// Why these: the launch speed is power / 5, but the chicken's horizontal speed is capped at
// its speed upgrade (15, up to 17, at level 1), so raw power alone would be trimmed away in
// the first step. Each dearer cannon therefore also aims higher: the extra power goes into
// height, the flight lasts longer at the capped speed and lands clearly farther. Cannon 1
// keeps the construction values (about 23 degrees, 14 m/s at full power).
struct CannonTuning {
  float maximaRotacion;
  float minimaRotacion;
  float minPower;
  float maxPower;
};

inline constexpr std::array<CannonTuning, 6> kCannonTunings{{
    {0.20f, -0.07f, 7.f, 70.f},   // about 23 degrees, up to 14 m/s
    {0.25f, -0.07f, 8.f, 85.f},   // about 29 degrees, 17 m/s
    {0.28f, -0.07f, 9.f, 100.f},  // about 32.5 degrees, 20 m/s
    {0.31f, -0.07f, 10.f, 115.f}, // about 36 degrees, 23 m/s
    {0.34f, -0.07f, 11.f, 130.f}, // about 40 degrees, 26 m/s
    {0.38f, -0.07f, 12.f, 150.f}, // about 44.7 degrees, 30 m/s
}};

} // namespace game
