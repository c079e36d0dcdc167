#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Places an effect of the interface where a point of the world is seen: effects are spawned
// at world points (a tap, a chest), and one drawn over the panels must sit on the same spot of
// the screen. Its object's widget is centred there, inside its parent's rectangle.
class WorldPointPin : public eng::Behaviour {
public:
  void onCreate() override;
};

} // namespace game
