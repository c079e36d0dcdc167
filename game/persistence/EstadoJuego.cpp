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

EstadoJuego::DatosAGuardar EstadoJuego::datosActuales() const {
  DatosAGuardar datos;
#define VORTELAN_COPY(type, name, fresh) datos.name = name;
  VORTELAN_DATOS_JUEGO(VORTELAN_COPY)
#undef VORTELAN_COPY
  return datos;
}

void EstadoJuego::tomaDatos(const DatosAGuardar& datos) {
#define VORTELAN_COPY(type, name, fresh) name = datos.name;
  VORTELAN_DATOS_JUEGO(VORTELAN_COPY)
#undef VORTELAN_COPY
}

void EstadoJuego::detectaIdioma() {
  languageDetected = engine().platform().systemLanguage() == "es" ? 0 : 1;
}

} // namespace game
