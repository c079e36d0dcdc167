#pragma once

#include <cstddef>

#include "engine/core/Vec2.h"

namespace eng {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of an object, relative to its
// parent. World values are derived through the parent chain on every read, so a parent that
// moves carries its children with it and nothing has to be kept in sync. Every write lists the
// transform in its engine's MovedTransforms, so that what follows moved objects looks at those
// alone.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return owner_; }

  // Local values, relative to the parent (world values for a root object).
  [[nodiscard]] Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p) {
    localPosition_ = p;
    markMoved();
  }
  [[nodiscard]] float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    markMoved();
  }
  [[nodiscard]] Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) {
    localScale_ = s;
    markMoved();
  }

  // World values.
  [[nodiscard]] Vec2 position() const;
  void setPosition(Vec2 world);
  // World rotation in degrees, normalised to [0, 360) like an editor shows it.
  [[nodiscard]] float rotation() const;
  void setRotation(float worldDegrees);
  // The z component of the rotation's quaternion, sin(angle / 2): code that compares
  // orientations by it (the chicken's rotation recovery) reads this.
  // Taken with the angle in (-180, 180], so that the quaternion's w is never negative.
  [[nodiscard]] float rotationQuaternionZ() const;
  [[nodiscard]] float localRotationQuaternionZ() const;
  [[nodiscard]] Vec2 lossyScale() const;
  // Adds to the local z rotation.
  void rotateZ(float degrees) {
    localRotation_ += degrees;
    markMoved();
  }
  void translate(Vec2 delta) { setPosition(position() + delta); }

  // Maps a point between this object's local space and the world.
  [[nodiscard]] Vec2 transformPoint(Vec2 local) const;
  [[nodiscard]] Vec2 inverseTransformPoint(Vec2 world) const;
  // The object's local x axis (its "right") in the world.
  [[nodiscard]] Vec2 right() const;
  [[nodiscard]] Vec2 up() const;

  // Lists the transform as moved: the setters do it; a change they do not see (a new parent)
  // calls it itself.
  void markMoved();

private:
  friend class MovedTransforms;

  GameObject& owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0.f;
  Vec2 localScale_{1.f, 1.f};
  bool moved_ = false; // listed in MovedTransforms
  std::size_t movedIndex_ = 0;
};

// Wraps any angle in degrees into [0, 360).
[[nodiscard]] float normalizeDegrees(float degrees);

} // namespace eng
