#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
class CircleCollider2D;
} // namespace eng

namespace game {

// A pick-up whose row only switches its circle off (the van's and the plane's tokens) plays
// its pick-up animation when it sees the circle go off.
class RecogidaAlApagarse : public eng::Behaviour {
public:
  void onFrame(float dt) override;

private:
  // Looked up once they are there: a frame's look is then two flags.
  const eng::CircleCollider2D* circle_ = nullptr;
  eng::Animator* anim_ = nullptr;
};

} // namespace game
