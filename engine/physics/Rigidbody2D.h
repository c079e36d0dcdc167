#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// A rigid body. Its colliders are the colliders of its object and of the object's children
// (down to a child with a body of its own); together they make one Box2D body.
//
// The Box2D body exists only while the body takes part (enabled, on an active object): Box2D
// walks every body it holds on every step, so an inactive one must not be there at all. The
// values below are kept while it is out and given to the new body when it comes back.
//
// A dynamic or kinematic body drives its object's transform after each step; moving the object
// by its transform teleports the body there before the next step.
class Rigidbody2D : public Behaviour {
public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  [[nodiscard]] BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);

  // The mass used unless useAutoMass is set; then the colliders' density makes the mass.
  [[nodiscard]] float mass() const;
  void setMass(float mass);
  [[nodiscard]] bool useAutoMass() const { return autoMass_; }
  void setUseAutoMass(bool on);

  [[nodiscard]] float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  [[nodiscard]] bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool on);

  // The material of every attached collider that has none of its own.
  [[nodiscard]] const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);

  [[nodiscard]] Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Degrees per second, counter-clockwise.
  [[nodiscard]] float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  // The body's world position (the object's while the body takes no part).
  [[nodiscard]] Vec2 position() const;

  // A continuous force, acting over the next physics step only: call it on every step it
  // should push. It changes the velocity by force * dt / mass.
  void addForce(Vec2 force);
  // An instant change of momentum: the velocity changes by impulse / mass at once.
  void addImpulse(Vec2 impulse);

  // The Box2D body; null while the body takes no part in the world.
  [[nodiscard]] b2Body* body() const { return body_; }

  void onEnable() override;
  void onDisable() override;

private:
  friend class PhysicsWorld;
  void applyMass();

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.f;
  bool autoMass_ = false;
  float gravityScale_ = 1.f;
  bool fixedRotation_ = false;
  std::shared_ptr<PhysicsMaterial2D> material_;
  Vec2 velocity_{}; // kept while there is no Box2D body
  float angularVelocity_ = 0.f;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  bool moved_ = false;                // its transform, or one above it, was written since the last step
  bool zonesWait_ = false;            // made dynamic: meets the static triggers a step later
  std::vector<Collider2D*> attached_; // colliders that belong to this body, built or waiting
  // The object's world pose as last written to or read from the body: a difference before a
  // step means game code moved the object.
  Vec2 pose_{};
  float poseDegrees_ = 0.f;
  // The body's own pose after the last write-back, to tell whether the step moved it.
  Vec2 bodyPosition_{};
  float bodyAngle_ = 0.f;
};

} // namespace eng
