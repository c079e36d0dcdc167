/*
 * Runs the shop panel: it opens tabs, sells levels of the upgrade tracks and closes back to the
 * screen it came from. A table of member pointers describes the tracks, so one refresh and one
 * purchase routine serve them all, and the public upgrade and update methods only pick a row.
 * Opening a tab refreshes its rows first, which stores the prices that a later purchase charges. A
 * purchase checks the level, takes the coins, raises the level, saves and refreshes the row; with
 * too few coins the price label turns red and shakes instead.
 */
#include "game/shop/CtrlArmy.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/hub/NotificationHub.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr eng::Color kRed{255, 0, 0, 255};
// Both the tint of the selected tab and the colour a price label gets back after the red effect.
constexpr eng::Color kWhite{255, 255, 255, 255};
constexpr eng::Color kGrey{173, 173, 173, 255};
constexpr float kShakeStep = 0.1f;
constexpr float kBuyVolume = 0.7f;
constexpr float kWrongVolume = 0.2f;
// One more than the entries of each price table. Raising it without lengthening both tables would
// let precioDe read past their end.
constexpr std::int32_t kTopLevel = 9;

// The price of going from a level to the next, by the current level 1 to 8.
constexpr std::array<std::int32_t, 8> kScheduleA{100, 500, 1000, 1500, 2000, 2500, 3000, 4000};
// The first two steps cost the same as in A, the later ones more: going from level 1 to 9 takes
// 14600 coins on A and 25100 on B.
constexpr std::array<std::int32_t, 8> kScheduleB{100, 500, 1500, 2500, 3500, 4500, 5500, 7000};

} // namespace

// One upgrade track: where its level is kept, and its price, label, indicators and buy button.
struct CtrlArmy::Track {
  // The level belongs to EstadoJuego and is reached through the store; the other pointers name
  // members of the shop and are reached through `this`. They name the member rather than its
  // value, so the table can be built before the scene assigns any label or button.
  std::int32_t EstadoJuego::*level;
  std::int32_t CtrlArmy::*precio;
  eng::Text* CtrlArmy::*precioText;
  std::vector<eng::GameObject*> CtrlArmy::*niveles;
  eng::GameObject* CtrlArmy::*button;
  Schedule schedule;
};

namespace {

using S = CtrlArmy::Schedule;
using T = CtrlArmy::Track;
using E = EstadoJuego;
using A = CtrlArmy;

// The chicken's ten tracks (the upgrades tab), then the vehicles' four.
const std::array<T, 14> kTracks{{
    {&E::wingPowerLevel, &A::precioWingPower, &A::precioWingPowerText, &A::nivelesWingPower, &A::buttonMejora1, S::A},
    {&E::energyRecoverLevel, &A::precioEnergyRecovery, &A::precioEnergyRecoveryText, &A::nivelesEnergyRecovery,
     &A::buttonMejora2, S::A},
    {&E::energyDrainLevel, &A::precioEnergyDrain, &A::precioEnergyDrainText, &A::nivelesEnergyDrain, &A::buttonMejora3,
     S::A},
    {&E::chickenMaxSpeedLevel, &A::precioChickenSpeed, &A::precioChickenSpeedText, &A::nivelesChickenSpeed,
     &A::buttonMejora4, S::A},
    {&E::magnetTimeLevel, &A::precioMagnetTime, &A::precioMagnetTimeText, &A::nivelesMagnetTime, &A::buttonMejora5,
     S::B},
    {&E::magnetPowerLevel, &A::precioMagnetPower, &A::precioMagnetPowerText, &A::nivelesMagnetPower, &A::buttonMejora6,
     S::B},
    {&E::rocketPowerLevel, &A::precioRocketPower, &A::precioRocketPowerText, &A::nivelesRocketPower, &A::buttonMejora7,
     S::B},
    {&E::rocketTimeLevel, &A::precioRocketTime, &A::precioRocketTimeText, &A::nivelesRocketTime, &A::buttonMejora8,
     S::B},
    {&E::energyItemLevel, &A::precioFood, &A::precioFoodText, &A::nivelesFood, &A::buttonMejora9, S::B},
    {&E::frictionLevel, &A::precioFriction, &A::precioFrictionText, &A::nivelesFriction, &A::buttonMejora10, S::B},
    {&E::iceCreamSpeedLevel, &A::precioIceCreamSpeed, &A::precioIceCreamSpeedText, &A::nivelesIceCreamSpeed,
     &A::buttonIce1, S::A},
    {&E::iceCreamGasLevel, &A::precioIceCreamGas, &A::precioIceCreamGasText, &A::nivelesIceCreamGas, &A::buttonIce2,
     S::A},
    {&E::planeSpeedLevel, &A::precioPlaneSpeed, &A::precioPlaneSpeedText, &A::nivelesPlaneSpeed, &A::buttonPlane1,
     S::A},
    {&E::planeGasLevel, &A::precioPlaneGas, &A::precioPlaneGasText, &A::nivelesPlaneGas, &A::buttonPlane2, S::A},
}};

// Positions in kTracks, so both must keep the same order: a row moved in one alone would make a
// button buy another track's level.
enum TrackIndex : std::size_t {
  kWingPower,
  kEnergyRecovery,
  kEnergyDrain,
  kChickenSpeed,
  kMagnetTime,
  kMagnetPower,
  kRocketPower,
  kRocketTime,
  kFood,
  kFriction,
  kIceCreamSpeed,
  kIceCreamGas,
  kPlaneSpeed,
  kPlaneGas,
};
// Splits the table between two tabs: rows 0 to 9 are refreshed by abreMejoras, rows 10 to 13 by
// abreVehiculos. A new chicken track has to go before this point.
constexpr std::size_t kFirstVehicleTrack = kIceCreamSpeed;

void playMenuButton() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playMenuButton(kBuyVolume);
  }
}

void tint(eng::Button* tab, eng::Color color) {
  if (tab != nullptr) {
    tab->color = color;
  }
}

} // namespace

// Level 3 reads index 2, which is 1000 on A and 1500 on B. Level 9 has no next level and gives no
// price, and neither does 0 or a negative level from the save, which would otherwise index outside
// the table.
std::optional<std::int32_t> CtrlArmy::precioDe(Schedule schedule, std::int32_t level) {
  if (level < 1 || level >= kTopLevel) {
    return std::nullopt;
  }
  const auto& prices = schedule == Schedule::A ? kScheduleA : kScheduleB;
  return prices[static_cast<std::size_t>(level - 1)];
}

void CtrlArmy::onEnable() {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  // paga checks and spends this copy, then writes it back to the store, so it has to be taken
  // before anything can be bought.
  coinsActual = estado->coinsActual;
  setText(coinsGeneralText, std::to_string(coinsActual));
  setText(huevosGeneralText, std::to_string(estado->huevosActual));
  // Goes through abreTab, so opening the shop also plays the tab sound unless effects are muted.
  abreMejoras();
}

// --- tabs ---------------------------------------------------------------------------------

void CtrlArmy::abreTab(eng::Button* tab, eng::GameObject* grupo, const std::vector<eng::GameObject*>& paneles) {
  for (eng::Button* b : {mejorasButton, cascosButton, cannonButton, extraButton}) {
    tint(b, b == tab ? kWhite : kGrey);
  }
  // A tab always opens on the first panel of its list, whichever one was showing when it was left.
  for (std::size_t i = 0; i < paneles.size(); ++i) {
    setShown(paneles[i], i == 0);
  }
  for (eng::GameObject* g : {grupoMejoras, grupoCascos, grupoCannons, grupoVehiculos}) {
    setShown(g, g == grupo);
  }
  soundButton();
}

void CtrlArmy::abreMejoras() {
  // Refreshed before the group is shown, so that labels, indicators and the stored prices already
  // match the save when the buy buttons appear.
  for (std::size_t i = 0; i < kFirstVehicleTrack; ++i) {
    refrescaMejora(kTracks[i]);
  }
  abreTab(mejorasButton, grupoMejoras, panelesMejoras());
}

void CtrlArmy::abreVehiculos() {
  for (std::size_t i = kFirstVehicleTrack; i < kTracks.size(); ++i) {
    refrescaMejora(kTracks[i]);
  }
  abreTab(extraButton, grupoVehiculos, panelesVehiculos());
}

void CtrlArmy::abreCascos() {
  updateCascosState();
  abreTab(cascosButton, grupoCascos, panelesCascos());
}

void CtrlArmy::abreCannons() {
  updateCannonState();
  abreTab(cannonButton, grupoCannons, panelesCannons());
}

// Order matters in these lists: abreTab shows the first entry and hides the rest.
std::vector<eng::GameObject*> CtrlArmy::panelesMejoras() const {
  return {mejora1, mejora2, mejora3, mejora4, mejora5, mejora6, mejora7, mejora8, mejora9, mejora10};
}
std::vector<eng::GameObject*> CtrlArmy::panelesCascos() const {
  return {casco1, casco2, casco3, casco4, casco5, casco6, casco7};
}
std::vector<eng::GameObject*> CtrlArmy::panelesCannons() const {
  return {cannon1, cannon2, cannon3, cannon4, cannon5, cannon6};
}
std::vector<eng::GameObject*> CtrlArmy::panelesVehiculos() const {
  return {mejoraVehiculo1, mejoraVehiculo2, mejoraVehiculo3, mejoraVehiculo4};
}

void CtrlArmy::soundButton() {
  // This source sits on the shop's own object, while the mute switch acts on the channels of
  // SoundManager, so the saved flag is asked here. With no store the sound plays.
  if (EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->muteSfx) {
    return;
  }
  if (auto* source = gameObject().getComponent<eng::AudioSource>()) {
    source->play();
  }
}

// --- the tracks -----------------------------------------------------------------------------

void CtrlArmy::refrescaMejora(const Track& t) {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  const std::int32_t level = estado->*t.level;
  if (const std::optional<std::int32_t> precio = precioDe(t.schedule, level)) {
    // Kept as well as shown: compraMejora charges this stored value, not a fresh look-up.
    this->*t.precio = *precio;
    setText(this->*t.precioText, std::to_string(*precio));
    refrescaNiveles(t);
  } else if (level == kTopLevel) {
    // At the top only the button goes; the label and the stored price keep their last values,
    // which is why compraMejora asks precioDe again.
    setShown(this->*t.button, false);
    refrescaNiveles(t);
  }
  // Any other level (an edited save) changes nothing at all.
}

void CtrlArmy::refrescaNiveles(const Track& t) {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  const std::vector<eng::GameObject*>& niveles = this->*t.niveles;
  // All go off first, because just one indicator stands for the level: level 4 lights index 3 and
  // nothing below it. A level beyond the list leaves them all dark.
  for (eng::GameObject* n : niveles) {
    setShown(n, false);
  }
  const std::int32_t level = estado->*t.level;
  if (level >= 1 && static_cast<std::size_t>(level) <= niveles.size()) {
    setShown(niveles[static_cast<std::size_t>(level - 1)], true);
  }
}

// Takes the coins if there are enough, an exact match included, and otherwise starts the red
// effect on the label. It does not save; the caller does, once it has changed what was paid for.
bool CtrlArmy::paga(std::int32_t precio, eng::Text* label) {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return false;
  }
  if (coinsActual < precio) {
    efectoRojo(label);
    return false;
  }
  coinsActual -= precio;
  estado->coinsActual = coinsActual;
  return true;
}

void CtrlArmy::compraMejora(const Track& t) {
  // paga comes last in the test below because it already takes the coins: nothing may refuse the
  // purchase after it. With 1200 coins and wing power at level 3, the price is 1000; 200 coins
  // remain, the level becomes 4 and the refresh stores 1500 as the next price.
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  // A track already at the top has no button; a stray call must not lift it past the top.
  if (estado == nullptr || !precioDe(t.schedule, estado->*t.level) || !paga(this->*t.precio, this->*t.precioText)) {
    return;
  }
  estado->*t.level += 1;
  // Saved after both changes, so that the file never holds the payment without the level.
  estado->Guardar();
  playSfx(upgradeSound, kBuyVolume);
  // Needed after every purchase: it stores the next price, or removes the button when level 9 has
  // just been reached.
  refrescaMejora(t);
  updateMaderaDown();
}

void CtrlArmy::updateMaderaDown() {
  if (EstadoJuego::estadoJuego != nullptr) {
    setText(coinsGeneralText, std::to_string(EstadoJuego::estadoJuego->coinsActual));
  }
}

// Each buy method takes no argument and only names its row; checks, payment and saving are all in
// compraMejora.
void CtrlArmy::upgradeWingPower() {
  compraMejora(kTracks[kWingPower]);
}
void CtrlArmy::upgradeEnergyRecover() {
  compraMejora(kTracks[kEnergyRecovery]);
}
void CtrlArmy::upgradeEnergyDrain() {
  compraMejora(kTracks[kEnergyDrain]);
}
void CtrlArmy::upgradeChickenSpeed() {
  compraMejora(kTracks[kChickenSpeed]);
}
void CtrlArmy::upgradeMagnetTime() {
  compraMejora(kTracks[kMagnetTime]);
}
void CtrlArmy::upgradeMagnetPower() {
  compraMejora(kTracks[kMagnetPower]);
}
void CtrlArmy::upgradeRocketPower() {
  compraMejora(kTracks[kRocketPower]);
}
void CtrlArmy::upgradeRocketTime() {
  compraMejora(kTracks[kRocketTime]);
}
void CtrlArmy::upgradeFood() {
  compraMejora(kTracks[kFood]);
}
void CtrlArmy::upgradeFriction() {
  compraMejora(kTracks[kFriction]);
}
void CtrlArmy::upgradeIceCreamSpeed() {
  compraMejora(kTracks[kIceCreamSpeed]);
}
void CtrlArmy::upgradeIceCreamGas() {
  compraMejora(kTracks[kIceCreamGas]);
}
void CtrlArmy::upgradePlaneSpeed() {
  compraMejora(kTracks[kPlaneSpeed]);
}
void CtrlArmy::upgradePlaneGas() {
  compraMejora(kTracks[kPlaneGas]);
}

// These redo the whole row from the saved level: price, label, indicators and, at the top, the
// button.
void CtrlArmy::updateWingPowerState() {
  refrescaMejora(kTracks[kWingPower]);
}
void CtrlArmy::updateEnergyRecoveryState() {
  refrescaMejora(kTracks[kEnergyRecovery]);
}
void CtrlArmy::updateEnergyDrainState() {
  refrescaMejora(kTracks[kEnergyDrain]);
}
void CtrlArmy::updateChickenSpeedState() {
  refrescaMejora(kTracks[kChickenSpeed]);
}
void CtrlArmy::updateMagnetTimeState() {
  refrescaMejora(kTracks[kMagnetTime]);
}
void CtrlArmy::updateMagnetPowerState() {
  refrescaMejora(kTracks[kMagnetPower]);
}
void CtrlArmy::updateRocketPowerState() {
  refrescaMejora(kTracks[kRocketPower]);
}
void CtrlArmy::updateRocketTimeState() {
  refrescaMejora(kTracks[kRocketTime]);
}
void CtrlArmy::updateFoodState() {
  refrescaMejora(kTracks[kFood]);
}
void CtrlArmy::updateFrictionState() {
  refrescaMejora(kTracks[kFriction]);
}
void CtrlArmy::updateIceCreamSpeedState() {
  refrescaMejora(kTracks[kIceCreamSpeed]);
}
void CtrlArmy::updateIceCreamGasState() {
  refrescaMejora(kTracks[kIceCreamGas]);
}
void CtrlArmy::updatePlaneSpeedState() {
  refrescaMejora(kTracks[kPlaneSpeed]);
}
void CtrlArmy::updatePlaneGasState() {
  refrescaMejora(kTracks[kPlaneGas]);
}

// These redo the indicators alone. The stored price stays as it was, so after a level change they
// do not replace the State methods.
void CtrlArmy::updateWingPowerLevels() {
  refrescaNiveles(kTracks[kWingPower]);
}
void CtrlArmy::updateEnergyRecoveryLevels() {
  refrescaNiveles(kTracks[kEnergyRecovery]);
}
void CtrlArmy::updateEnergyDrainLevels() {
  refrescaNiveles(kTracks[kEnergyDrain]);
}
void CtrlArmy::updateChickenSpeedLevels() {
  refrescaNiveles(kTracks[kChickenSpeed]);
}
void CtrlArmy::updateMagnetTimeLevels() {
  refrescaNiveles(kTracks[kMagnetTime]);
}
void CtrlArmy::updateMagnetPowerLevels() {
  refrescaNiveles(kTracks[kMagnetPower]);
}
void CtrlArmy::updateRocketPowerLevels() {
  refrescaNiveles(kTracks[kRocketPower]);
}
void CtrlArmy::updateRocketTimeLevels() {
  refrescaNiveles(kTracks[kRocketTime]);
}
void CtrlArmy::updateFoodLevels() {
  refrescaNiveles(kTracks[kFood]);
}
void CtrlArmy::updateFrictionLevels() {
  refrescaNiveles(kTracks[kFriction]);
}
void CtrlArmy::updateIceCreamSpeedLevels() {
  refrescaNiveles(kTracks[kIceCreamSpeed]);
}
void CtrlArmy::updateIceCreamGasLevels() {
  refrescaNiveles(kTracks[kIceCreamGas]);
}
void CtrlArmy::updatePlaneSpeedLevels() {
  refrescaNiveles(kTracks[kPlaneSpeed]);
}
void CtrlArmy::updatePlaneGasLevels() {
  refrescaNiveles(kTracks[kPlaneGas]);
}

// --- not enough coins -------------------------------------------------------------------------

void CtrlArmy::efectoRojo(eng::Text* label) {
  if (label != nullptr) {
    startSequence(sacudeEtiqueta(label));
  }
}

// Runs on across several frames and uses the label after every wait, so the label must outlive the
// effect.
eng::Sequence CtrlArmy::sacudeEtiqueta(eng::Text* label) {
  playSfx(buttonWrong, kWrongVolume);
  label->color = kRed;
  // Up, down, up, down and back: y grows downwards on the screen.
  static constexpr std::array<float, 4> kMoves{-CtrlArmy::kShake, 2.f * CtrlArmy::kShake, -2.f * CtrlArmy::kShake,
                                               2.f * CtrlArmy::kShake};
  // With kShake at 6 the label stands at -6, +6, -6 and +6 from its start, 0.1 s each, and the
  // last step after the loop brings it to 0. Moves are relative, so overlapping runs add up and
  // still cancel out.
  for (const float move : kMoves) {
    label->rect.position.y += move;
    co_await eng::wait(kShakeStep);
  }
  label->rect.position.y -= kShake;
  label->color = kWhite;
}

// --- closing ----------------------------------------------------------------------------------

void CtrlArmy::cierraShop() {
  if (fromMain) {
    // Closing towards the main menu announces that the data may have changed, since coins can have
    // been spent here.
    engine().hub().post("actualizaDatos", this);
    setShown(maderaDown, false);
    // Cleared so that the next opening counts as one from the end panel unless the opener sets it
    // again.
    fromMain = false;
    playMenuButton();
    setShown(panelMain, true);
    setShown(panelEnd, true);
    if (panelEnd != nullptr) {
      // panelEnd itself is switched on but its parent off, so showing the parent later is enough
      // to bring the panel back.
      setShown(panelEnd->parent(), false);
    }
  } else {
    playMenuButton();
    setShown(panelEnd, true);
    setShown(pollitoBailon, true);
  }
  // Left to the end, once the other panels are set; the next activation runs onEnable and reads
  // the balances anew.
  gameObject().setActive(false);
}

} // namespace game
