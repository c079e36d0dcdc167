#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/Image.h"

namespace eng {

// An image that can be tapped. A tap on an interactable button calls onClick (bound when the
// scene is built) at once, in the frame of the tap. While the pointer that pressed it is held
// down the button shows its pressed look; a button that is not interactable is dimmed, with
// its label and icons, and lets taps through to what lies beneath. Disabling the Button
// component (a chest opened once) keeps its picture and only stops the taps, undimmed.
// A button that appeared in this very frame has not been seen yet: a tap or a key of this
// frame began before it was there, so it meets the button without clicking it.
class Button : public Image {
public:
  Button() = default;
  explicit Button(std::string spriteName, UiRect r = {}) : Image(std::move(spriteName), r) {}

  bool interactable = true;
  std::function<void()> onClick;
  // Space, Enter and Esc press it while nothing covers it: a dialog's closing button.
  bool answersKeys = false;
  Color pressedTint{200, 200, 200, 255};
  Color disabledTint{190, 190, 190, 140};

  // Calls onClick if the button can be clicked now; false if it could not.
  bool click();
  [[nodiscard]] bool canBeClicked() const;
  [[nodiscard]] bool pressed() const;
  // The tint of its state, applied to the button and everything inside it.
  [[nodiscard]] Color stateTint() const;
  // Shown (or enabled) in the current frame.
  [[nodiscard]] bool justShown() const;

  void onEnable() override;
  void onDisable() override;
  [[nodiscard]] bool drawnWhenDisabled() const override { return true; }

private:
  friend class UiSystem;
  bool held_ = false; // pressed by the pointer that is still down
  std::uint64_t shownInFrame_ = 0;
};

} // namespace eng
