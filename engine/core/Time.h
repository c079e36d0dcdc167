#pragma once

#include <cstdint>

namespace eng {

// The game clock. Every wait, timer and sequence reads game time from here, never the wall
// clock, so that pause (time scale 0) and headless stepping behave the same everywhere.
struct Time {
  static constexpr float kDefaultFixedStep = 0.02f;
  static constexpr int kDefaultTargetFrameRate = 60;
  // A slow frame runs at most this many physics steps, so the game slows down instead of
  // spiralling; headless runs never hit it, which keeps them deterministic.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  float timeScale = 1.f;
  float fixedDeltaTime = kDefaultFixedStep;
  int targetFrameRate = kDefaultTargetFrameRate;

  // Values of the current frame.
  float deltaTime = 0.f;         // scaled by timeScale
  float unscaledDeltaTime = 0.f; // wall-clock (or stepped) frame length
  double time = 0.0;             // game time since start, scaled
  double unscaledTime = 0.0;
  double fixedTime = 0.0; // game time of the physics steps run so far
  std::uint64_t frameCount = 0;
  double fixedAccumulator = 0.0;

  [[nodiscard]] float targetFrameSeconds() const {
    return targetFrameRate > 0 ? 1.f / static_cast<float>(targetFrameRate) : 0.f;
  }
};

} // namespace eng
