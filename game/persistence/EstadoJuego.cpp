/*
 * Loads the game state if tieneArchivo() holds, then sets its language from the system, Spanish or
 * else English, and saves.
 */
#include "game/persistence/EstadoJuego.h"

#include "engine/core/Engine.h"

namespace game {

void EstadoJuego::Cargar() {
  if (!tieneArchivo()) {
    return;
  }
  cargaArchivo();
  detectaIdioma();
  Guardar();
}

void EstadoJuego::autodetectLanguage() {
  detectaIdioma();
  Guardar();
}

void EstadoJuego::detectaIdioma() {
  languageDetected = engine().platform().systemLanguage() == "es" ? 0 : 1;
}

} // namespace game
