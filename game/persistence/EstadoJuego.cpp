#include "game/persistence/EstadoJuego.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Log.h"

namespace game {

EstadoJuego::~EstadoJuego() {
  eng::releaseSingleInstance(estadoJuego, *this);
}

void EstadoJuego::onCreate() {
  rutaArchivo = engine().platform().dataDir() + "/datos.dat";
  if (!eng::claimSingleInstance(estadoJuego, *this)) {
    return;
  }
  engine().platform().ensureDataDir();
  archivo_.emplace(rutaArchivo, [](const std::string& text) { eng::log::warning(text); });
}

void EstadoJuego::onStart() {
  Cargar();
}

void EstadoJuego::onQuit() {
  // Nothing is saved at quit: the fields were saved where they changed.
  eng::releaseSingleInstance(estadoJuego, *this);
}

void EstadoJuego::Cargar() {
  if (!archivo_) {
    return;
  }
  auto cargado = archivo_->load();
  switch (cargado.status) {
  case RecordFile<DatosAGuardar>::Status::Loaded:
    tomaDatos(cargado.record);
    break;
  case RecordFile<DatosAGuardar>::Status::Missing:
    tomaDatos(DatosAGuardar{});
    break;
  case RecordFile<DatosAGuardar>::Status::Damaged:
    break; // keep what we have; already logged
  }
  detectaIdioma();
  Guardar();
}

void EstadoJuego::Guardar() {
  if (archivo_) {
    archivo_->save(datosActuales());
  }
}

void EstadoJuego::autodetectLanguage() {
  detectaIdioma();
  Guardar();
}

void EstadoJuego::Reset() {
  if (!archivo_ || !archivo_->exists()) {
    return;
  }
  if (!archivo_->remove()) {
    eng::log::warning("could not delete " + rutaArchivo + " to start a new game");
    return;
  }
  Cargar();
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
