#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"
#include "engine/render/Letterbox.h"

namespace eng {

class GameObject;

// An orthographic camera. Its object's position is the centre of the view; the view is
// 2 x orthographicSize world units high and as wide as the reference screen's aspect asks
// (16:9). World y points up, screen y down. The first camera enabled is the main camera.
class Camera : public Behaviour {
public:
  float orthographicSize = 5.f; // half the view height, world units
  Color background{142, 202, 230, 255};
  Vec2 referenceSize = Letterbox::kReference;

  // Follow: each late frame the camera moves towards the target's position plus the offset.
  // A smoothing of 0 snaps; otherwise it is a rate per second (about 1/smoothing seconds to
  // close most of the gap), counted in game time so that pause stops the camera too.
  GameObject* followTarget = nullptr;
  Vec2 followOffset{};
  float followSmoothing = 0.f;

  // Reference pixels (origin top left, y down) to world units, and back.
  [[nodiscard]] Vec2 screenToWorld(Vec2 referencePixels) const;
  [[nodiscard]] Vec2 worldToScreen(Vec2 world) const;
  // Reference pixels per world unit.
  [[nodiscard]] float pixelsPerUnit() const;
  // Width and height of the view, world units.
  [[nodiscard]] Vec2 viewSize() const;

  void onEnable() override;
  void onDisable() override;
  void onLateFrame(float dt) override;

  // Moves to the follow target at once (after a scene is built, or a jump).
  void snapToTarget();

private:
  // The follow target if it still exists; a destroyed target is let go (its memory goes at
  // the end of the frame that destroyed it, so it is looked up by id, not trusted by pointer).
  GameObject* liveTarget();
  const GameObject* watched_ = nullptr;
  std::uint64_t watchedId_ = 0;
};

} // namespace eng
