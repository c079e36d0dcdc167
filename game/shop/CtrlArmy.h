#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace eng {
class Button;
class GameObject;
class Text;
} // namespace eng

namespace game {

// The shop panel: coins buy levels of the fourteen upgrade tracks (ten of the chicken in the
// upgrades tab, four of the vehicles in their own tab), seven helmets and five more cannons.
// The shop keeps nothing of its own between openings: levels, ownership and the equipped items
// live in EstadoJuego, which is saved after every change; `coinsActual` is its working copy of
// the coin balance, taken at every opening.
//
// Its work is spread over two files:
//   CtrlArmy.cpp         opening, tabs, the upgrade tracks, the insufficient-coins effect, closing
//   CtrlArmy_items.cpp   the helmet and cannon tabs
//
// Object references are assigned when the scene is built; the shop object also carries the
// audio source of the tab click.
class CtrlArmy : public eng::Behaviour {
public:
  // How the price of a track's next level grows (by its current level, 1 to 8).
  enum class Schedule { A, B };

  // --- fields, in the order the game declares them -------------------------------------
  bool fromMain = false; // opened from the main menu; set by GameCtrl::abreShop
  eng::GameObject* panelMain = nullptr;
  eng::GameObject* panelEnd = nullptr;
  eng::GameObject* maderaDown = nullptr;
  eng::GameObject* pollitoBailon = nullptr;
  eng::Text* coinsGeneralText = nullptr;
  eng::Text* huevosGeneralText = nullptr;
  std::int32_t coinsActual = 0;
  eng::Button* mejorasButton = nullptr;
  eng::Button* cascosButton = nullptr;
  eng::Button* cannonButton = nullptr;
  eng::Button* extraButton = nullptr;

  eng::GameObject* grupoMejoras = nullptr;
  eng::GameObject* mejora1 = nullptr;
  eng::GameObject* mejora2 = nullptr;
  eng::GameObject* mejora3 = nullptr;
  eng::GameObject* mejora4 = nullptr;
  eng::GameObject* mejora5 = nullptr;
  eng::GameObject* mejora6 = nullptr;
  eng::GameObject* mejora7 = nullptr;
  eng::GameObject* mejora8 = nullptr;
  eng::GameObject* mejora9 = nullptr;
  eng::GameObject* mejora10 = nullptr;
  eng::GameObject* buttonMejora1 = nullptr;
  eng::GameObject* buttonMejora2 = nullptr;
  eng::GameObject* buttonMejora3 = nullptr;
  eng::GameObject* buttonMejora4 = nullptr;
  eng::GameObject* buttonMejora5 = nullptr;
  eng::GameObject* buttonMejora6 = nullptr;
  eng::GameObject* buttonMejora7 = nullptr;
  eng::GameObject* buttonMejora8 = nullptr;
  eng::GameObject* buttonMejora9 = nullptr;
  eng::GameObject* buttonMejora10 = nullptr;

  // Per chicken track: its price label, its nine level indicators and its price.
  eng::Text* precioWingPowerText = nullptr;
  std::vector<eng::GameObject*> nivelesWingPower;
  std::int32_t precioWingPower = 0;
  eng::Text* precioEnergyRecoveryText = nullptr;
  std::vector<eng::GameObject*> nivelesEnergyRecovery;
  std::int32_t precioEnergyRecovery = 0;
  eng::Text* precioEnergyDrainText = nullptr;
  std::vector<eng::GameObject*> nivelesEnergyDrain;
  std::int32_t precioEnergyDrain = 0;
  eng::Text* precioChickenSpeedText = nullptr;
  std::vector<eng::GameObject*> nivelesChickenSpeed;
  std::int32_t precioChickenSpeed = 0;
  eng::Text* precioMagnetTimeText = nullptr;
  std::vector<eng::GameObject*> nivelesMagnetTime;
  std::int32_t precioMagnetTime = 0;
  eng::Text* precioMagnetPowerText = nullptr;
  std::vector<eng::GameObject*> nivelesMagnetPower;
  std::int32_t precioMagnetPower = 0;
  eng::Text* precioRocketPowerText = nullptr;
  std::vector<eng::GameObject*> nivelesRocketPower;
  std::int32_t precioRocketPower = 0;
  eng::Text* precioRocketTimeText = nullptr;
  std::vector<eng::GameObject*> nivelesRocketTime;
  std::int32_t precioRocketTime = 0;
  eng::Text* precioFoodText = nullptr;
  std::vector<eng::GameObject*> nivelesFood;
  std::int32_t precioFood = 0;
  eng::Text* precioFrictionText = nullptr;
  std::vector<eng::GameObject*> nivelesFriction;
  std::int32_t precioFriction = 0;

  // The helmets.
  eng::GameObject* grupoCascos = nullptr;
  eng::GameObject* casco1 = nullptr;
  eng::GameObject* casco2 = nullptr;
  eng::GameObject* casco3 = nullptr;
  eng::GameObject* casco4 = nullptr;
  eng::GameObject* casco5 = nullptr;
  eng::GameObject* casco6 = nullptr;
  eng::GameObject* casco7 = nullptr;
  eng::GameObject* buttonComprarCasco1 = nullptr;
  eng::GameObject* buttonComprarCasco2 = nullptr;
  eng::GameObject* buttonComprarCasco3 = nullptr;
  eng::GameObject* buttonComprarCasco4 = nullptr;
  eng::GameObject* buttonComprarCasco5 = nullptr;
  eng::GameObject* buttonComprarCasco6 = nullptr;
  eng::GameObject* buttonComprarCasco7 = nullptr;
  eng::GameObject* buttonUsarCasco1 = nullptr;
  eng::GameObject* buttonUsarCasco2 = nullptr;
  eng::GameObject* buttonUsarCasco3 = nullptr;
  eng::GameObject* buttonUsarCasco4 = nullptr;
  eng::GameObject* buttonUsarCasco5 = nullptr;
  eng::GameObject* buttonUsarCasco6 = nullptr;
  eng::GameObject* buttonUsarCasco7 = nullptr;
  eng::GameObject* buttonQuitarCasco1 = nullptr;
  eng::GameObject* buttonQuitarCasco2 = nullptr;
  eng::GameObject* buttonQuitarCasco3 = nullptr;
  eng::GameObject* buttonQuitarCasco4 = nullptr;
  eng::GameObject* buttonQuitarCasco5 = nullptr;
  eng::GameObject* buttonQuitarCasco6 = nullptr;
  eng::GameObject* buttonQuitarCasco7 = nullptr;
  std::int32_t precioCasco1 = 150;
  std::int32_t precioCasco2 = 3500;
  std::int32_t precioCasco3 = 3500;
  std::int32_t precioCasco4 = 3500;
  std::int32_t precioCasco5 = 3500;
  std::int32_t precioCasco6 = 3500;
  std::int32_t precioCasco7 = 10000;

  // The cannons; the first is always owned and has no buy button.
  eng::GameObject* grupoCannons = nullptr;
  eng::GameObject* cannon1 = nullptr;
  eng::GameObject* cannon2 = nullptr;
  eng::GameObject* cannon3 = nullptr;
  eng::GameObject* cannon4 = nullptr;
  eng::GameObject* cannon5 = nullptr;
  eng::GameObject* cannon6 = nullptr;
  eng::GameObject* buttonComprarCannon2 = nullptr;
  eng::GameObject* buttonComprarCannon3 = nullptr;
  eng::GameObject* buttonComprarCannon4 = nullptr;
  eng::GameObject* buttonComprarCannon5 = nullptr;
  eng::GameObject* buttonComprarCannon6 = nullptr;
  eng::GameObject* buttonUsarCannon1 = nullptr;
  eng::GameObject* buttonUsarCannon2 = nullptr;
  eng::GameObject* buttonUsarCannon3 = nullptr;
  eng::GameObject* buttonUsarCannon4 = nullptr;
  eng::GameObject* buttonUsarCannon5 = nullptr;
  eng::GameObject* buttonUsarCannon6 = nullptr;
  eng::GameObject* buttonEquipadoCannon1 = nullptr;
  eng::GameObject* buttonEquipadoCannon2 = nullptr;
  eng::GameObject* buttonEquipadoCannon3 = nullptr;
  eng::GameObject* buttonEquipadoCannon4 = nullptr;
  eng::GameObject* buttonEquipadoCannon5 = nullptr;
  eng::GameObject* buttonEquipadoCannon6 = nullptr;
  std::int32_t precioCannon2 = 2500;
  std::int32_t precioCannon3 = 8000;
  std::int32_t precioCannon4 = 14000;
  std::int32_t precioCannon5 = 20000;
  std::int32_t precioCannon6 = 30000;

  // The vehicles.
  eng::GameObject* grupoVehiculos = nullptr;
  eng::GameObject* mejoraVehiculo1 = nullptr;
  eng::GameObject* mejoraVehiculo2 = nullptr;
  eng::GameObject* mejoraVehiculo3 = nullptr;
  eng::GameObject* mejoraVehiculo4 = nullptr;
  eng::Text* precioIceCreamSpeedText = nullptr;
  eng::Text* precioIceCreamGasText = nullptr;
  eng::Text* precioPlaneSpeedText = nullptr;
  eng::Text* precioPlaneGasText = nullptr;
  eng::GameObject* buttonIce1 = nullptr;
  eng::GameObject* buttonIce2 = nullptr;
  eng::GameObject* buttonPlane1 = nullptr;
  eng::GameObject* buttonPlane2 = nullptr;
  std::vector<eng::GameObject*> nivelesIceCreamSpeed;
  std::vector<eng::GameObject*> nivelesIceCreamGas;
  std::vector<eng::GameObject*> nivelesPlaneSpeed;
  std::vector<eng::GameObject*> nivelesPlaneGas;
  std::int32_t precioIceCreamSpeed = 0;
  std::int32_t precioIceCreamGas = 0;
  std::int32_t precioPlaneSpeed = 0;
  std::int32_t precioPlaneGas = 0;

  eng::ClipRef buttonWrong;
  eng::ClipRef upgradeSound;

  // --- lifecycle -------------------------------------------------------------------------
  // Every time the panel is shown: the balances are read again and the upgrades tab opens.
  void onEnable() override;

  // --- tabs and closing (buttons) --------------------------------------------------------
  void abreMejoras();
  void abreCascos();
  void abreCannons();
  void abreVehiculos();
  void cierraShop();
  void soundButton();

  // --- the upgrade tracks (buy buttons) --------------------------------------------------
  void upgradeWingPower();
  void upgradeEnergyRecover();
  void upgradeEnergyDrain();
  void upgradeChickenSpeed();
  void upgradeMagnetTime();
  void upgradeMagnetPower();
  void upgradeRocketPower();
  void upgradeRocketTime();
  void upgradeFood();
  void upgradeFriction();
  void upgradeIceCreamSpeed();
  void upgradeIceCreamGas();
  void upgradePlaneSpeed();
  void upgradePlaneGas();

  // --- helmets and cannons (buttons) -----------------------------------------------------
  void comprarCasco1();
  void comprarCasco2();
  void comprarCasco3();
  void comprarCasco4();
  void comprarCasco5();
  void comprarCasco6();
  void comprarCasco7();
  void usarCasco1();
  void usarCasco2();
  void usarCasco3();
  void usarCasco4();
  void usarCasco5();
  void usarCasco6();
  void usarCasco7();
  void quitarCasco();
  void comprarCannon2();
  void comprarCannon3();
  void comprarCannon4();
  void comprarCannon5();
  void comprarCannon6();
  void usarCannon1();
  void usarCannon2();
  void usarCannon3();
  void usarCannon4();
  void usarCannon5();
  void usarCannon6();

  // --- refreshing the tracks -------------------------------------------------------------
  void updateWingPowerState();
  void updateEnergyRecoveryState();
  void updateEnergyDrainState();
  void updateChickenSpeedState();
  void updateMagnetTimeState();
  void updateMagnetPowerState();
  void updateRocketPowerState();
  void updateRocketTimeState();
  void updateFoodState();
  void updateFrictionState();
  void updateIceCreamSpeedState();
  void updateIceCreamGasState();
  void updatePlaneSpeedState();
  void updatePlaneGasState();
  void updateWingPowerLevels();
  void updateEnergyRecoveryLevels();
  void updateEnergyDrainLevels();
  void updateChickenSpeedLevels();
  void updateMagnetTimeLevels();
  void updateMagnetPowerLevels();
  void updateRocketPowerLevels();
  void updateRocketTimeLevels();
  void updateFoodLevels();
  void updateFrictionLevels();
  void updateIceCreamSpeedLevels();
  void updateIceCreamGasLevels();
  void updatePlaneSpeedLevels();
  void updatePlaneGasLevels();
  void updateCascosState();
  void updateCannonState();

  // The insufficient-coins effect on a label: red, a 0.4 s shake, white again. Each failed
  // attempt starts its own; they may overlap.
  void efectoRojo(eng::Text* label);
  void updateMaderaDown();

  // The price of the level after `level` (1 to 8); none at the top level or outside 1 to 9.
  [[nodiscard]] static std::optional<std::int32_t> precioDe(Schedule schedule, std::int32_t level);

  // How far the insufficient-coins effect moves its label, in reference pixels: about a tenth of
  // a metre of the world's art, and whole, so that the label comes back exactly where it was.
  static constexpr float kShake = 6.f;

  struct Track;
  struct Item;

private:
  void abreTab(eng::Button* tab, eng::GameObject* grupo, const std::vector<eng::GameObject*>& paneles);
  void compraMejora(const Track& t);
  void refrescaMejora(const Track& t);
  void refrescaNiveles(const Track& t);
  void compraItem(const Item& item, void (CtrlArmy::*refrescaTab)());
  bool paga(std::int32_t precio, eng::Text* label);
  void usarCasco(std::int32_t k);
  void usarCannon(std::int32_t k);
  [[nodiscard]] std::vector<eng::GameObject*> panelesMejoras() const;
  [[nodiscard]] std::vector<eng::GameObject*> panelesCascos() const;
  [[nodiscard]] std::vector<eng::GameObject*> panelesCannons() const;
  [[nodiscard]] std::vector<eng::GameObject*> panelesVehiculos() const;
  eng::Sequence sacudeEtiqueta(eng::Text* label);
};

} // namespace game
