/*
 * Moves a cloud on every fixed step and sends it back to its origin when it reaches the marker.
 * Cloud and marker heights are worked out from those saved on the first enable, not from the
 * previous step, so the camera offset does not pile up. The overlap test comes after both have
 * moved, and the trigger handler ends in the same return.
 */
#include "game/chicken/CtrlNubes.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameCtrl.h"

namespace game {

void CtrlNubes::onCreate() {
  for (const std::unique_ptr<eng::GameObject>& o : engine().objects()) {
    if (o->destroyed()) {
      continue;
    }
    // The first live object with a GameCtrl wins; if none has one, the cloud keeps drifting at its
    // own speed value.
    if (auto* ctrl = o->getComponent<GameCtrl>()) {
      gameCtrl = ctrl;
      return;
    }
  }
}

void CtrlNubes::onEnable() {
  if (!primeraVez_) {
    return;
  }
  primeraVez_ = false;
  startPosY = transform().position().y;
  if (destinoNubes != nullptr) {
    startPosDesY = destinoNubes->transform().position().y;
  }
}

void CtrlNubes::onFixedStep(float /*dt*/) {
  if (gameCtrl != nullptr) {
    speed = gameCtrl->nubesSpeed;
  }
  const float camY = cam != nullptr ? cam->transform().position().y : 0.f;
  // With the camera at y 50 this is 0.5, so a cloud saved at height 8 is placed at 7.5.
  const float bajada = camY / kCameraFollow;
  transform().setPosition({transform().position().x - speed, startPosY - bajada});
  if (destinoNubes != nullptr) {
    destinoNubes->transform().setPosition({destinoNubes->transform().position().x, startPosDesY - bajada});
  }
  if (meetsTheMarker()) {
    vuelveAlOrigen();
  }
}

namespace {
// The box of a box collider in the world, whether or not it takes part in the physics world
// (clouds are not rotated).
struct WorldBox {
  eng::Vec2 centre;
  eng::Vec2 half;
};
std::optional<WorldBox> boxOf(const eng::GameObject& o, const eng::BoxCollider2D* box) {
  if (box == nullptr) {
    return std::nullopt;
  }
  const eng::Vec2 s = o.transform().lossyScale();
  const eng::Vec2 off = box->offset();
  // The abs keeps the half size positive under a negative, mirroring scale; the offset keeps its
  // sign, so it is mirrored too.
  return WorldBox{o.transform().position() + eng::Vec2{off.x * s.x, off.y * s.y},
                  {std::abs(box->size().x * s.x) / 2.f, std::abs(box->size().y * s.y) / 2.f}};
}
} // namespace

bool CtrlNubes::meetsTheMarker() const {
  if (destinoNubes == nullptr) {
    return false;
  }
  if (myBox_ == nullptr) {
    myBox_ = gameObject().getComponent<eng::BoxCollider2D>();
  }
  // The box is remembered together with its owner, so a changed destinoNubes is looked up again.
  if (markerBox_ == nullptr || markerOfBox_ != destinoNubes) {
    markerBox_ = destinoNubes->getComponent<eng::BoxCollider2D>();
    markerOfBox_ = destinoNubes;
  }
  const std::optional<WorldBox> mine = boxOf(gameObject(), myBox_);
  const std::optional<WorldBox> marker = boxOf(*destinoNubes, markerBox_);
  if (!mine || !marker) {
    return false;
  }
  // Boxes overlap only if they do so on both axes: half widths 2 and 1.5 meet at a distance of 3,
  // but not at exactly 3.5.
  return std::abs(mine->centre.x - marker->centre.x) < mine->half.x + marker->half.x &&
         std::abs(mine->centre.y - marker->centre.y) < mine->half.y + marker->half.y;
}

void CtrlNubes::vuelveAlOrigen() {
  if (origen != nullptr) {
    // Only x goes back; y keeps the height this step gave it.
    transform().setPosition({origen->position().x, transform().position().y});
  }
}

void CtrlNubes::onTriggerBegin(eng::Collider2D& other) {
  if (other.gameObject().compareTag("DesNube")) {
    vuelveAlOrigen();
  }
}

} // namespace game
