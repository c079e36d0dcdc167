#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace eng {
class Text;
}

namespace game {

// The panel shown while a new game loads: "Loading..." in the player's language and one of
// twelve tips, drawn afresh each time the panel is shown.
class CtrlLoadingPanel : public eng::Behaviour {
public:
  static constexpr int kTipCount = 12;

  eng::Text* loadingText = nullptr;
  eng::Text* tipText = nullptr;
  std::int32_t pointerTip = 0; // the tip shown, 0 to 11

  void onEnable() override;

  // Put the tip of `pointerTip` in `tipText`, in Spanish or English; any other index leaves
  // the text as it is.
  void rotateTip();
  void rotateTipEn();

  // The same index gives the same tip in both languages.
  static const std::array<std::string_view, kTipCount> tipsEs;
  static const std::array<std::string_view, kTipCount> tipsEn;
};

} // namespace game
