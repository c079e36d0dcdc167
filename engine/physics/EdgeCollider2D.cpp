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

void EdgeCollider2D::setOneSided(bool on) {
  if (on == oneSided_) {
    return;
  }
  oneSided_ = on;
  shapeChanged();
}

void EdgeCollider2D::buildShapes(FixtureBuilder& out) const {
  const std::size_t n = points_.size();
  for (std::size_t i = 1; i < n; ++i) {
    const Vec2 a = offset() + points_[i - 1];
    const Vec2 b = offset() + points_[i];
    if (!oneSided_) {
      out.addSegment(a, b);
      continue;
    }
    // The neighbours smooth the joints; past an end the line is carried straight on, so that
    // the end itself has no corner to be met by.
    const Vec2 before = i >= 2 ? offset() + points_[i - 2] : a - (b - a);
    const Vec2 after = i + 1 < n ? offset() + points_[i + 1] : b + (b - a);
    out.addOneSidedSegment(before, a, b, after);
  }
}

} // namespace eng
