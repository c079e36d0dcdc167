#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// The first scene's only job: give the window one frame to show, then load "GameScene".
class CtrlMainScene : public eng::Behaviour {
public:
  void onStart() override;

private:
  eng::Sequence cargaEscena();
};

} // namespace game
