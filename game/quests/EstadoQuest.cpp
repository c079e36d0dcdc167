#include "game/quests/EstadoQuest.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/Log.h"

namespace game {

EstadoQuest::~EstadoQuest() {
  eng::releaseSingleInstance(estadoQuest, *this);
}

void EstadoQuest::onCreate() {
  rutaArchivo = engine().platform().dataDir() + "/quest.dat";
  if (!eng::claimSingleInstance(estadoQuest, *this)) {
    return;
  }
  engine().platform().ensureDataDir();
  archivo_.emplace(rutaArchivo, [](const std::string& text) { eng::log::warning(text); });
}

void EstadoQuest::onStart() {
  Cargar();
}

void EstadoQuest::onQuit() {
  // Nothing is saved at quit: counts since the last save are lost, as they always were.
  eng::releaseSingleInstance(estadoQuest, *this);
}

void EstadoQuest::Cargar() {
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
}

void EstadoQuest::Guardar() {
  if (archivo_) {
    archivo_->save(datosActuales());
  }
}

void EstadoQuest::Reset() {
  if (!archivo_ || !archivo_->exists()) {
    return;
  }
  if (!archivo_->remove()) {
    eng::log::warning("could not delete " + rutaArchivo + " to start the missions again");
    return;
  }
  Cargar();
}

EstadoQuest::DatosAGuardar EstadoQuest::datosActuales() const {
  DatosAGuardar datos;
#define VORTELAN_COPY(type, name, fresh) datos.name = name;
  VORTELAN_DATOS_QUEST(VORTELAN_COPY)
#undef VORTELAN_COPY
  return datos;
}

void EstadoQuest::tomaDatos(const DatosAGuardar& datos) {
#define VORTELAN_COPY(type, name, fresh) name = datos.name;
  VORTELAN_DATOS_QUEST(VORTELAN_COPY)
#undef VORTELAN_COPY
}

} // namespace game
