#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace eng {

class FixtureBuilder;
class PhysicsWorld;
class Rigidbody2D;

// Where a collider sits in the body it belongs to: its object's pose relative to the body's
// object (composed from local values only, so it stays bit-identical while nothing moves it)
// and the object's lossy scale.
struct ColliderPlacement {
  Vec2 position{};
  float degrees = 0.f;
  Vec2 scale{1.f, 1.f};
  bool operator==(const ColliderPlacement&) const = default;
};

// The base of the box, circle and edge colliders. A collider belongs to the nearest
// Rigidbody2D on its object or above it (a compound body); with none above, it is a static
// body of its own. It takes part in the world only while enabled on an active object, and
// holds no Box2D fixture otherwise. Its size follows its object's lossy scale; a zero scale
// takes no part.
//
// The body is chosen when the collider joins the world. A static collider that game code
// later puts under a body stays static and keeps meeting that body (the coin the magnet pulls
// in); one taken out from under its body finds its place again before the next step.
//
// A static trigger (no Rigidbody2D above it) is held outside Box2D, see TriggerZones: it meets
// the same dynamic bodies at the same steps, and has no fixtures.
//
// Contacts reach the behaviours of the collider's own object, after the physics step:
// onTriggerBegin/Stay/End when either side is a trigger, onCollisionBegin/End otherwise.
class Collider2D : public Behaviour {
public:
  Collider2D() = default;
  ~Collider2D() override;

  [[nodiscard]] Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);
  // A trigger (Box2D sensor) reports contacts but does not push.
  [[nodiscard]] bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Used for the body's mass only when it has useAutoMass set.
  [[nodiscard]] float density() const { return density_; }
  void setDensity(float density);
  // The collider's own material; without one, its body's; without that, the default.
  [[nodiscard]] const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  // The body this collider is part of; null for a static collider.
  [[nodiscard]] Rigidbody2D* attachedRigidbody() const { return body_; }
  [[nodiscard]] bool isTouching(const Collider2D& other) const;
  // Its Box2D fixtures; empty while it takes no part, and for a static trigger.
  [[nodiscard]] const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  void onEnable() override;
  void onDisable() override;

protected:
  // Adds the collider's shapes, in its object's own unscaled space, offset included.
  virtual void buildShapes(FixtureBuilder& out) const = 0;
  // A subclass calls this when one of its shape values changed: the fixtures are rebuilt.
  void shapeChanged();

private:
  friend class ContactTracker;
  friend class PhysicsWorld;

  Vec2 offset_{};
  bool trigger_ = false;
  float density_ = 1.f;
  std::shared_ptr<PhysicsMaterial2D> material_;

  PhysicsWorld* world_ = nullptr;
  bool inWorld_ = false;        // enabled on an active object
  Rigidbody2D* body_ = nullptr; // the body it belongs to (built or waiting for it)
  b2Body* ownBody_ = nullptr;   // its static body when no Rigidbody2D is above it
  int zone_ = -1;               // a static trigger is a zone held outside Box2D instead
  std::size_t solidIndex_ = 0;  // position in the world's list of colliders held in Box2D
  std::vector<b2Fixture*> fixtures_;
  ColliderPlacement placed_;
  float appliedFriction_ = 0.f;
  float appliedBounciness_ = 0.f;
  Vec2 ownPose_{}; // the static body's pose, as for Rigidbody2D
  float ownPoseDegrees_ = 0.f;
  std::uint64_t serial_ = 0; // orders contact pairs the same way on every run
  std::size_t index_ = 0;    // position in the world's list
};

} // namespace eng
