#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace eng {

bool Button::canBeClicked() const { return interactable && isActiveAndEnabled(); }

bool Button::click() {
  if (!canBeClicked()) {
    return false;
  }
  if (onClick) {
    // A copy: the handler may rebind or destroy this very button.
    const std::function<void()> call = onClick;
    call();
  }
  return true;
}

bool Button::pressed() const { return held_ && interactable; }

Color Button::stateTint() const {
  if (!interactable) {
    return disabledTint;
  }
  return held_ ? pressedTint : Color::white();
}

void Button::onDisable() {
  held_ = false;
  if (UiSystem* ui = engine().findService<UiSystem>()) {
    ui->forgetButton(this);
  }
}

}  // namespace eng
