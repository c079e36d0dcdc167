#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace eng {

// Turns a collider's shapes, given in its object's own space, into fixtures of the body it
// belongs to: scaled by the object's lossy scale and placed where the object sits in the body.
// Shapes too small for Box2D (a zero scale, a zero size) are left out: they take no part.
class FixtureBuilder {
public:
  FixtureBuilder(b2Body& body, const b2FixtureDef& proto, const ColliderPlacement& at, std::vector<b2Fixture*>& out)
      : body_(body), proto_(proto), at_(at), out_(out) {}

  void addBox(Vec2 center, Vec2 size);
  void addCircle(Vec2 center, float radius);
  // A two-sided segment: it stops bodies coming from either side.
  void addSegment(Vec2 a, Vec2 b);
  // A segment solid only on its left walking from a to b, between the points before a and
  // after b of its line (Box2D's smooth collision).
  void addOneSidedSegment(Vec2 before, Vec2 a, Vec2 b, Vec2 after);

private:
  [[nodiscard]] bool collapsed() const;
  [[nodiscard]] Vec2 place(Vec2 local) const;

  b2Body& body_;
  const b2FixtureDef& proto_;
  const ColliderPlacement& at_;
  std::vector<b2Fixture*>& out_;
};

} // namespace eng
