#include "game/scenes/PlayerControls.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"

namespace game {

namespace {
bool shown(const eng::GameObject* object) {
  return object != nullptr && object->activeInHierarchy();
}
} // namespace

void PlayerControls::onCreate() {
  // The handler belongs to this scene: the interface drops it when another scene loads.
  engine().service<eng::UiSystem>().setTapHandler([this](eng::Vec2 /*where*/) { tap(); });
}

void PlayerControls::onFrame(float /*dt*/) {
  const eng::Input& input = engine().input();
  if (input.keyPressedThisFrame(eng::Key::Escape) && gameCtrl != nullptr) {
    // Esc resumes from the pause panel, and pauses only when the pause button could be pressed.
    if (shown(pausePanel) || (shown(gameCtrl->buttonPause) && !modalShown())) {
      gameCtrl->pauseGame();
    }
    return;
  }
  // Space needs nothing here: it comes as a tap, and taking the key too would tap twice.
  if (modalShown()) {
    return;
  }
  if (input.keyPressedThisFrame(eng::Key::T) && chicken != nullptr && gameCtrl != nullptr &&
      shown(gameCtrl->buttonTurbo)) {
    chicken->activaTurbo();
  }
}

void PlayerControls::tap() {
  if (gameCtrl == nullptr) {
    return;
  }
  if (!gameCtrl->anguloFijado) {
    gameCtrl->fijaAngulo();
  } else if (!gameCtrl->powerFijado) {
    gameCtrl->fijaPower();
  } else if (chicken != nullptr && shown(gameCtrl->buttonAlas)) {
    chicken->aleteo();
  }
}

bool PlayerControls::modalShown() const {
  return std::any_of(modals.begin(), modals.end(), [](const eng::GameObject* m) { return shown(m); });
}

} // namespace game
