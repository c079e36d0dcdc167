#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {
class Animator;

class Camera;
class GameObject;
class Rigidbody2D;
class Slider;
class Text;
} // namespace eng

namespace game {

class CtrlChicken;

// The controller of "GameScene": start-up, menus, pause and mute, the cannon and the launch,
// the tracking of the flight, the end of flight and the results, the player level and its
// chest, the final shot at the reactor and the world's blocks. One instance per scene load.
//
// Its work is spread over files by duty:
//   GameCtrl.cpp           creation, start-up, menus, pause, mute, quit, guides
//   GameCtrl_launch.cpp    mounting the cannon, aiming, power and launch
//   GameCtrl_flight.cpp    the tracking step and the end of flight with its results
//   GameCtrl_level.cpp     the level display, the level progress and the level-up chest
//   GameCtrl_final.cpp     the reactor, the final shot, the victory, its chest and prizes
//   GameCtrl_world.cpp     the variants of the world's blocks and their tear-down
//
// Object references are assigned when the scene is built; plain values start as given.
class GameCtrl : public eng::Behaviour {
public:
  // --- fields, in the order the game declares them -------------------------------------
  std::string gameId;    // advertising game id (a setting)
  bool testMode = false; // advertising test mode (a setting)
  std::vector<eng::GameObject*> conjuntos;
  eng::GameObject* conjuntoGlobal = nullptr;
  eng::Camera* myVirtualCam = nullptr;
  bool zoomOut = false;
  float startingSize = 0.f;
  eng::GameObject* chicken = nullptr;
  eng::ClipRef chickenStart;
  eng::Rigidbody2D* chickenRigid = nullptr;
  std::vector<eng::GameObject*> cannons;
  eng::Prefab efectoCannon;
  std::int32_t cannonActual = 0;
  eng::GameObject* currentCannon = nullptr;
  eng::GameObject* firePosition = nullptr;
  eng::Animator* cannonAnim = nullptr;
  float maximaRotacion = 25.f;
  float minimaRotacion = -8.f;
  bool anguloFijado = false;
  eng::Slider* powerBar = nullptr;
  float powerToAdd = 0.f;
  bool powerFijado = false;
  std::vector<eng::GameObject*> paletos;
  eng::GameObject* paletoActual = nullptr;
  eng::Animator* paletoAnim = nullptr;
  eng::GameObject* medidorInicio = nullptr;
  eng::GameObject* marcaRecord = nullptr;
  eng::Text* textDistancia = nullptr;
  float inicioMedicion = 0.f;
  bool volando = false;

  // The 28 buttons and panels.
  eng::GameObject* buttonAlas = nullptr;
  eng::GameObject* panelEndFly = nullptr;
  eng::GameObject* panelQuestFirst = nullptr;
  eng::GameObject* maderaDown = nullptr;
  eng::GameObject* buttonRanking = nullptr;
  eng::GameObject* buttonShop = nullptr;
  eng::GameObject* buttonPlay = nullptr;
  eng::GameObject* buttonMain = nullptr;
  eng::GameObject* buttonRate = nullptr;
  eng::GameObject* buttonSfx = nullptr;
  eng::GameObject* buttonMusic = nullptr;
  eng::GameObject* huevoSorpresa = nullptr;
  eng::GameObject* panelHuevoSorpresa = nullptr;
  eng::GameObject* pollitoBailon = nullptr;
  eng::GameObject* buttonTurbo = nullptr;
  eng::GameObject* panelShop = nullptr;
  eng::GameObject* panelMain = nullptr;
  eng::GameObject* panelLoading = nullptr;
  eng::GameObject* panelFirstShow = nullptr;
  eng::GameObject* firstShowEs = nullptr;
  eng::GameObject* firstShowEn = nullptr;
  eng::GameObject* panelFirstTimeGuide = nullptr;
  eng::GameObject* howToPlayEs = nullptr;
  eng::GameObject* howToPlayEn = nullptr;
  eng::GameObject* panelFirstTimePresent = nullptr;
  eng::GameObject* firstDoubler = nullptr;
  eng::GameObject* pausePanel = nullptr;
  eng::GameObject* buttonPause = nullptr;

  eng::Text* distanciaFinalText = nullptr;
  eng::Text* mejorVueloText = nullptr;
  eng::Text* monedasRecogidasText = nullptr;
  eng::Text* coinsActualText = nullptr;
  eng::Text* huevosActualText = nullptr;
  eng::Text* distanciaAcumuladaText = nullptr;
  eng::Text* distanceLevelObjetive = nullptr;
  eng::Text* playerLevelText = nullptr;
  eng::Slider* distanceBar = nullptr;
  eng::GameObject* panelLevelUp = nullptr;
  eng::GameObject* efectoFillingBar = nullptr;
  eng::Prefab efectoLevelUp;
  eng::ClipRef levelUpSfx;
  eng::ClipRef chestOpenning;
  eng::ClipRef coinJackpotSfx;
  eng::ClipRef blingSfx;
  eng::ClipRef wowSfx;
  eng::Text* coinsLevelUpPrizeText = nullptr;
  eng::Text* egssLevelUpPrizeText = nullptr;
  bool enSuelo = false;
  bool enBarro = false;
  bool leveledUp = false;
  bool paused = false;
  std::int32_t distanceAmountActual = 0;
  std::int32_t playerLevelActual = 0;
  std::int32_t distanceObjetive = 0;
  std::int32_t levelUpCoinsPrize = 500;
  std::int32_t levelUpEgsPrize = 0;
  std::int32_t cofresLevelUpAbiertos = 0;
  std::int32_t coinsActual = 0;
  std::int32_t huevosActual = 0;
  std::int32_t distanciaAcumulada = 0;
  std::int32_t distanciaForQuest = 0; // whole metres of the flight just ended, for the missions
  float distanciaFinalValue = 0.f;
  std::int32_t monedasRecogidas = 0; // coins of the last flight
  bool gotHuevoSorpresa = false;
  bool gotDoubleCoins = false;

  // The final sequence.
  eng::ClipRef finalShotSfx;
  eng::ClipRef noAmmoSfx;
  eng::ClipRef reactorEndSfx;
  eng::ClipRef endingSong;
  eng::ClipRef standardSong;
  eng::ClipRef explosionSfx;
  eng::ClipRef toqueSfx;
  eng::ClipRef cheers;
  eng::ClipRef banjoWin;
  eng::ClipRef winSound2;
  eng::GameObject* armaX = nullptr;
  eng::GameObject* enemyAliens = nullptr;
  eng::Slider* reactorLifeBar = nullptr;
  eng::Text* reactorLifeAmount = nullptr;
  std::vector<eng::GameObject*> nucleosReactor;
  std::vector<eng::GameObject*> celdasPollitos;
  eng::GameObject* cintaMecanica = nullptr;
  eng::Prefab efectoShot;
  eng::Prefab explosionFinal;
  eng::Prefab efectoToque;
  eng::Prefab explosionHuevo;
  eng::GameObject* fireWorks = nullptr;
  eng::GameObject* panelFinalShot = nullptr;
  eng::Text* armaReady1 = nullptr;
  eng::Text* armaReady2 = nullptr;
  eng::Text* municionHuevos = nullptr;
  eng::GameObject* endingGroup = nullptr;
  eng::GameObject* endingTextEs = nullptr;
  eng::GameObject* endingTextEn = nullptr;
  std::int32_t numberOfTouchs = 8;
  bool specialEnd = false;

  CtrlChicken* myChickenController = nullptr;
  float nubesSpeed = 0.001f; // the clouds' drift per step
  bool jugando = false;
  bool finalReached = false;
  bool gameEnded = false;
  // Where the world's last ground ends (world x; 0 for a world without an end). A flight that
  // gets there ends there: past it the chicken would fall for ever.
  float finDelMundo = 0.f;
  bool finDelMundoAlcanzado = false;

  // --- lifecycle -------------------------------------------------------------------------
  void onCreate() override;
  void onStart() override;
  void onFixedStep(float dt) override;

  // --- menus and flow (buttons) ----------------------------------------------------------
  void playFromMain();
  void cargaJuego();
  void toMainMenu();
  void abreShop();
  void pauseGame();
  void muestraRanking();
  void rateAPP();
  void muteSFX();
  void muteMusic();
  void cierraJuego();
  void firstTimeGuide();
  void firstTimeShowEnd();
  void addEggs();

  // --- aiming and launch -----------------------------------------------------------------
  void actualizaCannon();
  void fijaAngulo();
  void fijaPower();
  void activaAlas();

  // --- results, level and chest ----------------------------------------------------------
  void finDeFirstDoubler();
  void actualizaPlayerLevel();
  void abreCofreLevelUp(eng::GameObject* cofre);

  // --- final shot ------------------------------------------------------------------------
  void actualizaReactorState();
  void finalShotStart();                 // the start button of panelFinalShot
  void openLastChest();                  // one tap on the final chest
  void getPrize(eng::GameObject* prize); // one of the eight prizes
  void acceptNewGame();                  // the button of the end message

  // --- notification handlers -------------------------------------------------------------
  void cannonDisparado();
  void huevoSorpresaRecogido();
  void finHuevoSorpresa();
  void finalShotReached();
  void actualizaDatos();

  // The goal in metres of a player level from 1 to 41.
  [[nodiscard]] static std::int32_t goalOfLevel(std::int32_t level);

private:
  // Step 15 of the end of flight: the new total to the leaderboard, once signed in.
  void reportTotalDistance();
  eng::Sequence cargaEscena();
  eng::Sequence cierraJuegoSeq();
  eng::Sequence rotacionArriba();
  eng::Sequence llenaBar();
  eng::Sequence activaEndFly();
  eng::Sequence updateDistanceBar();
  eng::Sequence closingSteps();
  eng::Sequence abriendoCofreLevelUp(eng::GameObject* cofre);
  eng::Sequence asignaConjuntos();
  eng::Sequence eliminaConjuntos();
  eng::Sequence finalShooting();
  eng::Sequence efectoRojoNucleo();
  eng::Sequence flashNucleo(std::size_t core);
  eng::Sequence finDeFinalShootingNoAmmo();
  eng::Sequence finDeFinalShootingVictory();
  eng::Sequence restauraMusica();
  void muestraPremios();
  void guardaFinalShot();

  void trackFlight();
  void alcanzaFinDelMundo();
  void showProgressText();
  void showPowerText();
  void showAmmoText();
  [[nodiscard]] float flightDistance() const;
};

} // namespace game
