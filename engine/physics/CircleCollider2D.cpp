/*
 * Describes the circle to the builder unscaled; a changed radius rebuilds shapes already in the
 * world.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace eng {

void CircleCollider2D::setRadius(float radius) {
  if (radius == radius_) {
    return;
  }
  radius_ = radius;
  shapeChanged();
}

void CircleCollider2D::buildShapes(FixtureBuilder& out) const {
  out.addCircle(offset(), radius_);
}

} // namespace eng
