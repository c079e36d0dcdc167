#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// An axis-aligned box in its object's space, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}

  [[nodiscard]] Vec2 size() const { return size_; }
  void setSize(Vec2 size);

protected:
  void buildShapes(FixtureBuilder& out) const override;

private:
  Vec2 size_{1.f, 1.f};
};

} // namespace eng
