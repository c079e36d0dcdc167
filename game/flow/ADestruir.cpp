/*
 * Hands the whole countdown to the engine at start, keeping no timer.
 */
#include "game/flow/ADestruir.h"

#include "engine/core/GameObject.h"

namespace game {

void ADestruir::onStart() {
  gameObject().destroy(tiempoVida);
}

} // namespace game
