#include "engine/physics/FixtureBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/Box2DConvert.h"

namespace eng {

namespace {
// Below this Box2D welds points together or builds degenerate shapes.
constexpr float kMinExtent = 2.f * b2_linearSlop;
} // namespace

void FixtureSink::add(const b2Shape& shape) {
  b2FixtureDef def = proto_;
  def.shape = &shape;
  out_.push_back(body_.CreateFixture(&def));
}

bool FixtureBuilder::collapsed() const {
  return std::abs(at_.scale.x) < 1e-6f || std::abs(at_.scale.y) < 1e-6f;
}

Vec2 FixtureBuilder::place(Vec2 local) const {
  return at_.position + rotated({local.x * at_.scale.x, local.y * at_.scale.y}, at_.degrees);
}

void FixtureBuilder::addBox(Vec2 center, Vec2 size) {
  if (collapsed() || std::abs(size.x * at_.scale.x) < kMinExtent || std::abs(size.y * at_.scale.y) < kMinExtent) {
    return;
  }
  const Vec2 h = size * 0.5f;
  const std::array<b2Vec2, 4> corners{toB2(place(center + Vec2{-h.x, -h.y})), toB2(place(center + Vec2{h.x, -h.y})),
                                      toB2(place(center + Vec2{h.x, h.y})), toB2(place(center + Vec2{-h.x, h.y}))};
  b2PolygonShape shape;
  shape.Set(corners.data(), static_cast<int32>(corners.size()));
  out_.add(shape);
}

void FixtureBuilder::addCircle(Vec2 center, float radius) {
  // A circle stays round: the larger scale axis sizes it.
  const float r = radius * std::max(std::abs(at_.scale.x), std::abs(at_.scale.y));
  if (collapsed() || r < kMinExtent) {
    return;
  }
  b2CircleShape shape;
  shape.m_p = toB2(place(center));
  shape.m_radius = r;
  out_.add(shape);
}

void FixtureBuilder::addSegment(Vec2 a, Vec2 b) {
  if (collapsed()) {
    return;
  }
  const Vec2 pa = place(a);
  const Vec2 pb = place(b);
  if (Vec2::distance(pa, pb) < kMinExtent) {
    return;
  }
  // Never a chain shape: chains are one-sided and let a body through from behind (that is
  // what addOneSidedSegment is for).
  b2EdgeShape shape;
  shape.SetTwoSided(toB2(pa), toB2(pb));
  out_.add(shape);
}

void FixtureBuilder::addOneSidedSegment(Vec2 before, Vec2 a, Vec2 b, Vec2 after) {
  if (collapsed()) {
    return;
  }
  const Vec2 pa = place(a);
  const Vec2 pb = place(b);
  if (Vec2::distance(pa, pb) < kMinExtent) {
    return;
  }
  // Box2D's solid side is on the right walking from its first vertex to its second: the line
  // is handed over backwards. A mirroring scale swaps the sides, so it is handed over as is.
  b2EdgeShape shape;
  if (at_.scale.x * at_.scale.y < 0.f) {
    shape.SetOneSided(toB2(place(before)), toB2(pa), toB2(pb), toB2(place(after)));
  } else {
    shape.SetOneSided(toB2(place(after)), toB2(pb), toB2(pa), toB2(place(before)));
  }
  out_.add(shape);
}

} // namespace eng
