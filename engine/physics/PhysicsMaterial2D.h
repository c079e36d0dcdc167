#pragma once

namespace eng {

// Surface values shared by every collider and body that uses the material. A change to a
// material already in use reaches the fixtures (and the contacts they are in) before the next
// physics step, so an upgrade can retune the material a body is wearing.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.f; // restitution: 0 keeps nothing of the impact speed, 1 keeps all
};

} // namespace eng
