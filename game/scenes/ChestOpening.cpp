/*
 * Builds a chest's opening from a timed animator and an AnimatorView whose function redraws the
 * button each frame.
 */
#include "game/scenes/ChestOpening.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/scenes/AnimatorView.h"

namespace game {

eng::Animator& addChestOpening(eng::GameObject& chest, eng::Button& button, std::string closed, std::string open,
                               float pop, std::function<void(bool open)> alsoShow) {
  auto& opening = chest.addComponent<eng::Animator>();
  opening.addState("Abre", 0.45f);
  // Being enabled is what the pose function reads as open, so the animator must start off.
  opening.setEnabled(false);
  auto& view = chest.addComponent<AnimatorView>();
  view.animator = &opening;
  eng::Button* b = &button;
  // Every frame scales from this stored size, so the pop never accumulates, but a later resize of
  // the button is overwritten.
  const eng::Vec2 rest = button.rect.size;
  view.pose = [b, rest, closed = std::move(closed), open = std::move(open), pop,
               alsoShow = std::move(alsoShow)](const eng::Animator& a, float /*dt*/) {
    b->sprite = a.enabled() ? open : closed;
    const float t = a.normalizedTime();
    // Half a sine wave: with pop 0.2 the button is 1.2 times its size at t = 0.5 and back to rest
    // at 1.
    const float grow = a.enabled() && t < 1.f ? pop * std::sin(std::numbers::pi_v<float> * t) : 0.f;
    b->rect.size = rest * (1.f + grow);
    if (alsoShow) {
      alsoShow(a.enabled());
    }
  };
  return opening;
}

} // namespace game
