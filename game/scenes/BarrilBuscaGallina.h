#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class CtrlBarril;

// A barrel cannon learns the flap button it hides while it holds the chicken from the chicken
// itself, once the scene has one: world objects are built before the world knows its chicken.
class BarrilBuscaGallina : public eng::Behaviour {
public:
  CtrlBarril* barril = nullptr;

  void onStart() override;
};

} // namespace game
