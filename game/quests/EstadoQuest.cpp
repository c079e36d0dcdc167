/*
 * Loads the mission progress, with no further step after the file.
 */
#include "game/quests/EstadoQuest.h"

namespace game {

void EstadoQuest::Cargar() {
  cargaArchivo();
}

} // namespace game
