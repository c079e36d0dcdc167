/*
 * Derives world position, rotation and scale from local values by climbing the parent chain on
 * each read; no world value is cached. Points go up through transformPoint and come back down
 * through inverseTransformPoint, and the world setters use the same chain to store a local value.
 * Each setter here ends in markMoved, which lists the transform once until the list is drained.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

namespace {
Vec2 rotate(Vec2 v, float degrees) {
  // Most of a world is not turned: no sine and cosine for each parent of each look.
  if (degrees == 0.f) {
    return v;
  }
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The plain sum of the local angles up to the root, not wrapped, so it can lie outside [0, 360).
float worldRotationRaw(const Transform& t) {
  float r = t.localRotation();
  for (GameObject* p = t.gameObject().parent(); p != nullptr; p = p->parent()) {
    r += p->transform().localRotation();
  }
  return r;
}
} // namespace

float normalizeDegrees(float degrees) {
  float d = std::fmod(degrees, 360.f);
  // fmod keeps the sign of its input: -90 stays -90 here and becomes 270.
  if (d < 0.f) {
    d += 360.f;
  }
  // A tiny negative angle plus 360 can round to exactly 360, which is outside the range.
  return d >= 360.f ? 0.f : d;
}

Transform::~Transform() {
  // The list holds raw pointers, so a listed transform must take itself off before its memory
  // goes.
  if (moved_) {
    owner_.engine().movedTransforms().forget(*this);
  }
}

void Transform::markMoved() {
  if (!moved_) {
    owner_.engine().movedTransforms().add(*this);
  }
}

Vec2 Transform::transformPoint(Vec2 local) const {
  // Scale first, then rotation, then offset: (1, 0) with scale 2, 90 degrees and position (5, 0)
  // becomes (2, 0), (0, 2), then (5, 2).
  Vec2 p = localPosition_ + rotate({local.x * localScale_.x, local.y * localScale_.y}, localRotation_);
  if (GameObject* parent = owner_.parent()) {
    return parent->transform().transformPoint(p);
  }
  return p;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  Vec2 inParent = world;
  if (GameObject* parent = owner_.parent()) {
    // The outermost parent is undone first, then each level removes offset, rotation and scale,
    // the reverse of transformPoint.
    inParent = parent->transform().inverseTransformPoint(world);
  }
  Vec2 v = rotate(inParent - localPosition_, -localRotation_);
  // An axis scaled to zero has no inverse; it yields 0 instead of a division by zero.
  return {localScale_.x != 0.f ? v.x / localScale_.x : 0.f, localScale_.y != 0.f ? v.y / localScale_.y : 0.f};
}

Vec2 Transform::position() const {
  if (GameObject* parent = owner_.parent()) {
    return parent->transform().transformPoint(localPosition_);
  }
  return localPosition_;
}

void Transform::setPosition(Vec2 world) {
  if (GameObject* parent = owner_.parent()) {
    localPosition_ = parent->transform().inverseTransformPoint(world);
  } else {
    localPosition_ = world;
  }
  markMoved();
}

float Transform::rotation() const {
  return normalizeDegrees(worldRotationRaw(*this));
}

void Transform::setRotation(float worldDegrees) {
  // Adds only the difference: with a parent at 30 and a local 10, asking for 90 adds 50, giving
  // local 60.
  localRotation_ += worldDegrees - worldRotationRaw(*this);
  markMoved();
}

namespace {
float quaternionZ(float degrees) {
  float d = normalizeDegrees(degrees);
  // 270 becomes -90 and gives about -0.707; unshifted it would give +0.707.
  if (d > 180.f) {
    d -= 360.f;
  }
  return std::sin(d * kDegToRad * 0.5f);
}
} // namespace

float Transform::rotationQuaternionZ() const {
  return quaternionZ(worldRotationRaw(*this));
}
float Transform::localRotationQuaternionZ() const {
  return quaternionZ(localRotation_);
}

// Multiplies scales axis by axis and takes no account of rotations in between.
Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (GameObject* p = owner_.parent(); p != nullptr; p = p->parent()) {
    const Vec2 ps = p->transform().localScale();
    s = {s.x * ps.x, s.y * ps.y};
  }
  return s;
}

Vec2 Transform::right() const {
  // Only rotation is applied, so the result keeps unit length and a negative scale does not flip
  // it.
  return rotate({1.f, 0.f}, worldRotationRaw(*this));
}
Vec2 Transform::up() const {
  return rotate({0.f, 1.f}, worldRotationRaw(*this));
}

} // namespace eng
