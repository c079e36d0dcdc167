/*
 * Plays the shot's sound if a sound manager exists, then posts the message either way.
 */
#include "game/flow/CtrlCannon.h"

#include "game/services/SoundManager.h"

namespace game {

void CtrlCannon::disparaCannon() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playSfx(cannonSfx, 0.7f);
  }
  post("cannonDisparado");
}

} // namespace game
