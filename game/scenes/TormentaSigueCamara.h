#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Keeps the storm ceiling over the main camera: one strip, moved along x under the camera
// whenever the camera is a quarter of the strip's width (its box collider's) from its middle,
// caps the whole world wherever the flight is. Its height stays where the world file put it.
// Without a box it follows the camera on every step.
class TormentaSigueCamara : public eng::Behaviour {
public:
  void onFixedStep(float dt) override;

private:
  [[nodiscard]] float slack() const;
};

} // namespace game
