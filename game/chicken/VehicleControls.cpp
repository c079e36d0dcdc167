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
  const bool accelerate = van && (held(accelerator) || input.keyHeld(eng::Key::Right));
  if (accelerate != accelerating_) {
    accelerating_ = accelerate;
    if (accelerate) {
      chicken->aceleraIceCream();
    } else {
      chicken->noAceleraIceCream();
    }
  }
  if (van && input.keyPressedThisFrame(eng::Key::Up)) {
    chicken->iceCreamJump();
  }

  const bool plane = shown(chicken->planeButton);
  const bool up = plane && (held(climb) || input.keyHeld(eng::Key::Up));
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
