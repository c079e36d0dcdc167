#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Keeps the storm ceiling over the main camera: one strip, moved along x every fixed step,
// caps the whole world wherever the flight is. Its height stays where the world file put it.
class TormentaSigueCamara : public eng::Behaviour {
public:
  void onFixedStep(float dt) override;
};

} // namespace game
