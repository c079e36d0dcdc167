#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class CtrlBarril;

// Keeps the storm ceiling over the main camera: one strip, moved along x every fixed step,
// caps the whole world wherever the flight is. Its height stays where the world file put it.
class TormentaSigueCamara : public eng::Behaviour {
public:
  void onFixedStep(float dt) override;
};

// A barrel cannon learns the flap button it hides while it holds the chicken from the chicken
// itself, once the scene has one: world objects are built before the world knows its chicken.
class BarrilBuscaGallina : public eng::Behaviour {
public:
  CtrlBarril* barril = nullptr;

  void onStart() override;
};

// A pick-up whose row only switches its circle off (the van's and the plane's tokens) plays
// its pick-up animation when it sees the circle go off.
class RecogidaAlApagarse : public eng::Behaviour {
public:
  void onFrame(float dt) override;
};

} // namespace game
