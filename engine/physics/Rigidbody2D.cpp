/*
 * Keeps a body's settings in its own fields and passes them to the Box2D body while there is one,
 * so setters work whether or not the body takes part. Enabling and disabling hand the component to
 * PhysicsWorld, and a null body_ means there is nothing in Box2D to update. Changes that disturb
 * the mass end in applyMass, because Box2D works the mass out anew from the fixtures and would
 * lose the value asked for.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Box2D needs a positive mass for a dynamic body.
constexpr float kMinMass = 1e-4f;

} // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_ != nullptr) {
    world_->removeBody(*this);
  }
}

void Rigidbody2D::onEnable() {
  world_ = &engine().service<PhysicsWorld>();
  world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (world_ != nullptr) {
    world_->removeBody(*this);
  }
}

void Rigidbody2D::setBodyType(BodyType type) {
  if (type == type_) {
    return;
  }
  type_ = type;
  if (body_ != nullptr) {
    // Box2D drops the body's contacts here, outside the step: send their ends now.
    body_->SetType(toB2(type));
    // SetType has just reset the mass to what the fixtures give, so the mass asked for must be put
    // back.
    applyMass();
    world_->bodyTypeChanged(*this);
  }
}

float Rigidbody2D::mass() const {
  if (autoMass_ && body_ != nullptr) {
    return body_->GetMass();
  }
  return mass_;
}

void Rigidbody2D::setMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  applyMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
  autoMass_ = on;
  applyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) {
    body_->SetGravityScale(scale);
  }
}

void Rigidbody2D::setFixedRotation(bool on) {
  fixedRotation_ = on;
  if (body_ != nullptr) {
    body_->SetFixedRotation(on); // recomputes the mass from the fixtures
    applyMass();
  }
}

void Rigidbody2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  if (world_ != nullptr) {
    world_->refreshMaterials(*this);
  }
}

Vec2 Rigidbody2D::velocity() const {
  return body_ != nullptr ? fromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_ != nullptr) {
    body_->SetLinearVelocity(toB2(v));
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ != nullptr ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_ != nullptr) {
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
  }
}

Vec2 Rigidbody2D::position() const {
  return body_ != nullptr ? fromB2(body_->GetPosition()) : transform().position();
}

// Without a body the force is dropped, not saved for later. Passing true wakes a sleeping body,
// which would otherwise ignore the push.
void Rigidbody2D::addForce(Vec2 force) {
  if (body_ != nullptr) {
    body_->ApplyForceToCenter(toB2(force), true);
  }
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (body_ != nullptr) {
    body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
  }
}

void Rigidbody2D::applyMass() {
  if (body_ == nullptr || body_->GetType() != b2_dynamicBody) {
    return;
  }
  // Start from the fixtures' own mass each time, or repeated calls would scale an inertia already
  // scaled.
  body_->ResetMassData();
  if (autoMass_) {
    return;
  }
  // Keep the shape of the inertia the fixtures give, scaled to the mass asked for.
  b2MassData m;
  body_->GetMassData(&m);
  const float c2 = b2Dot(m.center, m.center);
  const float aroundCenter = m.I - m.mass * c2;
  const float ratio = m.mass > 0.f ? mass_ / m.mass : 0.f;
  m.I = aroundCenter * ratio + mass_ * c2;
  m.mass = mass_;
  body_->SetMassData(&m);
}

} // namespace eng
