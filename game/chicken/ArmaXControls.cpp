#include "game/chicken/ArmaXControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/chicken/CtrlChicken.h"

namespace game {

namespace {

bool held(const eng::Button* button) {
  return button != nullptr && button->pressed();
}

bool down(const eng::Input& input, eng::Key a, eng::Key b) {
  return input.keyHeld(a) || input.keyPressedThisFrame(a) || input.keyHeld(b) || input.keyPressedThisFrame(b);
}

} // namespace

// The chicken is told only when a control changes, and a release always reaches it: the flame
// and the climb never stay on once the controls are gone.
void ArmaXControls::onFrame(float /*dt*/) {
  if (chicken == nullptr) {
    return;
  }
  const eng::Input& input = engine().input();
  const bool riding = chicken->buttonArmaX != nullptr && chicken->buttonArmaX->activeInHierarchy();

  const bool up = riding && (held(climb) || down(input, eng::Key::Up, eng::Key::Space));
  if (up != climbing_) {
    climbing_ = up;
    if (up) {
      chicken->aceleraArmaX();
    } else {
      chicken->noAceleraArmaX();
    }
  }
  const bool burn = riding && (held(fire) || down(input, eng::Key::Right, eng::Key::Enter));
  if (burn != firing_) {
    firing_ = burn;
    if (burn) {
      chicken->disparaArmaX();
    } else {
      chicken->noDisparaArmaX();
    }
  }
}

} // namespace game
