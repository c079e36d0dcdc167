// The helmet and cannon tabs: buying once, then choosing which one is equipped.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"
#include "game/shop/CtrlArmy.h"

namespace game {

// One helmet or cannon: its ownership flag (none for the first cannon, always owned), its
// buttons and price, and the event its purchase records.
struct CtrlArmy::Item {
  // Pointers to members rather than to objects: one constant table serves any CtrlArmy, with
  // `this->*` resolving buttons and price and `estado->*` the flag at the moment of use. Applying
  // a null one is undefined behaviour, so code that walks the cannons has to step round the first
  // row.
  bool EstadoJuego::*got;
  eng::GameObject* CtrlArmy::*comprar;
  eng::GameObject* CtrlArmy::*usar;
  eng::GameObject* CtrlArmy::*marca; // the take-off button of a helmet, the equipped marker of a cannon
  std::int32_t CtrlArmy::*precio;
  const char* evento;
};

namespace {

using I = CtrlArmy::Item;
using E = EstadoJuego;
using A = CtrlArmy;
constexpr float kVolume = 0.7f;

// Helmet k is at k - 1.
const std::array<I, 7> kCascos{{
    {&E::gotCasco1, &A::buttonComprarCasco1, &A::buttonUsarCasco1, &A::buttonQuitarCasco1, &A::precioCasco1,
     "Compra casco soldado"},
    {&E::gotCasco2, &A::buttonComprarCasco2, &A::buttonUsarCasco2, &A::buttonQuitarCasco2, &A::precioCasco2,
     "Compra casco rugby"},
    {&E::gotCasco3, &A::buttonComprarCasco3, &A::buttonUsarCasco3, &A::buttonQuitarCasco3, &A::precioCasco3,
     "Compra casco vikingo"},
    {&E::gotCasco4, &A::buttonComprarCasco4, &A::buttonUsarCasco4, &A::buttonQuitarCasco4, &A::precioCasco4,
     "Compra casco aviador"},
    {&E::gotCasco5, &A::buttonComprarCasco5, &A::buttonUsarCasco5, &A::buttonQuitarCasco5, &A::precioCasco5,
     "Compra casco caballero"},
    {&E::gotCasco6, &A::buttonComprarCasco6, &A::buttonUsarCasco6, &A::buttonQuitarCasco6, &A::precioCasco6,
     "Compra casco especialista"},
    {&E::gotCasco7, &A::buttonComprarCasco7, &A::buttonUsarCasco7, &A::buttonQuitarCasco7, &A::precioCasco7,
     "Compra casco astronauta"},
}};

// Cannon k is at k - 1, which is also its `cannonActual`.
const std::array<I, 6> kCannons{{
    {nullptr, nullptr, &A::buttonUsarCannon1, &A::buttonEquipadoCannon1, nullptr, nullptr},
    {&E::gotCannon2, &A::buttonComprarCannon2, &A::buttonUsarCannon2, &A::buttonEquipadoCannon2, &A::precioCannon2,
     "Compra cannon 2"},
    {&E::gotCannon3, &A::buttonComprarCannon3, &A::buttonUsarCannon3, &A::buttonEquipadoCannon3, &A::precioCannon3,
     "Compra cannon 3"},
    {&E::gotCannon4, &A::buttonComprarCannon4, &A::buttonUsarCannon4, &A::buttonEquipadoCannon4, &A::precioCannon4,
     "Compra cannon 4"},
    {&E::gotCannon5, &A::buttonComprarCannon5, &A::buttonUsarCannon5, &A::buttonEquipadoCannon5, &A::precioCannon5,
     "Compra cannon 5"},
    {&E::gotCannon6, &A::buttonComprarCannon6, &A::buttonUsarCannon6, &A::buttonEquipadoCannon6, &A::precioCannon6,
     "Compra cannon 6"},
}};

// The price label among the children of a buy button.
eng::Text* precioLabel(eng::GameObject* button) {
  // The recursion passes non-null children, so this guards the outer call, where a button field
  // may be unset.
  if (button == nullptr) {
    return nullptr;
  }
  // Depth first, and the first Text met wins: a label nested under an earlier child is found
  // before a later direct child. A Text on the button itself is not considered.
  for (eng::GameObject* c : button->children()) {
    if (auto* t = c->getComponent<eng::Text>()) {
      return t;
    }
    if (eng::Text* t = precioLabel(c)) {
      return t;
    }
  }
  return nullptr;
}

// The null flag is tested before the store, so the first cannon counts as owned even with no
// store, while everything else then counts as not owned.
bool owned(const I& item) {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  return item.got == nullptr || (estado != nullptr && estado->*item.got);
}

} // namespace

void CtrlArmy::updateCascosState() {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  // Prices are written for owned helmets too; their labels sit under buy buttons that the next
  // loop hides.
  for (const I& casco : kCascos) {
    setText(precioLabel(this->*casco.comprar), std::to_string(this->*casco.precio));
  }
  // Helmets are numbered from 1 here, and 0 means none is worn.
  const std::int32_t equipado = estado->cascoActual;
  for (std::size_t i = 0; i < kCascos.size(); ++i) {
    const I& casco = kCascos[i];
    if (owned(casco)) {
      setShown(this->*casco.comprar, false);
      // With `cascoActual` 3, index 2 gives 3 and hides its use button; index 1 gives 2 and shows
      // it.
      setShown(this->*casco.usar, static_cast<std::int32_t>(i + 1) != equipado);
      setShown(this->*casco.marca, true);
    } else {
      // Only the buy button is set for a helmet not owned; the other two keep the visibility they
      // already had.
      setShown(this->*casco.comprar, true);
    }
  }
}

void CtrlArmy::updateCannonState() {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  for (const I& cannon : kCannons) {
    // The first cannon has neither buy button nor price, so both member pointers are null and must
    // not be applied.
    if (cannon.comprar != nullptr) {
      setText(precioLabel(this->*cannon.comprar), std::to_string(this->*cannon.precio));
    }
  }
  const std::int32_t equipado = estado->cannonActual;
  for (std::size_t i = 0; i < kCannons.size(); ++i) {
    const I& cannon = kCannons[i];
    if (owned(cannon)) {
      if (cannon.comprar != nullptr) {
        setShown(this->*cannon.comprar, false);
      }
      // Unlike the helmets, the index is compared as it is: `cannonActual` 5 hides the use button
      // of cannon 6.
      setShown(this->*cannon.usar, static_cast<std::int32_t>(i) != equipado);
      setShown(this->*cannon.marca, true);
    } else {
      // No null check is needed: the only row without a buy button has no flag either, so `owned`
      // sends it to the other branch.
      setShown(this->*cannon.comprar, true);
    }
  }
}

// Buys without equipping: `cascoActual` and `cannonActual` stay as they were. `refrescaTab` must
// be the refresh of the tab the item belongs to. The tests run left to right, so payment is tried
// last, and the first cannon stops at `owned` before its null price is applied.
void CtrlArmy::compraItem(const Item& item, void (CtrlArmy::*refrescaTab)()) {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  // Bought once: a second purchase would only take the coins.
  if (estado == nullptr || owned(item) || !paga(this->*item.precio, precioLabel(this->*item.comprar))) {
    return;
  }
  setShown(this->*item.comprar, false);
  // Set before saving, so that the record holds the purchase, and before the refresh, which reads
  // the flag to swap the buy button for the use button.
  estado->*item.got = true;
  estado->Guardar();
  playSfx(upgradeSound, kVolume);
  engine().service<Analytics>().customEvent(item.evento);
  updateMaderaDown();
  (this->*refrescaTab)();
}

// `k` runs from 1 to 7 and is stored unchanged. Ownership is not checked here, so the caller must
// pass a helmet the player has.
void CtrlArmy::usarCasco(std::int32_t k) {
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->cascoActual = k;
    estado->Guardar();
  }
  playSfx(upgradeSound, kVolume);
  updateCascosState();
}

// One method serves all helmets, since a single number holds the one worn. No index plus one
// equals 0, so the refresh offers the use button on every owned helmet.
void CtrlArmy::quitarCasco() {
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->cascoActual = 0;
    estado->Guardar();
  }
  updateCascosState();
}

// `k` counts from 1 but the store counts from 0: `usarCannon(6)` saves 5. Ownership is left to the
// caller, as with helmets.
void CtrlArmy::usarCannon(std::int32_t k) {
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->cannonActual = k - 1;
    estado->Guardar();
  }
  playSfx(upgradeSound, kVolume);
  updateCannonState();
}

// The buy methods pass a table index, one less than the number in their name.
void CtrlArmy::comprarCasco1() {
  compraItem(kCascos[0], &CtrlArmy::updateCascosState);
}
void CtrlArmy::comprarCasco2() {
  compraItem(kCascos[1], &CtrlArmy::updateCascosState);
}
void CtrlArmy::comprarCasco3() {
  compraItem(kCascos[2], &CtrlArmy::updateCascosState);
}
void CtrlArmy::comprarCasco4() {
  compraItem(kCascos[3], &CtrlArmy::updateCascosState);
}
void CtrlArmy::comprarCasco5() {
  compraItem(kCascos[4], &CtrlArmy::updateCascosState);
}
void CtrlArmy::comprarCasco6() {
  compraItem(kCascos[5], &CtrlArmy::updateCascosState);
}
void CtrlArmy::comprarCasco7() {
  compraItem(kCascos[6], &CtrlArmy::updateCascosState);
}
// The use methods pass the number itself, not the index; `usarCasco` does no conversion.
void CtrlArmy::usarCasco1() {
  usarCasco(1);
}
void CtrlArmy::usarCasco2() {
  usarCasco(2);
}
void CtrlArmy::usarCasco3() {
  usarCasco(3);
}
void CtrlArmy::usarCasco4() {
  usarCasco(4);
}
void CtrlArmy::usarCasco5() {
  usarCasco(5);
}
void CtrlArmy::usarCasco6() {
  usarCasco(6);
}
void CtrlArmy::usarCasco7() {
  usarCasco(7);
}
// Buying starts at cannon 2, index 1, because the first is always owned.
void CtrlArmy::comprarCannon2() {
  compraItem(kCannons[1], &CtrlArmy::updateCannonState);
}
void CtrlArmy::comprarCannon3() {
  compraItem(kCannons[2], &CtrlArmy::updateCannonState);
}
void CtrlArmy::comprarCannon4() {
  compraItem(kCannons[3], &CtrlArmy::updateCannonState);
}
void CtrlArmy::comprarCannon5() {
  compraItem(kCannons[4], &CtrlArmy::updateCannonState);
}
void CtrlArmy::comprarCannon6() {
  compraItem(kCannons[5], &CtrlArmy::updateCannonState);
}
// The first cannon needs a use method although it is never bought: it is how the player goes back
// to it, saving 0.
void CtrlArmy::usarCannon1() {
  usarCannon(1);
}
void CtrlArmy::usarCannon2() {
  usarCannon(2);
}
void CtrlArmy::usarCannon3() {
  usarCannon(3);
}
void CtrlArmy::usarCannon4() {
  usarCannon(4);
}
void CtrlArmy::usarCannon5() {
  usarCannon(5);
}
void CtrlArmy::usarCannon6() {
  usarCannon(6);
}

} // namespace game
