#include "game/quests/EstadoQuest.h"

namespace game {

void EstadoQuest::Cargar() {
  cargaArchivo();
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
