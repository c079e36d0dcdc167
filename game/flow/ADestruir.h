#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Removes its own object `tiempoVida` seconds of game time after it starts: spawned effects
// and popped items clean themselves up. Left disabled in a template, it waits until enabled.
class ADestruir : public eng::Behaviour {
public:
  float tiempoVida = 1.f; // seconds

  void onStart() override;
};

} // namespace game
