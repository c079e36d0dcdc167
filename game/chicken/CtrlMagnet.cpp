/*
 * Sets the magnet's circle radius once, on the first enable, from the saved upgrade level.
 */
#include "game/chicken/CtrlMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/persistence/EstadoJuego.h"

namespace game {

void CtrlMagnet::onEnable() {
  if (!primeraVez_) {
    return;
  }
  primeraVez_ = false;
  if (EstadoJuego::estadoJuego != nullptr) {
    magnetPowerLevel = EstadoJuego::estadoJuego->magnetPowerLevel;
  }
  // Level 1 reads index 0 (1.0) and level 9 index 8 (3.0); other levels leave magnetRadius
  // unchanged.
  if (magnetPowerLevel >= 1 && magnetPowerLevel <= 9) {
    magnetRadius = kRadius[static_cast<std::size_t>(magnetPowerLevel - 1)];
  }
  if (auto* circle = gameObject().getComponent<eng::CircleCollider2D>()) {
    circle->setRadius(magnetRadius);
  }
}

} // namespace game
