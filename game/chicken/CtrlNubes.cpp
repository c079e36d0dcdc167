#include "game/chicken/CtrlNubes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameCtrl.h"

namespace game {

void CtrlNubes::onCreate() {
  for (const std::unique_ptr<eng::GameObject>& o : engine().objects()) {
    if (o->destroyed()) {
      continue;
    }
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
  const float bajada = camY / kCameraFollow;
  transform().setPosition({transform().position().x - speed, startPosY - bajada});
  if (destinoNubes != nullptr) {
    destinoNubes->transform().setPosition({destinoNubes->transform().position().x, startPosDesY - bajada});
  }
}

void CtrlNubes::onTriggerBegin(eng::Collider2D& other) {
  if (other.gameObject().compareTag("DesNube") && origen != nullptr) {
    transform().setPosition({origen->position().x, transform().position().y});
  }
}

} // namespace game
