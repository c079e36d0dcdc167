/*
 * Finds the static triggers that a body's fixtures overlap, using a bounding-box tree of its own.
 * A zone is added empty, then its shapes arrive through the Sink, each getting one tree proxy and
 * an entry in owners_ that leads from the proxy back to zone and shape. For a body, touching asks
 * the tree for candidates and Query runs the exact test on each. Zone numbers and proxy ids are
 * both reused, so zones_, owners_ and the tree must change together.
 */
#include "engine/physics/TriggerZones.h"

#include "engine/physics/Box2DConvert.h"

namespace eng {

namespace {
bool isEdge(b2Shape::Type t) {
  return t == b2Shape::e_edge || t == b2Shape::e_chain;
}

// The side Box2D names first in a contact of two shapes: an edge before a polygon before a
// circle (its contact kinds are made that way round).
int firstRank(b2Shape::Type t) {
  switch (t) {
  case b2Shape::e_circle:
    return 0;
  case b2Shape::e_polygon:
    return 1;
  default:
    return 2;
  }
}
} // namespace

void TriggerZones::Sink::add(const b2Shape& shape) {
  zones_.addShape(zone_, shape);
}

// The number returned is an index into zones_, valid until remove. Freed slots go first: with
// zones 0, 1 and 2, removing 1 makes the next add return 1.
int TriggerZones::add(Collider2D& collider, Vec2 position, float degrees) {
  int zone = 0;
  if (!free_.empty()) {
    zone = free_.back();
    free_.pop_back();
  } else {
    zone = static_cast<int>(zones_.size());
    zones_.emplace_back();
  }
  Zone& z = zones_[static_cast<std::size_t>(zone)];
  z.collider = &collider;
  z.xf.Set(toB2(position), degrees * kDegToRad);
  ++live_;
  return zone;
}

// Call it once per add: a second call would list the slot as free twice, and two zones would then
// share it. The null collider is what makes eachZone pass over the slot.
void TriggerZones::remove(int zone) {
  clearShapes(zone);
  zones_[static_cast<std::size_t>(zone)].collider = nullptr;
  free_.push_back(zone);
  --live_;
}

b2AABB TriggerZones::boundsOf(const Zone& z, const Placed& p) const {
  b2AABB box;
  shapeOf(p.shape).ComputeAABB(&box, z.xf, 0);
  return box;
}

void TriggerZones::addShape(int zone, const b2Shape& shape) {
  Zone& z = zones_[static_cast<std::size_t>(zone)];
  Placed p;
  switch (shape.GetType()) {
  case b2Shape::e_circle:
    p.shape = static_cast<const b2CircleShape&>(shape);
    break;
  case b2Shape::e_polygon:
    p.shape = static_cast<const b2PolygonShape&>(shape);
    break;
  default:
    p.shape = static_cast<const b2EdgeShape&>(shape);
    break;
  }
  p.proxy = tree_.CreateProxy(boundsOf(z, p), nullptr);
  // Ids come from the tree's node pool, so they can skip numbers: proxy 5 with three owners grows
  // the table to six, the gaps holding -1.
  if (static_cast<std::size_t>(p.proxy) >= owners_.size()) {
    owners_.resize(static_cast<std::size_t>(p.proxy) + 1);
  }
  // The size before push_back is the index the new shape is about to take.
  owners_[static_cast<std::size_t>(p.proxy)] = {zone, static_cast<int>(z.shapes.size())};
  z.shapes.push_back(p);
}

// Shapes go all together, so the shape indices kept in owners_ never shift.
void TriggerZones::clearShapes(int zone) {
  Zone& z = zones_[static_cast<std::size_t>(zone)];
  for (const Placed& p : z.shapes) {
    tree_.DestroyProxy(p.proxy);
    owners_[static_cast<std::size_t>(p.proxy)] = {};
  }
  z.shapes.clear();
}

void TriggerZones::move(int zone, Vec2 position, float degrees) {
  Zone& z = zones_[static_cast<std::size_t>(zone)];
  const b2Vec2 before = z.xf.p;
  z.xf.Set(toB2(position), degrees * kDegToRad);
  // Covers translation only; a pure turn gives zero here, yet the boxes are still recomputed from
  // the new angle.
  const b2Vec2 displacement = z.xf.p - before;
  // The tree keeps each box a little larger than its shape: a small move re-inserts nothing.
  for (const Placed& p : z.shapes) {
    tree_.MoveProxy(p.proxy, boundsOf(z, p), displacement);
  }
}

// Box2D's own test for a sensor's contact, on the zone shapes whose boxes meet one shape of the
// body.
class TriggerZones::Query {
public:
  Query(TriggerZones& zones, const b2Shape& shape, int child, const b2Transform& xf, std::vector<Touch>& out)
      : zones_(zones), shape_(shape), child_(child), xf_(xf), out_(out) {}

  bool QueryCallback(int proxy) {
    const Owner& owner = zones_.owners_[static_cast<std::size_t>(proxy)];
    const Zone& z = zones_.zones_[static_cast<std::size_t>(owner.zone)];
    const b2Shape& zoneShape = shapeOf(z.shapes[static_cast<std::size_t>(owner.shape)].shape);
    if (isEdge(zoneShape.GetType()) && isEdge(shape_.GetType())) {
      return true;
    }
    // Equal ranks put the zone first. A circle zone (0) against a polygon (1) puts the body's
    // collider first, both in the test and in the Touch.
    const bool zoneFirst = firstRank(zoneShape.GetType()) >= firstRank(shape_.GetType());
    const bool overlap = zoneFirst ? b2TestOverlap(&zoneShape, 0, &shape_, child_, z.xf, xf_)
                                   : b2TestOverlap(&shape_, child_, &zoneShape, 0, xf_, z.xf);
    if (overlap) {
      out_.push_back(zoneFirst ? Touch{z.collider, other_} : Touch{other_, z.collider});
    }
    // True keeps the tree searching, so one hit doesn't hide other zones.
    return true;
  }
  // The collider of the fixture being tested; touching sets it before the query runs.
  Collider2D* other_ = nullptr;

private:
  TriggerZones& zones_;
  const b2Shape& shape_;
  int child_;
  const b2Transform& xf_;
  std::vector<Touch>& out_;
};

void TriggerZones::touching(b2Body& body, std::vector<Touch>& out) {
  if (live_ == 0) {
    return;
  }
  const b2Transform& xf = body.GetTransform();
  for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
    const b2Shape& shape = *f->GetShape();
    // A chain has one child per edge, each with its own box, so five vertices in an open chain
    // make four queries.
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      b2AABB box;
      shape.ComputeAABB(&box, xf, child);
      Query q(*this, shape, child, xf, out);
      q.other_ = reinterpret_cast<Collider2D*>(f->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
      tree_.Query(&q, box);
    }
  }
}

} // namespace eng
