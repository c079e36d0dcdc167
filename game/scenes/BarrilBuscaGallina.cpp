/*
 * On start, copies the flap button from the object tagged "Chicken" to its barrel, unless the
 * barrel already has one.
 */
#include "game/scenes/BarrilBuscaGallina.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/chicken/CtrlBarril.h"
#include "game/chicken/CtrlChicken.h"

namespace game {

void BarrilBuscaGallina::onStart() {
  if (barril == nullptr || barril->buttonAlas != nullptr) {
    return;
  }
  // Without a tagged object that carries a CtrlChicken, the button stays null.
  if (eng::GameObject* chicken = engine().findWithTag("Chicken")) {
    if (const auto* ctrl = chicken->getComponent<CtrlChicken>()) {
      barril->buttonAlas = ctrl->buttonAlas;
    }
  }
}

} // namespace game
