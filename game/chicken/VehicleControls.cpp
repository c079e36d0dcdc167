#include "game/chicken/VehicleControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/chicken/CtrlChicken.h"

namespace game {

namespace {

bool shown(const eng::GameObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

bool held(const eng::Button* button) {
  return button != nullptr && button->pressed();
}

// A key let go within the frame it went down still acts for that frame.
bool down(const eng::Input& input, eng::Key key) {
  return input.keyHeld(key) || input.keyPressedThisFrame(key);
}

} // namespace

void VehicleControls::onCreate() {
  if (jump != nullptr) {
    jump->onClick = [this] {
      if (chicken != nullptr) {
        chicken->iceCreamJump();
      }
    };
  }
}

// The chicken is told only when a control changes: a press it refuses (an empty tank) is not
// retried on every frame, and a release always reaches it.
void VehicleControls::onFrame(float /*dt*/) {
  if (chicken == nullptr) {
    return;
  }
  const eng::Input& input = engine().input();

  const bool van = shown(chicken->iceCreamButton);
  const bool accelerate = van && (held(accelerator) || down(input, eng::Key::Right));
  if (accelerate != accelerating_) {
    accelerating_ = accelerate;
    if (accelerate) {
      chicken->aceleraIceCream();
    } else {
      chicken->noAceleraIceCream();
    }
  }
  if (van && (input.keyPressedThisFrame(eng::Key::Up) || input.keyPressedThisFrame(eng::Key::Space))) {
    chicken->iceCreamJump();
  }

  const bool plane = shown(chicken->planeButton);
  const bool up = plane && (held(climb) || down(input, eng::Key::Up) || down(input, eng::Key::Space));
  if (up != climbing_) {
    climbing_ = up;
    if (up) {
      chicken->aceleraPlane();
    } else {
      chicken->noAceleraPlane();
    }
  }
}

} // namespace game
