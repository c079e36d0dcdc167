// The world's block sets: one of the two variants of each stretch, drawn at scene start.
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

} // namespace game
