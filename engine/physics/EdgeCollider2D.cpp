#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace eng {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  if (points == points_) {
    return;
  }
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::buildShapes(FixtureBuilder& out) const {
  for (std::size_t i = 1; i < points_.size(); ++i) {
    out.addSegment(offset() + points_[i - 1], offset() + points_[i]);
  }
}

} // namespace eng
