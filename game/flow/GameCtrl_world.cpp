// The world's block sets: one of the two variants of each stretch, drawn at scene start, and
// the tear-down at the end of the flight.
#include <utility>

#include "engine/core/GameObject.h"
#include "game/flow/GameCtrl.h"

namespace game {

eng::Sequence GameCtrl::asignaConjuntos() {
  for (eng::GameObject* conjunto : conjuntos) {
    if (conjunto == nullptr) {
      continue;
    }
    // Drawn for every set, in order, from the game's one generator: a seed replays the world.
    const int variante = engine().random().range(0, 2);
    if (eng::GameObject* elegido = conjunto->child(static_cast<std::size_t>(variante))) {
      elegido->setActive(true);
    }
  }
  co_await eng::nextFrame();
}

eng::Sequence GameCtrl::eliminaConjuntos() {
  // One set at a time: destroying the whole world in one frame would stall the results. The
  // reference goes with its set, so a second tear-down finds nothing left to destroy.
  for (std::size_t i = 0; i < conjuntos.size(); ++i) {
    if (eng::GameObject* conjunto = std::exchange(conjuntos[i], nullptr)) {
      conjunto->destroy();
    }
    co_await eng::wait(0.01f);
  }
}

} // namespace game
