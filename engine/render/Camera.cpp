/*
 * Converts between reference pixels and world units around the camera's object, and moves that
 * object after a target. Both conversions and the size of the view follow from orthographicSize
 * and referenceSize. The smooth follow and the snap both get their target from liveTarget, so
 * neither touches an object that is gone.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// With the default size 5 and a 720-high reference this is 720 / 10 = 72. A size of zero or less
// gives 0, which screenToWorld must test before it divides.
float Camera::pixelsPerUnit() const {
  return orthographicSize > 0.f ? referenceSize.y / (2.f * orthographicSize) : 0.f;
}

Vec2 Camera::viewSize() const {
  const float h = 2.f * orthographicSize;
  return {referenceSize.y > 0.f ? h * referenceSize.x / referenceSize.y : 0.f, h};
}

Vec2 Camera::screenToWorld(Vec2 referencePixels) const {
  const float ppu = pixelsPerUnit();
  if (ppu <= 0.f) {
    return transform().position();
  }
  const Vec2 c = transform().position();
  return {c.x + (referencePixels.x - referenceSize.x * 0.5f) / ppu,
          c.y - (referencePixels.y - referenceSize.y * 0.5f) / ppu};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
  const float ppu = pixelsPerUnit();
  const Vec2 c = transform().position();
  return {referenceSize.x * 0.5f + (world.x - c.x) * ppu, referenceSize.y * 0.5f - (world.y - c.y) * ppu};
}

void Camera::onEnable() {
  engine().service<RenderSystem>().addCamera(this);
}
void Camera::onDisable() {
  engine().service<RenderSystem>().removeCamera(this);
}

GameObject* Camera::liveTarget() {
  // The id is read only when the pointer changes, so a newly assigned target must still be alive
  // at the next call. After that only the id is looked up.
  if (followTarget != watched_) {
    watched_ = followTarget;
    watchedId_ = followTarget != nullptr ? followTarget->id() : 0;
  }
  if (followTarget == nullptr) {
    return nullptr;
  }
  GameObject* t = engine().findById(watchedId_);
  if (t == nullptr || t->destroyed()) {
    followTarget = nullptr;
    watched_ = nullptr;
    return nullptr;
  }
  return t;
}

void Camera::snapToTarget() {
  if (GameObject* t = liveTarget()) {
    transform().setPosition(t->transform().position() + followOffset);
  }
}

void Camera::onLateFrame(float dt) {
  GameObject* t = liveTarget();
  if (t == nullptr) {
    return;
  }
  const Vec2 goal = t->transform().position() + followOffset;
  if (followSmoothing <= 0.f) {
    transform().setPosition(goal);
    return;
  }
  // Exponential approach: the same path whatever the frame rate.
  const float k = 1.f - std::exp(-followSmoothing * dt);
  // With smoothing 5 and dt 0.1, k is 1 - e^-0.5, about 0.39; two steps of 0.05 leave the same
  // gap.
  transform().setPosition(Vec2::lerp(transform().position(), goal, k));
}

} // namespace eng
