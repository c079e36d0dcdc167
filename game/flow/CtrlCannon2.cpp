/*
 * Posts the same message as CtrlCannon, after the same optional sound.
 */
#include "game/flow/CtrlCannon2.h"

#include "game/services/SoundManager.h"

namespace game {

void CtrlCannon2::disparaCannon() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playSfx(cannonSfx, 0.7f);
  }
  post("cannonDisparado");
}

} // namespace game
