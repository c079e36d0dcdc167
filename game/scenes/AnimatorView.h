#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

namespace game {

// Shows an animator's state: after every frame it hands the animator and the frame's game time
// to a function that poses the pictures (the barrel's recoil, the operator's torch, the
// beating wings, the energy bar's warning). The animator itself only keeps time.
class AnimatorView : public eng::Behaviour {
public:
  eng::Animator* animator = nullptr;
  std::function<void(const eng::Animator&, float dt)> pose;

  void onLateFrame(float dt) override;
};

} // namespace game
