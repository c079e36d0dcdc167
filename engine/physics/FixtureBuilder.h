#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace eng {

// Where the shapes a FixtureBuilder makes go: fixtures of a Box2D body, or a trigger zone held
// outside Box2D.
class ShapeSink {
public:
  virtual void add(const b2Shape& shape) = 0;

protected:
  ShapeSink() = default;
  ~ShapeSink() = default;
  ShapeSink(const ShapeSink&) = default;
  ShapeSink& operator=(const ShapeSink&) = default;
};

// Each shape becomes a fixture of `body` made from `proto`.
class FixtureSink final : public ShapeSink {
public:
  FixtureSink(b2Body& body, const b2FixtureDef& proto, std::vector<b2Fixture*>& out)
      : body_(body), proto_(proto), out_(out) {}
  void add(const b2Shape& shape) override;

private:
  b2Body& body_;
  const b2FixtureDef& proto_;
  std::vector<b2Fixture*>& out_;
};

// Turns a collider's shapes, given in its object's own space, into shapes of the body it
// belongs to: scaled by the object's lossy scale and placed where the object sits in the body.
// Shapes too small for Box2D (a zero scale, a zero size) are left out: they take no part.
class FixtureBuilder {
public:
  FixtureBuilder(ShapeSink& out, const ColliderPlacement& at) : out_(out), at_(at) {}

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

  ShapeSink& out_;
  const ColliderPlacement& at_;
};

} // namespace eng
