#pragma once

#include "engine/core/Behaviour.h"

namespace eng {

// The root of a user interface: its children's widgets are laid out on the 1280 x 720
// reference screen and drawn over the world. Canvases draw by sorting order, then in the order
// they were enabled; a later canvas is on top and takes taps first.
class Canvas : public Behaviour {
public:
  int sortingOrder = 0;

  void onEnable() override;
  void onDisable() override;
};

} // namespace eng
