#pragma once

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Vec2.h"

namespace game::scene {

// Sparks flying out from where they are spawned, fading as they go: the burst of an effect of
// the interface (a tap on the egg, a chest, a collected reward).
struct SparkLook {
  const char* name;
  int count;
  float reach;
  float size;
  float life;
  std::array<eng::Color, 3> colours;
};

[[nodiscard]] eng::Prefab sparkBurst(SparkLook look);

} // namespace game::scene
