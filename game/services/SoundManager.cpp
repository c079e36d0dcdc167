#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingleInstance.h"
#include "game/persistence/EstadoJuego.h"

namespace game {

namespace {

// What the unmute switch starts again (the game music, also on the menu).
constexpr float kMusicVolume = 0.4f;

void muteChannel(eng::AudioSource* channel, bool mute) {
  if (channel != nullptr) {
    channel->setMute(mute);
  }
}

} // namespace

SoundManager::~SoundManager() {
  // An engine torn down without a quit (tests, a second run) must not leave a dangling player.
  eng::releaseSingleInstance(soundManager, *this);
}

void SoundManager::onCreate() {
  // A reloaded scene brings a second player, which goes at once: the first keeps the music going.
  static_cast<void>(eng::claimSingleInstance(soundManager, *this));
}

void SoundManager::onStart() {
  // The store was made before us in the same scene, so it has loaded the save by now.
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  if (estado->muteMusic) {
    muteChannel(sourceMusic, true);
    muteChannel(sourceMusic2, true);
  }
  if (estado->muteSfx) {
    muteChannel(sourceSfx, true);
    muteChannel(sourceSfx2, true);
  }
}

void SoundManager::onQuit() {
  eng::releaseSingleInstance(soundManager, *this);
}

void SoundManager::playSfx(const eng::ClipRef& clip, float volume) {
  // The second channel takes whatever comes while the first is busy, piling one-shots on top.
  eng::AudioSource* channel = sourceSfx != nullptr && !sourceSfx->isPlaying() ? sourceSfx : sourceSfx2;
  if (channel == nullptr) {
    channel = sourceSfx;
  }
  if (channel != nullptr && clip) {
    channel->playOneShot(clip, volume);
  }
}

void SoundManager::playMenuButton(float volume) {
  playSfx(audioMenuButton, volume);
}

void SoundManager::playMusicInGame(float volume) {
  if (sourceMusic == nullptr) {
    return;
  }
  sourceMusic->setClip(bgmInGame);
  if (sourceMusic2 != nullptr) {
    sourceMusic2->stop();
  }
  // Loop and volume first, so that the song never starts for a moment at the old volume.
  sourceMusic->setLoop(true);
  sourceMusic->setVolume(volume);
  sourceMusic->play();
}

void SoundManager::cambiaMusicaDeTramo(const eng::ClipRef& clip) {
  // The menu's music, the ending or silence after the flight are left alone; a muted channel
  // changes its tune all the same, so that unmuting plays the stretch's.
  if (sourceMusic == nullptr || !clip || sourceMusic->clip() == clip || !sourceMusic->isPlaying()) {
    return;
  }
  sourceMusic->setClip(clip);
  sourceMusic->setLoop(true);
  sourceMusic->play();
}

void SoundManager::playMusicInMenu(float volume) {
  if (sourceMusic != nullptr) {
    sourceMusic->stop();
  }
  if (sourceMusic2 == nullptr) {
    return;
  }
  sourceMusic2->setClip(bgmInMain);
  sourceMusic2->setLoop(true);
  sourceMusic2->setVolume(volume);
  sourceMusic2->play();
}

void SoundManager::MuteMusic() {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  if (estado->muteMusic) {
    muteChannel(sourceMusic, false);
    muteChannel(sourceMusic2, false);
    estado->muteMusic = false;
    estado->Guardar();
    // Switching the music back on always brings the game music, even over the menu.
    playMusicInGame(kMusicVolume);
  } else {
    muteChannel(sourceMusic, true);
    muteChannel(sourceMusic2, true);
    estado->muteMusic = true;
    estado->Guardar();
  }
}

void SoundManager::MuteSfx() {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  estado->muteSfx = !estado->muteSfx;
  muteChannel(sourceSfx, estado->muteSfx);
  muteChannel(sourceSfx2, estado->muteSfx);
  estado->Guardar();
}

bool efectosSilenciados() {
  const SoundManager* sm = SoundManager::soundManager;
  return sm != nullptr && sm->sourceSfx != nullptr && sm->sourceSfx->mute();
}

} // namespace game
