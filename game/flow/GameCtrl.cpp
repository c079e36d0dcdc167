// Creation, start-up, menus, pause, mute, quit and the guides of the game controller.
#include "game/flow/GameCtrl.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/scenes/Scenes.h"
#include "game/services/Advertising.h"
#include "game/services/Settings.h"
#include "game/services/SoundManager.h"
#include "game/shop/CtrlArmy.h"

namespace game {

namespace {

constexpr float kMusicVolume = 0.4f;
constexpr float kClickVolume = 0.7f;
constexpr float kQuitDelay = 0.3f;

void click() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playMenuButton(kClickVolume);
  }
}

void playGameMusic() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playMusicInGame(kMusicVolume);
  }
}

void playMenuMusic() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playMusicInMenu(kMusicVolume);
  }
}

bool channelPlaying(const eng::AudioSource* channel) {
  return channel != nullptr && channel->isPlaying();
}

// The game channel goes on across a reload only with the farm's own tune: the tune of a
// stretch flown into last time must not greet the next flight at the cannon.
bool playingTheGameMusic(const SoundManager& sound) {
  return channelPlaying(sound.sourceMusic) && sound.sourceMusic->clip() == sound.bgmInGame;
}

// A mute button shows child 0 when muted and child 1 when the sound is on.
void showMuteIcon(eng::GameObject* button, bool muted) {
  setChildShown(button, muted ? 1 : 0, false);
  setChildShown(button, muted ? 0 : 1, true);
}

} // namespace

void GameCtrl::onCreate() {
  engine().time().targetFrameRate = 60;
  if (chicken != nullptr) {
    chickenRigid = chicken->getComponent<eng::Rigidbody2D>();
    myChickenController = chicken->getComponent<CtrlChicken>();
  }
}

void GameCtrl::onStart() {
  engine().service<Advertising>().initialize(gameId, testMode);
  startSequence("asignaConjuntos", asignaConjuntos());

  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    eng::log::warning("GameCtrl: no EstadoJuego in the scene; the game cannot start");
    return;
  }
  estado->Cargar();
  if (estado->playingGame) {
    setShown(panelMain, false);
  }
  if (myVirtualCam != nullptr) {
    startingSize = myVirtualCam->orthographicSize;
  }

  coinsActual = estado->coinsActual;
  huevosActual = estado->huevosActual;
  distanciaAcumulada = estado->distanciaAcumulada;
  distanceAmountActual = estado->distanceAmountActual;
  playerLevelActual = estado->playerLevel;
  distanciaFinalValue = 0.f;
  monedasRecogidas = 0;

  if (medidorInicio != nullptr) {
    inicioMedicion = medidorInicio->transform().position().x;
  }
  setText(textDistancia, "0 m");
  setText(distanciaAcumuladaText, std::to_string(distanciaAcumulada) + " m");

  // The doubler won after a surprise egg pays for the flight of this load only, launched or not.
  gotDoubleCoins = estado->doubleCoins;
  estado->doubleCoins = false;
  estado->Guardar();

  if (estado->mejorVuelo > 0.f && marcaRecord != nullptr) {
    eng::Transform& marca = marcaRecord->transform();
    marca.setPosition({estado->mejorVuelo, marca.position().y});
    if (marca.position().x > 10000.f) {
      marcaRecord->setActive(false);
    }
  }

  observe("cannonDisparado", &GameCtrl::cannonDisparado);
  observe("huevoSorpresaRecogido", &GameCtrl::huevoSorpresaRecogido);
  observe("finHuevoSorpresa", &GameCtrl::finHuevoSorpresa);
  observe("finalShotReached", &GameCtrl::finalShotReached);
  observe("actualizaDatos", &GameCtrl::actualizaDatos);

  actualizaCannon();
  actualizaPlayerLevel();
  actualizaReactorState();

  // The music runs on across reloads: start a channel only when it is silent, so that playing
  // again does not restart the song, and keep the game music back behind the introduction.
  if (SoundManager* sound = SoundManager::soundManager) {
    if (panelMain != nullptr && panelMain->activeSelf() && !channelPlaying(sound->sourceMusic2)) {
      sound->playMusicInMenu(kMusicVolume);
    } else if (!playingTheGameMusic(*sound) && !estado->firstTimeShow) {
      sound->playMusicInGame(kMusicVolume);
    }
  }

  if (estado->firstTimeShow) {
    const bool english = estado->languageDetected != 0;
    setShown(panelFirstShow, true);
    setShown(firstShowEn, english);
    setShown(firstShowEs, !english);
  }

  setText(coinsActualText, std::to_string(coinsActual));
  setText(huevosActualText, std::to_string(huevosActual));

  showMuteIcon(buttonSfx, estado->muteSfx);
  showMuteIcon(buttonMusic, estado->muteMusic);
}

void GameCtrl::playFromMain() {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  estado->playingGame = true;
  // After a game the scene holds a finished flight: a new game needs a fresh load.
  if (estado->mainFromGame) {
    cargaJuego();
    return;
  }
  click();
  if (!estado->firstTimeShow) {
    playGameMusic();
    setShown(maderaDown, true);
    setShown(panelQuestFirst, true);
  }
  setShown(panelMain, false);
}

void GameCtrl::cargaJuego() {
  setShown(maderaDown, false);
  setShown(panelLoading, true);
  click();
  startSequence(cargaEscena());
}

eng::Sequence GameCtrl::cargaEscena() {
  // One frame lets the loading panel show before the load.
  co_await eng::nextFrame();
  engine().scenes().loadSceneAsync(kGameScene);
}

void GameCtrl::toMainMenu() {
  setShown(panelMain, true);
  if (EstadoJuego::estadoJuego != nullptr) {
    EstadoJuego::estadoJuego->mainFromGame = true;
  }
  playMenuMusic();
  setShown(panelEndFly, false);
  setShown(maderaDown, false);
}

void GameCtrl::abreShop() {
  click();
  // The shop closes back to the menu, and tells the scene what changed, only when it knows it
  // was opened from here.
  if (panelShop != nullptr) {
    if (auto* shop = panelShop->getComponent<CtrlArmy>()) {
      shop->fromMain = true;
    }
  }
  setShown(panelMain, false);
  setChildShown(panelEndFly, 0, false);
  setShown(panelEndFly, true);
  setShown(panelShop, true);
  setShown(maderaDown, true);
}

void GameCtrl::pauseGame() {
  if (paused) {
    engine().time().timeScale = 1.f;
    setShown(pausePanel, false);
    paused = false;
    return;
  }
  auto& ads = engine().service<Advertising>();
  if (ads.isReady()) {
    ads.show();
  } else {
    eng::log::warning("Interstitial ad not ready at the moment! Please try again later!");
  }
  engine().time().timeScale = 0.f;
  setShown(pausePanel, true);
  paused = true;
}

void GameCtrl::muteSFX() {
  click();
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  showMuteIcon(buttonSfx, !estado->muteSfx);
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->MuteSfx();
  }
}

void GameCtrl::muteMusic() {
  click();
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  showMuteIcon(buttonMusic, !estado->muteMusic);
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->MuteMusic();
  }
}

void GameCtrl::cierraJuego() {
  startSequence(cierraJuegoSeq());
}

eng::Sequence GameCtrl::cierraJuegoSeq() {
  if (SoundManager* sound = SoundManager::soundManager) {
    for (eng::AudioSource* channel : {sound->sourceMusic, sound->sourceMusic2}) {
      if (channel != nullptr) {
        channel->setMute(true);
      }
    }
  }
  click();
  // Counted in real time, frame by frame: a quit from the pause panel (time scale 0) must
  // still leave, and the click still gets its moment to be heard.
  const double until = engine().time().unscaledTime + kQuitDelay;
  while (engine().time().unscaledTime < until) {
    co_await eng::nextFrame();
  }
  engine().quit();
}

void GameCtrl::firstTimeGuide() {
  const bool english = EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->languageDetected != 0;
  setShown(howToPlayEn, english);
  setShown(howToPlayEs, !english);
  setShown(panelFirstTimeGuide, true);
}

void GameCtrl::firstTimeShowEnd() {
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->firstTimeShow = false;
    estado->Guardar();
  }
  playGameMusic();
}

void GameCtrl::addEggs() {
  huevosActual += 1003;
  setText(huevosActualText, std::to_string(huevosActual));
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->huevosActual = huevosActual;
    estado->Guardar();
  }
}

void GameCtrl::actualizaDatos() {
  // Balances are re-read for the next count-ups; their texts stay as the shop left them.
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    coinsActual = estado->coinsActual;
    huevosActual = estado->huevosActual;
  }
  actualizaCannon();
}

} // namespace game
