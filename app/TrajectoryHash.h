#pragma once

#include <cstdint>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {
class GameCtrl;
}

namespace app {

// A fingerprint of the chicken's path: on every fixed step of a play scene, the exact bits of
// its body's position and velocity go into a 64-bit FNV-1a hash. Two runs with the same hash
// flew the same path to the last bit, which is what a replay must reproduce.
class TrajectoryHash : public eng::EngineService {
public:
  explicit TrajectoryHash(eng::Engine& engine) : engine_(engine) {}

  [[nodiscard]] std::uint64_t value() const { return hash_; }
  [[nodiscard]] std::uint64_t steps() const { return steps_; }

  void fixedStep(float dt) override;
  void sceneUnloading() override;

  // FNV-1a over the bytes of one 32-bit word, lowest byte first on every machine.
  [[nodiscard]] static std::uint64_t mix(std::uint64_t hash, std::uint32_t word);
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;

private:
  eng::Engine& engine_;
  game::GameCtrl* ctrl_ = nullptr; // of the scene now running; dropped when it unloads
  std::uint64_t hash_ = kOffsetBasis;
  std::uint64_t steps_ = 0;
};

} // namespace app
