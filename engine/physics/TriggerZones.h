#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Vec2.h"
#include "engine/physics/FixtureBuilder.h"

namespace eng {

class Collider2D;

// The static triggers (trigger colliders with no Rigidbody2D above them: the zones, coins and
// clouds all over a long world), held outside Box2D. Box2D would walk each of them as a body
// on every step, and re-insert those that game code moves; here they sit in a tree of their
// own that only the dynamic bodies' fixtures look into.
//
// A zone meets what Box2D would let it meet: a fixture of a dynamic body whose shape overlaps
// one of the zone's shapes, tested as Box2D tests a sensor (never two edges: Box2D has no
// contact for them).
class TriggerZones {
public:
  // A zone and what touches it, `a` being the side Box2D would name first in its contact.
  struct Touch {
    Collider2D* a;
    Collider2D* b;
  };

  TriggerZones() = default;
  TriggerZones(const TriggerZones&) = delete;
  TriggerZones& operator=(const TriggerZones&) = delete;

  // A new zone for `collider`, with no shapes yet, at this world pose.
  [[nodiscard]] int add(Collider2D& collider, Vec2 position, float degrees);
  void remove(int zone);
  // Where its shapes go: in the zone's own frame, as a static body's fixtures.
  class Sink final : public ShapeSink {
  public:
    Sink(TriggerZones& zones, int zone) : zones_(zones), zone_(zone) {}
    void add(const b2Shape& shape) override;

  private:
    TriggerZones& zones_;
    int zone_;
  };
  [[nodiscard]] Sink shapesOf(int zone) { return {*this, zone}; }
  void clearShapes(int zone);
  void move(int zone, Vec2 position, float degrees);
  [[nodiscard]] int count() const { return live_; }
  // Each zone with its pose and its shapes (in the zone's frame), in the order they were made.
  template <class F> void eachZone(F&& visit) const {
    std::vector<const b2Shape*> shapes;
    for (const Zone& z : zones_) {
      if (z.collider == nullptr) {
        continue;
      }
      shapes.clear();
      for (const Placed& p : z.shapes) {
        shapes.push_back(&shapeOf(p.shape));
      }
      visit(z.xf, shapes);
    }
  }

  // Adds to `out` each zone that a shape of `body` (a dynamic body) overlaps, once per shape
  // pair that touches.
  void touching(b2Body& body, std::vector<Touch>& out);

private:
  using Shape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;
  struct Placed {
    Shape shape;
    int proxy = -1;
  };
  struct Zone {
    Collider2D* collider = nullptr;
    b2Transform xf;
    std::vector<Placed> shapes;
  };
  struct Owner {
    int zone = -1;
    int shape = -1;
  };
  class Query;

  [[nodiscard]] static const b2Shape& shapeOf(const Shape& s) {
    return std::visit([](const auto& shape) -> const b2Shape& { return shape; }, s);
  }

  void addShape(int zone, const b2Shape& shape);
  [[nodiscard]] b2AABB boundsOf(const Zone& z, const Placed& p) const;

  std::vector<Zone> zones_;
  std::vector<int> free_;
  std::vector<Owner> owners_; // by proxy id
  b2DynamicTree tree_;
  int live_ = 0;
};

} // namespace eng
