/*
 * Switches on one of a pair of scene objects and off the other by the language code in the game
 * state; either pointer may be null.
 */
#include "game/services/LanguageChanger.h"

#include "engine/core/GameObject.h"
#include "game/persistence/EstadoJuego.h"

namespace game {

bool playerReadsEnglish() {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  // Code 0 is the one that selects Spanish.
  return estado == nullptr || estado->languageDetected != 0;
}

void LanguageChanger::onStart() {
  const bool english = playerReadsEnglish();
  if (textEs != nullptr) {
    textEs->setActive(!english);
  }
  if (textEn != nullptr) {
    textEn->setActive(english);
  }
}

} // namespace game
