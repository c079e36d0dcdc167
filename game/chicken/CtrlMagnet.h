#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace game {

// The chicken's magnet circle: a trigger tagged "MagnetRadius" that coins fly to. Its radius
// follows the magnet-power upgrade, read the first time the magnet is shown.
class CtrlMagnet : public eng::Behaviour {
public:
  // Radius by magnet-power level 1 to 9; the last level is a big step, the track's reward.
  static constexpr std::array<float, 9> kRadius{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 3.0f};

  float magnetRadius = 0.f;
  std::int32_t magnetPowerLevel = 0;

  void onEnable() override;

private:
  bool primeraVez_ = true;
};

} // namespace game
