/*
 * Describes the box to the builder unscaled; a changed size rebuilds shapes already in the world.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace eng {

void BoxCollider2D::setSize(Vec2 size) {
  if (size == size_) {
    return;
  }
  size_ = size;
  shapeChanged();
}

void BoxCollider2D::buildShapes(FixtureBuilder& out) const {
  out.addBox(offset(), size_);
}

} // namespace eng
