/*
 * Turns the camera's x into a stretch index and applies that stretch's look. Start and jumps use
 * muestraFondo, which sets sky, layers and sun at once; ordinary crossings use entraEn, which
 * begins a sky fade that onFrame advances. While actual_ is -1, onFrame does nothing.
 */
#include "game/flow/CtrlTramos.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

unsigned char mix(unsigned char a, unsigned char b, float t) {
  return static_cast<unsigned char>(
      std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

} // namespace

void CtrlTramos::onStart() {
  if (tramos.empty() || cam == nullptr) {
    return;
  }
  // The scene opens on its stretch as it is: no turn of the sky, no change of tune.
  muestraFondo(tramoEn(cam->gameObject().transform().position().x));
}

void CtrlTramos::saltaAqui() {
  if (tramos.empty() || cam == nullptr) {
    return;
  }
  muestraFondo(tramoEn(cam->gameObject().transform().position().x));
  if (tramos[actual_].music && SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->cambiaMusicaDeTramo(tramos[actual_].music);
  }
}

void CtrlTramos::muestraFondo(int index) {
  actual_ = index;
  for (int i = 0; i < static_cast<int>(tramos.size()); ++i) {
    if (tramos[i].fondo != nullptr) {
      tramos[i].fondo->setActive(i == actual_);
    }
  }
  cam->background = tramos[actual_].sky;
  skyT_ = 1.f;
  if (sol != nullptr) {
    sol->setActive(tramos[actual_].sun);
  }
}

void CtrlTramos::onFrame(float dt) {
  if (actual_ < 0 || cam == nullptr) {
    return;
  }
  const int now = tramoEn(cam->gameObject().transform().position().x);
  if (now != actual_) {
    entraEn(now);
  }
  if (skyT_ < 1.f) {
    // With skySeconds at 1.5, a 0.015 s frame adds 0.01. The floor avoids dividing by zero, and
    // the cap ends the fade exactly on the target colour.
    skyT_ = std::min(1.f, skyT_ + dt / std::max(skySeconds, 0.01f));
    const eng::Color to = tramos[actual_].sky;
    cam->background = {mix(skyFrom_.r, to.r, skyT_), mix(skyFrom_.g, to.g, skyT_), mix(skyFrom_.b, to.b, skyT_), 255};
  }
}

// The last match wins, so `from` must ascend: with 0, 100 and 200, x = 150 gives 1. An x before
// every start gives 0.
int CtrlTramos::tramoEn(float x) const {
  int found = 0;
  for (int i = 0; i < static_cast<int>(tramos.size()); ++i) {
    if (x >= tramos[i].from) {
      found = i;
    }
  }
  return found;
}

void CtrlTramos::entraEn(int index) {
  const Tramo& before = tramos[actual_];
  const Tramo& next = tramos[index];
  if (before.fondo != nullptr) {
    before.fondo->setActive(false);
  }
  if (next.fondo != nullptr) {
    next.fondo->setActive(true);
  }
  // Fading from the colour now on display keeps the sky from jumping when another border is
  // crossed mid-fade.
  skyFrom_ = cam->background;
  skyT_ = 0.f;
  actual_ = index;
  if (sol != nullptr) {
    sol->setActive(next.sun);
  }
  if (next.music && SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->cambiaMusicaDeTramo(next.music);
  }
}

} // namespace game
