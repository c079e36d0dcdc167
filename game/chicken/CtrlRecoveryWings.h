#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {
class Collider2D;
} // namespace eng

namespace game {

// A wing refill floating in the world: the chicken that flies through it gets energy back,
// more with the food upgrade.
class CtrlRecoveryWings : public eng::Behaviour {
public:
  // Energy by food level 1 to 9. The food track has nine levels; the last one keeps the
  // level-8 value, as the food and friction tables do at their top.
  static constexpr std::array<float, 9> kEnergy{1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 5.0f};
  static constexpr float kEffectSeconds = 2.f; // the pick-up sparkle is removed after this

  float energyFromWings = 0.f;
  std::int32_t energyItemLevel = 0;
  eng::ClipRef itemSfx;
  eng::Prefab itemPickUpEffect;

  void onEnable() override;
  void onTriggerBegin(eng::Collider2D& other) override;

private:
  bool primeraVez_ = true;
};

} // namespace game
