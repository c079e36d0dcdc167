#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace eng {

bool Button::canBeClicked() const {
  return interactable && isActiveAndEnabled();
}

bool Button::click() {
  if (!canBeClicked()) {
    return false;
  }
  if (onClick) {
    // Taken out while it runs: the handler may bind another one (which then stays) or destroy
    // this button (whose memory lasts to the end of the frame). A handler with state of its
    // own keeps it from one click to the next.
    std::function<void()> call = std::move(onClick);
    onClick = nullptr;
    call();
    if (!onClick) {
      onClick = std::move(call);
    }
  }
  return true;
}

bool Button::pressed() const {
  return held_ && interactable;
}

Color Button::stateTint() const {
  if (!interactable) {
    return disabledTint;
  }
  return held_ ? pressedTint : Color::white();
}

bool Button::justShown() const {
  return shownInFrame_ == engine().time().frameCount;
}

void Button::onEnable() {
  Image::onEnable();
  shownInFrame_ = engine().time().frameCount;
}

void Button::onDisable() {
  held_ = false;
  if (auto* ui = engine().findService<UiSystem>()) {
    ui->forgetButton(this);
  }
}

} // namespace eng
