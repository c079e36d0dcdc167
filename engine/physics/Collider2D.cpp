/*
 * Ties a collider's life and setters to the physics world: enabling joins it, disabling or
 * destruction leaves it. Setters store the value first, so a change made outside the world takes
 * effect at the next enable. Until the first enable world_ is null, and inWorld_ guards its use.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider2D::~Collider2D() {
  if (inWorld_ && world_ != nullptr) {
    world_->removeCollider(*this);
  }
}

void Collider2D::onEnable() {
  world_ = &engine().service<PhysicsWorld>();
  world_->addCollider(*this);
}

void Collider2D::onDisable() {
  if (world_ != nullptr) {
    world_->removeCollider(*this);
  }
}

void Collider2D::setOffset(Vec2 offset) {
  if (offset == offset_) {
    return;
  }
  offset_ = offset;
  shapeChanged();
}

void Collider2D::setTrigger(bool on) {
  if (on == trigger_) {
    return;
  }
  trigger_ = on;
  shapeChanged();
}

void Collider2D::setDensity(float density) {
  if (density == density_) {
    return;
  }
  density_ = density;
  shapeChanged();
}

void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  // Live fixtures can take new friction and bounciness, so touching pairs go on; shapeChanged
  // would end them.
  if (inWorld_) {
    world_->refreshMaterial(*this);
  }
}

bool Collider2D::isTouching(const Collider2D& other) const {
  return inWorld_ && world_->isTouching(*this, other);
}

void Collider2D::shapeChanged() {
  if (inWorld_) {
    world_->rebuildCollider(*this);
  }
}

} // namespace eng
