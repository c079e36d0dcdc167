#pragma once

#include "engine/core/Vec2.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What a behaviour learns about a collision, seen from its own side.
struct Collision2D {
  Collider2D* collider = nullptr;        // this side's collider
  Collider2D* otherCollider = nullptr;   // the collider it touched
  GameObject* otherObject = nullptr;     // owner of otherCollider: its tag tells what was hit
  Rigidbody2D* otherRigidbody = nullptr; // the body otherCollider belongs to; null when static
  Vec2 point{};                          // a world contact point (begin only)
  Vec2 normal{};                         // unit, from the other collider towards this one (begin only)
  // This side's body velocity once the step has resolved the contact (zero for a static
  // collider): a bounce already shows here.
  Vec2 velocity{};
  Vec2 relativeVelocity{}; // velocity minus the other side's
};

} // namespace eng
