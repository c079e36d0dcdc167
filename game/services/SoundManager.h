#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class AudioSource;
}

namespace game {

// The game's one sound player for the whole run: two music channels (game and menu) and two
// effect channels, with the two mute switches kept in the game state store. Survives every
// scene load; a second instance destroys itself.
class SoundManager : public eng::Behaviour {
public:
  eng::AudioSource* sourceSfx = nullptr;
  eng::AudioSource* sourceSfx2 = nullptr;
  eng::AudioSource* sourceMusic = nullptr;  // game music
  eng::AudioSource* sourceMusic2 = nullptr; // menu music
  eng::ClipRef audioMenuButton;
  eng::ClipRef bgmInGame;
  eng::ClipRef bgmInMain;
  static inline SoundManager* soundManager = nullptr;

  ~SoundManager() override;
  void onCreate() override;
  void onStart() override;
  void onQuit() override;

  void playSfx(const eng::ClipRef& clip, float volume);
  void playMenuButton(float volume);
  void playMusicInGame(float volume);
  void playMusicInMenu(float volume);
  // A new stretch of the world: its tune takes over the game music, if the game music plays.
  void cambiaMusicaDeTramo(const eng::ClipRef& clip);
  void MuteMusic();
  void MuteSfx();
};

// The effects switch of the run's sound player: a looping sound of the world (a vehicle's
// engine, the rocket, the magnet) stays off while effects are muted.
bool efectosSilenciados();

// Plays an effect through the run's sound player; nothing when there is none (a small test
// scene, or the moment before the first scene made it).
inline void playSfx(const eng::ClipRef& clip, float volume) {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playSfx(clip, volume);
  }
}

} // namespace game
