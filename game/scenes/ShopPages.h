#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class CtrlArmy;

// How the player moves through the shop's detail panels: the arrows beside the card (or the
// Left and Right keys) show the next or the previous panel of the open tab, Up and Down open
// the tab before or after, Enter presses the shown panel's button (buy, or wear, or use) and
// Esc closes the shop. The shop opens a tab on its first panel; this only moves on from there.
class ShopPages : public eng::Behaviour {
public:
  CtrlArmy* shop = nullptr;
  // The detail panels of each tab, in the shop's tab order: upgrades, helmets, cannons,
  // vehicles; and the tabs' content groups in the same order.
  std::array<std::vector<eng::GameObject*>, 4> paginas;
  std::array<eng::GameObject*, 4> grupos{};
  eng::Text* contador = nullptr; // "3 / 10"

  void onFrame(float dt) override;
  void onLateFrame(float dt) override;

  void siguiente();
  void anterior();
  // Presses the topmost button shown on the open panel; false if there is none.
  bool pulsaBoton();

  // The open tab (0 to 3) and its shown panel, if any.
  [[nodiscard]] int tabAbierta() const;
  [[nodiscard]] int paginaAbierta() const;

private:
  void mueve(int paso);
  void abreTab(int tab);
};

} // namespace game
