/*
 * Each late frame compares whether a panel covers the game with the state last applied, and passes
 * only a change on to the widgets.
 */
#include "game/scenes/HideUnderPanels.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"

namespace game {

void HideUnderPanels::onLateFrame(float /*dt*/) {
  const bool covered = std::any_of(panels.begin(), panels.end(),
                                   [](const eng::GameObject* p) { return p != nullptr && p->activeInHierarchy(); });
  if (covered == hidden_) {
    return;
  }
  hidden_ = covered;
  // Inactive children are included, so they carry the right flag when switched on.
  for (eng::Widget* w : gameObject().getComponentsInChildren<eng::Widget>(true)) {
    w->hidden = covered;
  }
}

} // namespace game
