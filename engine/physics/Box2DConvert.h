#pragma once

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Vec2.h"
#include "engine/physics/Rigidbody2D.h"

// Conversions between our vectors and Box2D's, for the physics sources only (game code never
// needs Box2D's headers).
namespace eng {

[[nodiscard]] inline b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
[[nodiscard]] inline Vec2 fromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

[[nodiscard]] inline b2BodyType toB2(BodyType t) {
  switch (t) {
  case BodyType::Kinematic:
    return b2_kinematicBody;
  case BodyType::Static:
    return b2_staticBody;
  case BodyType::Dynamic:
    break;
  }
  return b2_dynamicBody;
}

// Turns v by `degrees` counter-clockwise, as Transform does.
[[nodiscard]] inline Vec2 rotated(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace eng
