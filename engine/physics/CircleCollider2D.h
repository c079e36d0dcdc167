#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A circle around the offset. Under a non-uniform scale it stays round, sized by the larger axis.
class CircleCollider2D : public Collider2D {
public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}

  [[nodiscard]] float radius() const { return radius_; }
  void setRadius(float radius);

protected:
  void buildShapes(FixtureBuilder& out) const override;

private:
  float radius_ = 0.5f;
};

} // namespace eng
