#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace eng {

// A line through a list of points (the animals' springy backs, the ground's outline). Each
// segment is solid from both sides, so a body meets it whether it comes from above or below.
//
// One-sided, the line stops only what comes from its left-hand side walking the points in
// order (from above, for points left to right), and its two ends have no rounded corners: a
// body that reaches the line from below or from beyond an end passes through it, and one that
// meets it is pushed straight off its face, never back over an end.
class EdgeCollider2D : public Collider2D {
public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

  [[nodiscard]] const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);
  [[nodiscard]] bool oneSided() const { return oneSided_; }
  void setOneSided(bool on);

protected:
  void buildShapes(FixtureBuilder& out) const override;

private:
  std::vector<Vec2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
  bool oneSided_ = false;
};

} // namespace eng
