/*
 * Shows the aiming hint while the power is not yet fixed and no listed panel is active, with words
 * that follow whether the angle is fixed.
 */
#include "game/scenes/AimHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/services/LanguageChanger.h"

namespace game {

void AimHint::onFrame(float dt) {
  if (gameCtrl == nullptr || text == nullptr) {
    return;
  }
  clock_ += dt;
  const bool covered = std::any_of(hiddenWhile.begin(), hiddenWhile.end(),
                                   [](const eng::GameObject* o) { return o != nullptr && o->activeInHierarchy(); });
  const bool aiming = !gameCtrl->powerFijado;
  text->setEnabled(aiming && !covered);
  if (!text->enabled()) {
    return;
  }
  const bool english = playerReadsEnglish();
  if (!gameCtrl->anguloFijado) {
    text->text = english ? "Tap to fix the angle" : "Toca para fijar el ángulo";
  } else {
    text->text = english ? "Tap again to fire!" : "¡Toca otra vez para disparar!";
  }
  // The sine is brought from -1..1 to 0..1, so alpha swings between 180 and 255 and fits its byte;
  // one pulse takes about 1.26 seconds.
  const float pulse = 0.5f + 0.5f * std::sin(clock_ * 5.f);
  text->color.a = static_cast<unsigned char>(180.f + 75.f * pulse);
}

} // namespace game
