#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace eng {
class Collider2D;
struct Collision2D;
class Animator;

class GameObject;
class Image;
class Rigidbody2D;
class Slider;
class Text;
} // namespace eng

namespace game {

// The player's chicken in flight: its upgrades and helmet, energy and flaps, turbo, speed cap,
// rotation recovery, the perfect-shot bonus and the first-time guides. Its contacts with the
// world and its vehicles live in the files named after them; weapon X's pulls are part of
// the fixed step.
//
//   CtrlChicken.cpp           set-up, upgrades, fixed step, speed cap, flap, turbo, launch,
//                             rotation recovery, perfect shot, end-of-flight guarantee, guides
//   CtrlChicken_triggers.cpp  trigger contacts
//   CtrlChicken_collisions.cpp collision contacts
//   CtrlChicken_vehicles.cpp  the ice-cream van and the plane
//   CtrlChicken_armaX.cpp     the final area: weapon X and the way to the reactor
class CtrlChicken : public eng::Behaviour {
public:
  // --- fields, in the order the game declares them -------------------------------------
  eng::GameObject* howToFlyEs = nullptr;
  eng::GameObject* howToDriveEs = nullptr;
  eng::GameObject* howToArmaXEs = nullptr;
  eng::GameObject* howToFlyEN = nullptr;
  eng::GameObject* howToDriveEN = nullptr;
  eng::GameObject* howToArmaXEN = nullptr;
  eng::GameObject* howToFinalAtack = nullptr;
  eng::GameObject* howToFinalAtackEn = nullptr;
  eng::GameObject* baseGuide = nullptr;
  bool gettingArmaX = false;
  eng::GameObject* armaX = nullptr;
  bool acelerandoArmaX = false;
  eng::GameObject* fuegoArmaX = nullptr;
  eng::GameObject* buttonArmaX = nullptr;
  bool armaXActiva = false;
  bool finalShooting = false;
  eng::GameObject* finalShotPos = nullptr;
  eng::ClipRef finalShotSfx;
  eng::GameObject* buttonAlas = nullptr;
  eng::GameObject* chicken = nullptr;
  eng::GameObject* alas = nullptr;
  eng::Text* textSpeed = nullptr;
  float chickenMaxSpeed = 0.f;
  bool maxSpeedReached = false;
  float wingPower = 0.f;
  float wingPowerLevel = 0.f;
  bool perfectShooted = false;
  eng::Animator* alasAnim = nullptr;
  eng::Animator* chickenAnim = nullptr;
  eng::Rigidbody2D* chickenRigid = nullptr;
  bool badRotation = false;
  bool volando = true;
  bool energyBarOn = false;
  bool enSuelo = false;
  bool enBarro = false;
  eng::Slider* energyBar = nullptr;
  eng::Animator* energyBarAnim = nullptr;
  float consumoEnergia = 0.f;
  float velocidadRecuperacion = 0.f;
  std::int32_t energyDrainLevel = 0;
  std::int32_t energyRecoverLevel = 0;
  eng::Prefab efectoAgua;
  eng::Prefab efectoBarro;
  eng::GameObject* efectoBarroPos = nullptr;
  eng::Prefab efectoCajaRota;
  eng::Prefab efectoHieloRoto;
  eng::Prefab efectoRayoNube;
  eng::Prefab efectoZombiRoto;
  eng::Prefab itemPickUpEffect;
  eng::Prefab turboFireEffect;
  eng::GameObject* barroAlas = nullptr;
  eng::GameObject* barroCara = nullptr;
  eng::GameObject* barroCuerpo = nullptr;
  eng::Prefab efectoBomba;
  eng::Prefab efectoGlobo;
  eng::GameObject* rocket = nullptr;
  float rocketPower = 0.f;
  float rocketTime = 0.f;
  std::int32_t rocketPowerLevel = 0;
  std::int32_t rocketTimeLevel = 0;
  bool rocketActivado = false;
  eng::GameObject* magnet = nullptr;
  float magnetTime = 0.f;
  std::int32_t magnetTimeLevel = 0;
  bool magnetActivado = false;
  float energyFromFood = 0.f;
  std::int32_t energyFoodLevel = 0;
  std::int32_t frictionLevel = 0;
  eng::Slider* gasBar = nullptr;
  eng::GameObject* iceCreamVan = nullptr;
  eng::GameObject* iceCreamFirePosition = nullptr;
  eng::GameObject* iceCreamButton = nullptr;
  eng::GameObject* iceCreamBall = nullptr;
  bool acelerandoVan = false;
  bool vanJumpAvaliable = true;
  float vanMaxSpeed = 0.f;
  float iceCreamGas = 0.f;
  bool iceCreamActivo = false;
  eng::GameObject* plane = nullptr;
  eng::GameObject* planeFirePosition = nullptr;
  eng::GameObject* planeButton = nullptr;
  bool acelerandoPlane = false;
  float planeMaxSpeed = 0.f;
  float planeGas = 0.f;
  bool planeActivo = false;
  eng::ClipRef coinsSfx;
  eng::ClipRef chickenStart;
  eng::ClipRef energySfx;
  eng::ClipRef boingSound;
  eng::ClipRef barroSound;
  eng::ClipRef waterSplash;
  eng::ClipRef pigSfx;
  eng::ClipRef vacaSfx;
  eng::ClipRef sheepSfx;
  eng::ClipRef cajaRotaSfx;
  eng::ClipRef huevoSorpresaSfx;
  eng::ClipRef bombaSfx;
  eng::ClipRef balloonPop;
  eng::ClipRef shutDown;
  eng::ClipRef birdSound;
  eng::ClipRef iceBreakSfx;
  eng::ClipRef snowSfx;
  eng::ClipRef alceSfx;
  eng::ClipRef camelSfx;
  eng::ClipRef vasijaSfx;
  eng::ClipRef zombiSfx;
  eng::ClipRef fantasmaSfx;
  eng::ClipRef calderoSfx;
  eng::ClipRef skullSfx;
  eng::ClipRef leonSfx;
  eng::ClipRef elefanteSfx;
  std::vector<eng::GameObject*> cascosChicken; // helmet models, by helmet number 0 to 7
  // Shared like every engine material: the friction upgrade retunes the one the body wears.
  std::shared_ptr<eng::PhysicsMaterial2D> bouncyMaterial;
  std::shared_ptr<eng::PhysicsMaterial2D> normalMaterial;
  eng::GameObject* buttonTurbo = nullptr;
  eng::Image* buttonImage = nullptr;
  std::int32_t turboTimes = 2;
  eng::GameObject* turboFire = nullptr;
  bool cascoSoldado = false;
  bool cascoVikingo = false;
  bool cascoMoto = false;
  bool cascoAviador = false;
  bool cascoCaballero = false;
  bool cascoAstronauta = false;
  std::int32_t cascoActual = 0;
  std::int32_t coinsCollected = 0;
  bool specialEvent = false;

  // --- lifecycle -------------------------------------------------------------------------
  void onCreate() override;
  void onEnable() override;
  void onFixedStep(float dt) override;

  // --- notification handlers -------------------------------------------------------------
  void actualizaDatos();
  void perfectShot();

  // --- upgrades --------------------------------------------------------------------------
  void actualizaSpeedLevel();
  void actualizaWingPowerLevel();
  void actualizaEnergyDrainLevel();
  void actualizaEnergyRecoverLevel();
  void actualizaMagnetTimeLevel();
  void actualizaRocketPowerLevel();
  void actualizaRocketTimeLevel();
  void actualizaCasco();
  void actualizaIceCream();
  void actualizaPlane();
  void actualizaEnergyItemLevel();
  void actualizaFrictionLevel();

  // --- the player's actions and the launch -----------------------------------------------
  void disparado();
  void aleteo();
  void activaTurbo();
  void sumaMoneda();
  void capVelocity();

  // --- first-time guides -----------------------------------------------------------------
  void finHowToDrive();
  void finHowToFly();
  void finHowToArmaX();
  void finHowToFinalAtack();

  // --- contacts and vehicles: each part declares its own operations in its section ------
  void onTriggerBegin(eng::Collider2D& other) override;
  void onTriggerStay(eng::Collider2D& other) override;
  void onTriggerEnd(eng::Collider2D& other) override;
  void onCollisionBegin(const eng::Collision2D& c) override;
  void onCollisionEnd(const eng::Collision2D& c) override;

  // [triggers] trigger contacts (CtrlChicken_triggers.cpp)
  // [/triggers]
  // [collisions] collision contacts (CtrlChicken_collisions.cpp)
  // [/collisions]
  // [vehicles] the ice-cream van and the plane (CtrlChicken_vehicles.cpp)
  // The vehicles' on-screen controls (and their keys on a desktop).
  void aceleraIceCream();
  void noAceleraIceCream();
  void iceCreamJump();
  void aceleraPlane();
  void noAceleraPlane();
  // The start sequences, which the pick-ups start by name ("cuentaIceCream", "cuentaPlane").
  eng::Sequence cuentaIceCream();
  eng::Sequence cuentaPlane();
  // [/vehicles]
  // [armaX] weapon X (CtrlChicken_armaX.cpp)
  // Its on-screen controls (and their keys on a desktop): climb and flame, held.
  void aceleraArmaX();
  void noAceleraArmaX();
  void disparaArmaX();
  void noDisparaArmaX();
  // The weapon's start-up, started by name ("activaArmaX") when the chicken takes it.
  eng::Sequence activaArmaX();
  // [/armaX]

private:
  friend class CtrlChickenProbe; // the tests start the water's end-of-flight guarantee

  void setUp();
  eng::Sequence recuperaRotacion();
  eng::Sequence perfectShooting();
  eng::Sequence aseguraFin();

  void pasoVehiculos();
  void pasoArmaX(float dt);
  // Shows a first-time guide in the player's language over its backdrop and pauses the game.
  void muestraGuia(eng::GameObject* panelEs, eng::GameObject* panelEn);
  void cierraGuia(eng::GameObject* panelEs, eng::GameObject* panelEn);
  // Stops the chicken where it is and makes the end-of-flight test hold for it.
  void asienta();
  [[nodiscard]] float energia() const;
  void ponEnergia(float value);
  void spawnEfecto(const eng::Prefab& effect, eng::GameObject* where);

  // [triggers-private]
  // The trigger table, in its order, and the effects of one of its rows.
  struct FilaDeContacto;
  static const FilaDeContacto kFilasDeContacto[];
  void aplicaFila(const FilaDeContacto& fila, eng::GameObject& o);
  // The rows' longer steps.
  void caeAlAgua(eng::GameObject& water);
  void golpeaPajaro(eng::GameObject& bird);
  void cuentaMoneda(eng::GameObject& coin);
  void arrancaCohete(eng::GameObject& item);
  void arrancaIman(eng::GameObject& item);
  void sueltaCohete(eng::GameObject& barrel);
  void explotaGlobo(eng::GameObject& balloon);
  void arrancaFurgoneta(eng::GameObject& item);
  void arrancaAvioneta(eng::GameObject& item);
  // Shared steps of the contacts. Breaking through takes a third of the speed, never below 0.
  void ralentiza(const eng::ClipRef& sound, float volume);
  // Spawns the effect where the object is and destroys the object at once.
  void destroza(eng::GameObject& object, const eng::Prefab& effect);
  // Plays the sound and spawns efectoGlobo where the object is.
  void revienta(eng::GameObject& object, const eng::ClipRef& sound, float volume);
  void come(eng::GameObject& food, std::string_view aviso);
  // Ends both vehicles at once: their start and end sequences, models, controls and fuel bar.
  void terminaVehiculos();
  // No more flaps, no energy bar, no speed readout.
  void apagaDisplayVuelo();
  // An effect that stays where it was spawned and goes after a while.
  void spawnSuelto(const eng::Prefab& effect, eng::Vec2 position);
  eng::Sequence cuentaCohete();
  eng::Sequence cuentaMagnet();
  // [/triggers-private]
  // [collisions-private]
  eng::Sequence explotaBomba(eng::GameObject* bomb);
  eng::Sequence electrocutaNube();
  // A bomb or the storm ends a vehicle on the spot: no shut-down, no explosion.
  void cortaIceCream();
  void cortaPlane();
  // Ground strips meet end to end: the chicken leaves the ground only when it leaves the last.
  int suelosTocados_ = 0;
  // [/collisions-private]
  // [vehicles-private]
  // Started by the fixed step, by name, when the tank is empty.
  eng::Sequence finDeIceCream();
  eng::Sequence finDePlane();
  eng::Sequence vanJump();
  [[nodiscard]] bool quedaGas() const;
  void llenaDeposito(float gas);
  float detieneEnExplosion(eng::GameObject* firePosition, const eng::Prefab& effect);
  void lanzaDesde(eng::GameObject* firePosition, float speed, float rotation);
  void sueltaMandos();
  // [/vehicles-private]
  // [armaX-private]
  void entraAreaFinal(eng::GameObject& area);
  void tomaArmaX(eng::GameObject& weapon);
  void paraArmaX(eng::GameObject& area);
  void llegaAPosicionFinal(eng::GameObject& position);
  // A scripted event still running (a barrel, a bomb, the storm, a rocket) gives the chicken up.
  void sueltaEventos();
  bool enAreaFinal_ = false;
  // [/armaX-private]

  bool setUpDone_ = false;
};

} // namespace game
