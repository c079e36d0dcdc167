#include "game/scenes/Stores.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/persistence/EstadoJuego.h"
#include "game/quests/EstadoQuest.h"
#include "game/services/GPlayServicesManager.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundManager.h"

namespace game {

void makeStores(eng::Engine& engine) {
  const bool firstLoad = EstadoJuego::estadoJuego == nullptr;
  engine.createObject("EstadoJuego").addComponent<EstadoJuego>();
  engine.createObject("EstadoQuest").addComponent<EstadoQuest>();
  engine.createObject("GPlayServicesManager").addComponent<GPlayServicesManager>();

  eng::GameObject& sound = engine.createObject("SoundManager");
  auto& manager = sound.addComponent<SoundManager>();
  manager.sourceSfx = &sound.addComponent<eng::AudioSource>();
  manager.sourceSfx2 = &sound.addComponent<eng::AudioSource>();
  manager.sourceMusic = &sound.addComponent<eng::AudioSource>();
  manager.sourceMusic2 = &sound.addComponent<eng::AudioSource>();
  const GameSounds& sounds = GameSounds::of(engine);
  manager.audioMenuButton = sounds.audioMenuButton;
  manager.bgmInGame = sounds.bgmInGame;
  manager.bgmInMain = sounds.bgmInMain;

  if (firstLoad) {
    // The scene's own objects read the save as they come alive (the chicken its upgrades), so
    // a run that starts in this scene loads it now rather than on the first frame.
    engine.flushCreated();
    if (EstadoJuego::estadoJuego != nullptr) {
      EstadoJuego::estadoJuego->Cargar();
    }
  }
}

} // namespace game
