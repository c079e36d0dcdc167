// The shop of "GameScene": four tabs (upgrades, helmets, cannons, vehicles) over a card that
// shows one detail panel at a time, with arrows to the others; the balances at the top. The
// buying and equipping are the shop controller's (CtrlArmy); the pictures of the helmets and
// cannons are drawn from the chicken and the cannons of the scene, so they look as they will.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/CtrlCannon.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/LabelMirror.h"
#include "game/scenes/Palette.h"
#include "game/scenes/ShopPages.h"
#include "game/scenes/UiKit.h"
#include "game/services/GameSounds.h"
#include "game/shop/CtrlArmy.h"

namespace game {

namespace {

using eng::UiRect;
using eng::Vec2;

// Degrees in a radian (180 / pi). cannonLine uses it to print a barrel's limit in whole degrees.
constexpr float kRadToDeg = 57.29577951308232f;

// The card that holds the detail panels, and the places inside it.
constexpr Vec2 kCardSize{940.f, 430.f};
// The card is 940 by 430 and these places are set by hand to clear each other. The picture ends at
// x = 50 + 260 = 310 and the text column starts at 350. The level row ends at y = 222 + 60 = 282,
// while the button's top is at 430 - 40 - 100 = 290. Changing a size here means checking those
// gaps again.
constexpr UiRect kPicture = UiRect::at({0.f, 0.5f}, {50.f, 0.f}, {260.f, 260.f});
constexpr UiRect kName = UiRect::at({0.f, 0.f}, {350.f, 46.f}, {560.f, 64.f});
constexpr UiRect kLine = UiRect::at({0.f, 0.f}, {350.f, 116.f}, {550.f, 90.f});
constexpr UiRect kLevels = UiRect::at({0.f, 0.f}, {350.f, 222.f}, {550.f, 60.f});
// The buy button and what shares its place: the top-level note of a track, the wear, take-off
// and use buttons and the equipped marker of helmets and cannons.
constexpr UiRect kAction = UiRect::at({1.f, 1.f}, {-46.f, -40.f}, {320.f, 100.f});
// Shares its bottom right corner with kAction but is 38 lower in height (62 against 100). That
// strip holds the "wearing it" note, so the button and its note together fill exactly the place of
// one full button.
constexpr UiRect kTakeOff = UiRect::at({1.f, 1.f}, {-46.f, -40.f}, {320.f, 62.f});

// One text in the two languages of the game. The pointers are not owned, so they must refer to
// strings that last as long as the program, as the literals in the tables below do.
struct Words {
  const char* es;
  const char* en;
};
// The heading of a panel and the sentence under it. Cannons have only a Words for the name,
// because their sentence is worked out from the cannon itself.
struct Entry {
  Words name;
  Words line;
};

// The chicken's tracks in the shop's order, then the vehicles'.
constexpr std::array<const char*, 14> kTrackIcons{
    "ui/icon_upgrade_wing_power",   "ui/icon_upgrade_energy_recovery", "ui/icon_upgrade_energy_drain",
    "ui/icon_upgrade_speed",        "ui/icon_upgrade_magnet_time",     "ui/icon_upgrade_magnet_power",
    "ui/icon_upgrade_rocket_power", "ui/icon_upgrade_rocket_time",     "ui/icon_upgrade_food_energy",
    "ui/icon_upgrade_friction",     "ui/icon_upgrade_van_speed",       "ui/icon_upgrade_van_fuel",
    "ui/icon_upgrade_plane_speed",  "ui/icon_upgrade_plane_fuel"};
// Paired by index with kTrackIcons and kSlots: entry i gives the words, the icon and the
// controller's members of the same panel. Moving a row in one table alone would put one track's
// text over another track's button. A missing row would still compile and leave null pointers,
// which cannot be turned into a std::string.
constexpr std::array<Entry, 14> kTracks{{
    {{"Fuerza de alas", "Wing power"}, {"Cada aleteo te eleva más.", "Every flap lifts you higher."}},
    {{"Recarga de energía", "Energy recovery"}, {"La energía se recarga más rápido.", "Energy refills faster."}},
    {{"Ahorro de energía", "Energy saver"}, {"Cada aleteo gasta menos energía.", "Each flap spends less energy."}},
    {{"Velocidad", "Speed"}, {"La gallina vuela más rápido.", "The chicken flies faster."}},
    {{"Imán: duración", "Magnet time"}, {"El imán dura más tiempo.", "The magnet lasts longer."}},
    {{"Imán: alcance", "Magnet power"},
     {"El imán atrae monedas desde más lejos.", "The magnet pulls coins from farther away."}},
    {{"Cohete: potencia", "Rocket power"}, {"Los cohetes empujan más fuerte.", "Rockets push harder."}},
    {{"Cohete: duración", "Rocket time"}, {"Los cohetes arden más tiempo.", "Rockets burn longer."}},
    {{"Comida", "Food"}, {"La comida da más energía.", "Food gives more energy."}},
    {{"Deslizamiento", "Sliding"}, {"Resbalas más lejos por el suelo.", "Slide farther along the ground."}},
    {{"Furgoneta: velocidad", "Van speed"}, {"La furgoneta de helados corre más.", "The ice-cream van drives faster."}},
    {{"Furgoneta: gasolina", "Van fuel"}, {"La furgoneta llega más lejos.", "The ice-cream van goes farther."}},
    {{"Avión: velocidad", "Plane speed"}, {"El avión vuela más rápido.", "The plane flies faster."}},
    {{"Avión: gasolina", "Plane fuel"}, {"El avión vuela más tiempo.", "The plane flies longer."}},
}};

// Entry i belongs to kHelmetSlots[i] and to the chicken's helmet i + 1. The sentences are fixed
// text, not read from the helmets' effects, so a change to an effect has to be repeated here in
// both languages.
constexpr std::array<Entry, 7> kHelmets{{
    {{"Casco de soldado", "Soldier helmet"},
     {"Atraviesas el barro con el doble de empuje.", "Push through mud twice as hard."}},
    {{"Casco de rugby", "Rugby helmet"}, {"Rebotas mucho más en el suelo.", "Bounce much higher off the ground."}},
    {{"Casco vikingo", "Viking helmet"},
     {"Los barriles-cañón te disparan más fuerte.", "Barrel cannons shoot you harder."}},
    {{"Gorro de aviador", "Aviator cap"},
     {"Planeas más: menos gravedad en el aire.", "Glide more: less gravity in the air."}},
    {{"Yelmo de caballero", "Knight helmet"},
     {"Las bombas te lanzan hacia delante, no hacia arriba.", "Bombs throw you forward, not up."}},
    {{"Casco de especialista", "Specialist helmet"},
     {"Sales de los vehículos más rápido.", "Leave the vehicles at a higher speed."}},
    {{"Casco de astronauta", "Astronaut helmet"},
     {"Un turbo a tu mando durante el vuelo.", "A turbo at your command in flight."}},
}};

// Same order as kCannonSlots and as the scene's list of cannons; buildCannons reads all three with
// one index.
constexpr std::array<Words, 6> kCannonNames{{{"Cañón de granja", "Farm cannon"},
                                             {"Cañón de bronce", "Bronze cannon"},
                                             {"Cañón de acero", "Steel cannon"},
                                             {"Cañón de circo", "Circus cannon"},
                                             {"Cañón de oro", "Golden cannon"},
                                             {"Cañón láser", "Laser cannon"}}};

// What the build functions pass to each other. It lives on buildShop's stack and is gone when that
// returns, so no button callback may capture it. The callbacks hold a pointer to the CtrlArmy or
// ShopPages component instead.
struct Shop {
  GameSceneParts& s;
  CtrlArmy& army;
  ShopPages& pages;
  eng::Engine& e;
};

// Returns the object it was given, so that a piece can be switched off in the same expression that
// creates it or stores its address.
eng::GameObject& hidden(eng::GameObject& o) {
  o.setActive(false);
  return o;
}

// A picture made of the world's sprites of a figure, laid out as they are in the world: the
// chicken with a helmet, a cannon on its base. `pick` chooses the pieces; `centre` is the
// figure's point (world) that goes to the middle of `rect`.
void figure(eng::Engine& e, eng::GameObject& parent, UiRect rect, const std::vector<eng::SpriteRenderer*>& pieces,
            Vec2 centre, float pixelsPerMetre) {
  eng::GameObject& box = kit::group(e, parent, "Figura", rect);
  // Sorted in a copy, since the caller's list is const and its order has a meaning of its own:
  // buildHelmets takes the first piece as the centre.
  std::vector<eng::SpriteRenderer*> ordered = pieces;
  // The interface pieces are drawn in the order they are made, so the world's depth, layer first
  // and then order within the layer, has to become a creation order. The sort is stable so that
  // pieces of equal depth keep the order in which the caller gathered them.
  std::stable_sort(ordered.begin(), ordered.end(), [](const eng::SpriteRenderer* a, const eng::SpriteRenderer* b) {
    return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->sortingOrder < b->sortingOrder;
  });
  for (const eng::SpriteRenderer* r : ordered) {
    // Offset from the figure's centre, in metres with y upwards.
    const Vec2 at = r->transform().position() - centre;
    // Turns metres into pixels and flips y, which grows downwards in the interface. At 175 pixels
    // a metre, a piece 0.2 to the right of the centre and 0.4 above it lands at {35, -70}.
    // Position, size and colour are read once, while the shop is being built, so later movement of
    // the world's figure does not reach the picture.
    kit::picture(e, box, "Pieza", r->sprite,
                 UiRect::at({0.5f, 0.5f}, {at.x * pixelsPerMetre, -at.y * pixelsPerMetre}, r->size * pixelsPerMetre),
                 r->color);
  }
}

// Accepts null and gives null back, so it can be chained onto childNamed or onto a missing helmet
// without a check in between.
eng::SpriteRenderer* rendererOf(eng::GameObject* o) {
  return o != nullptr ? o->getComponent<eng::SpriteRenderer>() : nullptr;
}

// Looks at direct children only and returns the first with that name; a null parent counts as
// having none.
eng::GameObject* childNamed(eng::GameObject* parent, std::string_view name) {
  if (parent == nullptr) {
    return nullptr;
  }
  for (eng::GameObject* c : parent->children()) {
    if (c->name() == name) {
      return c;
    }
  }
  return nullptr;
}

// The buy button: a coin and the price, white on green, which turns red and shakes when the
// coins fall short.
eng::Button& buyButton(Shop& k, eng::GameObject& page, const char* name, std::function<void()> onClick,
                       eng::Text** price) {
  // The label starts as "0". A caller that wants to change it later passes `price` and receives
  // the text object; with null, the button is styled the same way and no pointer is handed out.
  eng::Button& b = kit::labelButton(k.e, page, name, "0", kAction, palette::kGrass, std::move(onClick), "ui/icon_coin");
  // The button's label is reached through its children, because labelButton returns only the
  // button. Children without a Text are passed over. If there were several texts, all would be
  // restyled and the last one would be the one handed back.
  for (eng::GameObject* c : b.gameObject().children()) {
    if (auto* t = c->getComponent<eng::Text>()) {
      t->color = palette::kWhite;
      t->shadowColor = palette::kShadow;
      t->fontSize = 44;
      if (price != nullptr) {
        *price = t;
      }
    }
  }
  return b;
}

// A note in the buttons' place, seen when no button covers it.
void note(Shop& k, eng::GameObject& page, const char* name, Words w, const char* icon) {
  // Takes the same rectangle as the buy button. It must be created before that button, so that the
  // button is drawn over it and hiding the button uncovers it.
  eng::Image& plate = kit::panel(k.e, page, name, kAction, "ui/button");
  plate.color = palette::kCreamShade;
  plate.sliceBorder = 30.f;
  // The plate is only to be read, so it must not catch touches as a button would.
  plate.raycastTarget = false;
  eng::GameObject& p = plate.gameObject();
  kit::picture(k.e, p, "Icono", icon, UiRect::at({0.f, 0.5f}, {22.f, -4.f}, {56.f, 56.f}));
  kit::labelPair(k.e, p, "Texto", w.es, w.en, UiRect::at({0.f, 0.5f}, {84.f, -4.f}, {220.f, 80.f}),
                 kit::Style{.size = 30, .color = palette::kDarkGrass, .bold = true});
}

eng::GameObject& page(Shop& k, eng::GameObject& group, int tab, int number, Words name, std::string lineEs,
                      std::string lineEn) {
  // `number` counts from 1 and goes only into the object's name. What places the page in the
  // sequence is the push_back below.
  eng::GameObject& p = kit::group(k.e, group, "Pagina" + std::to_string(number), UiRect::fill());
  kit::labelPair(k.e, p, "Nombre", name.es, name.en, kName,
                 kit::Style{.size = 46, .bold = true, .align = eng::HAlign::Left});
  kit::labelPair(k.e, p, "Linea", std::move(lineEs), std::move(lineEn), kLine,
                 kit::Style{.size = 30, .color = palette::kPlum, .align = eng::HAlign::Left});
  // `tab` is 0 for upgrades, 1 for helmets, 2 for cannons and 3 for vehicles, the same order in
  // which buildCard fills `grupos`. Pages are appended as they are made, so the order of the calls
  // is the order of the panels within the tab.
  k.pages.paginas[static_cast<std::size_t>(tab)].push_back(&p);
  return p;
}

// Nine indicators of a track, one per level: the one of the track's level is shown, with as
// many lit pips as the level and its number.
std::vector<eng::GameObject*> levelIndicators(Shop& k, eng::GameObject& p) {
  // The nine indicators lie on top of one another in this row, each filling it, so no more than
  // one should be active at a time.
  eng::GameObject& row = kit::group(k.e, p, "Niveles", kLevels);
  std::vector<eng::GameObject*> out;
  // Level n ends up at index n - 1 of the result.
  for (int level = 1; level <= 9; ++level) {
    eng::GameObject& ind = kit::group(k.e, row, "Nivel" + std::to_string(level), UiRect::fill());
    for (int pip = 1; pip <= 9; ++pip) {
      // Pips are 42 apart and 36 wide, so the ninth ends at 8 * 42 + 36 = 372. The level text
      // takes the last 160 of the 550 wide row and starts at 390, 18 beyond. For level 3, pips 1
      // to 3 are lit and 4 to 9 are not.
      kit::picture(k.e, ind, "Pip", pip <= level ? "ui/pip_on" : "ui/pip_off",
                   UiRect::at({0.f, 0.5f}, {static_cast<float>(pip - 1) * 42.f, 0.f}, {36.f, 36.f}));
    }
    kit::labelPair(k.e, ind, "Texto", "Nivel " + std::to_string(level), "Level " + std::to_string(level),
                   UiRect::at({1.f, 0.5f}, {0.f, 0.f}, {160.f, 50.f}),
                   kit::Style{.size = 30, .bold = true, .align = eng::HAlign::Right});
    // All nine are returned hidden; the level to show is chosen later through the list handed to
    // the controller.
    hidden(ind);
    out.push_back(&ind);
  }
  return out;
}

// The controller's members that belong to one track, as pointers to members. They let one loop
// fill fourteen sets of separately named fields and tie each button to its own buying method.
struct TrackSlot {
  eng::GameObject* CtrlArmy::*panel;
  eng::GameObject* CtrlArmy::*button;
  eng::Text* CtrlArmy::*price;
  std::vector<eng::GameObject*> CtrlArmy::*levels;
  void (CtrlArmy::*buy)();
};

// Rows 0 to 9 are the chicken's tracks and rows 10 to 13 the vehicles'. buildTracks splits them at
// index 10, so a new chicken track has to go before that point and the split has to move with it.
// The panel, button, price, levels and method of a row must all belong to the same track.
const std::array<TrackSlot, 14> kSlots{{
    {&CtrlArmy::mejora1, &CtrlArmy::buttonMejora1, &CtrlArmy::precioWingPowerText, &CtrlArmy::nivelesWingPower,
     &CtrlArmy::upgradeWingPower},
    {&CtrlArmy::mejora2, &CtrlArmy::buttonMejora2, &CtrlArmy::precioEnergyRecoveryText,
     &CtrlArmy::nivelesEnergyRecovery, &CtrlArmy::upgradeEnergyRecover},
    {&CtrlArmy::mejora3, &CtrlArmy::buttonMejora3, &CtrlArmy::precioEnergyDrainText, &CtrlArmy::nivelesEnergyDrain,
     &CtrlArmy::upgradeEnergyDrain},
    {&CtrlArmy::mejora4, &CtrlArmy::buttonMejora4, &CtrlArmy::precioChickenSpeedText, &CtrlArmy::nivelesChickenSpeed,
     &CtrlArmy::upgradeChickenSpeed},
    {&CtrlArmy::mejora5, &CtrlArmy::buttonMejora5, &CtrlArmy::precioMagnetTimeText, &CtrlArmy::nivelesMagnetTime,
     &CtrlArmy::upgradeMagnetTime},
    {&CtrlArmy::mejora6, &CtrlArmy::buttonMejora6, &CtrlArmy::precioMagnetPowerText, &CtrlArmy::nivelesMagnetPower,
     &CtrlArmy::upgradeMagnetPower},
    {&CtrlArmy::mejora7, &CtrlArmy::buttonMejora7, &CtrlArmy::precioRocketPowerText, &CtrlArmy::nivelesRocketPower,
     &CtrlArmy::upgradeRocketPower},
    {&CtrlArmy::mejora8, &CtrlArmy::buttonMejora8, &CtrlArmy::precioRocketTimeText, &CtrlArmy::nivelesRocketTime,
     &CtrlArmy::upgradeRocketTime},
    {&CtrlArmy::mejora9, &CtrlArmy::buttonMejora9, &CtrlArmy::precioFoodText, &CtrlArmy::nivelesFood,
     &CtrlArmy::upgradeFood},
    {&CtrlArmy::mejora10, &CtrlArmy::buttonMejora10, &CtrlArmy::precioFrictionText, &CtrlArmy::nivelesFriction,
     &CtrlArmy::upgradeFriction},
    {&CtrlArmy::mejoraVehiculo1, &CtrlArmy::buttonIce1, &CtrlArmy::precioIceCreamSpeedText,
     &CtrlArmy::nivelesIceCreamSpeed, &CtrlArmy::upgradeIceCreamSpeed},
    {&CtrlArmy::mejoraVehiculo2, &CtrlArmy::buttonIce2, &CtrlArmy::precioIceCreamGasText, &CtrlArmy::nivelesIceCreamGas,
     &CtrlArmy::upgradeIceCreamGas},
    {&CtrlArmy::mejoraVehiculo3, &CtrlArmy::buttonPlane1, &CtrlArmy::precioPlaneSpeedText, &CtrlArmy::nivelesPlaneSpeed,
     &CtrlArmy::upgradePlaneSpeed},
    {&CtrlArmy::mejoraVehiculo4, &CtrlArmy::buttonPlane2, &CtrlArmy::precioPlaneGasText, &CtrlArmy::nivelesPlaneGas,
     &CtrlArmy::upgradePlaneGas},
}};

void buildTracks(Shop& k, eng::GameObject& mejoras, eng::GameObject& vehiculos) {
  CtrlArmy* army = &k.army;
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    const TrackSlot& slot = kSlots[i];
    // Vehicle rows go to tab 3 and are numbered from 1 again: i = 9 is panel 10 of the upgrades, i
    // = 10 is panel 1 of the vehicles and i = 13 is panel 4.
    const bool vehicle = i >= 10;
    const int number = static_cast<int>(vehicle ? i - 9 : i + 1);
    eng::GameObject& p = page(k, vehicle ? vehiculos : mejoras, vehicle ? 3 : 0, number, kTracks[i].name,
                              kTracks[i].line.es, kTracks[i].line.en);
    kit::picture(k.e, p, "Imagen", kTrackIcons[i], kPicture);
    // `army->*slot.levels` is the controller's field that this row names: the dot binds before
    // `->*`, so no brackets are needed. Taking the address of such a field, as for the price
    // below, does need them.
    army->*slot.levels = levelIndicators(k, p);
    // Made before the buy button, which therefore covers it. Once that button is hidden, this note
    // is what remains in its place.
    note(k, p, "NivelMaximo", {"¡Al máximo!", "Maxed out!"}, "ui/icon_check");
    // The method pointer is copied out so that the callback carries its own value and does not
    // refer to the loop's slot.
    auto buy = slot.buy;
    // buyButton writes the label's address straight into the controller's price field. The
    // callback's `army` is a component of the shop object, and the button is a descendant of that
    // same object.
    eng::Button& b = buyButton(
        k, p, vehicle ? "BotonComprarVehiculo" : "BotonComprarMejora", [army, buy] { (army->*buy)(); },
        &(army->*slot.price));
    army->*slot.button = &b.gameObject();
    army->*slot.panel = &p;
  }
}

// The controller's members for one helmet. There is no take-off method here because quitarCasco
// serves every helmet: it takes no argument saying which one.
struct HelmetSlot {
  eng::GameObject* CtrlArmy::*panel;
  eng::GameObject* CtrlArmy::*buy;
  eng::GameObject* CtrlArmy::*wear;
  eng::GameObject* CtrlArmy::*takeOff;
  void (CtrlArmy::*buyOp)();
  void (CtrlArmy::*wearOp)();
};

// Row i is helmet i + 1, as the numbers in the member names show. A row that mixed two numbers
// would compile and make a button act on another helmet.
const std::array<HelmetSlot, 7> kHelmetSlots{{
    {&CtrlArmy::casco1, &CtrlArmy::buttonComprarCasco1, &CtrlArmy::buttonUsarCasco1, &CtrlArmy::buttonQuitarCasco1,
     &CtrlArmy::comprarCasco1, &CtrlArmy::usarCasco1},
    {&CtrlArmy::casco2, &CtrlArmy::buttonComprarCasco2, &CtrlArmy::buttonUsarCasco2, &CtrlArmy::buttonQuitarCasco2,
     &CtrlArmy::comprarCasco2, &CtrlArmy::usarCasco2},
    {&CtrlArmy::casco3, &CtrlArmy::buttonComprarCasco3, &CtrlArmy::buttonUsarCasco3, &CtrlArmy::buttonQuitarCasco3,
     &CtrlArmy::comprarCasco3, &CtrlArmy::usarCasco3},
    {&CtrlArmy::casco4, &CtrlArmy::buttonComprarCasco4, &CtrlArmy::buttonUsarCasco4, &CtrlArmy::buttonQuitarCasco4,
     &CtrlArmy::comprarCasco4, &CtrlArmy::usarCasco4},
    {&CtrlArmy::casco5, &CtrlArmy::buttonComprarCasco5, &CtrlArmy::buttonUsarCasco5, &CtrlArmy::buttonQuitarCasco5,
     &CtrlArmy::comprarCasco5, &CtrlArmy::usarCasco5},
    {&CtrlArmy::casco6, &CtrlArmy::buttonComprarCasco6, &CtrlArmy::buttonUsarCasco6, &CtrlArmy::buttonQuitarCasco6,
     &CtrlArmy::comprarCasco6, &CtrlArmy::usarCasco6},
    {&CtrlArmy::casco7, &CtrlArmy::buttonComprarCasco7, &CtrlArmy::buttonUsarCasco7, &CtrlArmy::buttonQuitarCasco7,
     &CtrlArmy::comprarCasco7, &CtrlArmy::usarCasco7},
}};

// The chicken as it flies with helmet k: its body, its wings and that helmet.
std::vector<eng::SpriteRenderer*> chickenWith(const CtrlChicken& chicken, std::size_t k) {
  std::vector<eng::SpriteRenderer*> out;
  // An index past the end gives no helmet, hence no parent to search, and the result is an empty
  // list instead of a failure.
  eng::GameObject* helmet = k < chicken.cascosChicken.size() ? chicken.cascosChicken[k] : nullptr;
  eng::GameObject* graphics = helmet != nullptr ? helmet->parent() : nullptr;
  // The body goes first because buildHelmets centres the picture on the first piece. The parts are
  // looked up by name beside the helmet, under the parent they share, so renaming them in the
  // chicken would drop them from the picture.
  for (const char* part : {"Cuerpo", "Alas"}) {
    if (eng::SpriteRenderer* r = rendererOf(childNamed(graphics, part))) {
      out.push_back(r);
    }
  }
  // Added last, so that at equal depth the stable sort in figure leaves the helmet drawn over the
  // body and wings.
  if (eng::SpriteRenderer* r = rendererOf(helmet)) {
    out.push_back(r);
  }
  return out;
}

eng::Button& actionButton(Shop& k, eng::GameObject& p, const char* name, Words w, eng::Color color,
                          std::function<void()> onClick, const char* icon) {
  // Fixes the place and the text size, so that the wear button of a helmet and the use button of a
  // cannon sit exactly where the buy button does.
  return kit::textButton(k.e, p, name, w.es, w.en, kAction, color, std::move(onClick), icon, 34);
}

// Reads the scene's chicken without a null check, so the chicken and its helmets must exist before
// the shop is built.
void buildHelmets(Shop& k, eng::GameObject& group) {
  CtrlArmy* army = &k.army;
  const CtrlChicken& chicken = *k.s.chicken;
  for (std::size_t i = 0; i < kHelmetSlots.size(); ++i) {
    const HelmetSlot& slot = kHelmetSlots[i];
    eng::GameObject& p =
        page(k, group, 1, static_cast<int>(i + 1), kHelmets[i].name, kHelmets[i].line.es, kHelmets[i].line.en);
    // The chicken's list is read from index 1: the shop's first helmet is entry 1, and entry 0 is
    // never asked for.
    const std::vector<eng::SpriteRenderer*> pieces = chickenWith(chicken, i + 1);
    // The point put in the middle lies a little right of and above the body's position, which
    // shifts the figure the other way. At 175 pixels a metre the body is drawn 0.05 * 175 = 8.75
    // to the left and 0.12 * 175 = 21 down. With no pieces the centre does not matter, as figure
    // draws nothing.
    const Vec2 centre = pieces.empty() ? Vec2{} : pieces.front()->transform().position() + Vec2{0.05f, 0.12f};
    figure(k.e, p, kPicture, pieces, centre, 175.f);
    // Worn: the take-off button is up, under its note. Owned and not worn, the wear button
    // covers both.
    eng::Button& off = kit::textButton(
        k.e, p, "BotonQuitarCasco", "Quitárselo", "Take off", kTakeOff, palette::kCoral,
        [army] { army->quitarCasco(); }, "ui/icon_close", 30);
    // A child of the take-off button, so it appears and disappears with it. It starts 38 above the
    // button's top edge and is 36 high, which leaves a gap of 2.
    kit::labelPair(k.e, off.gameObject(), "Puesto", "¡Lo llevas puesto!", "You are wearing it!",
                   UiRect::at({0.5f, 0.f}, {0.f, -38.f}, {360.f, 36.f}),
                   kit::Style{.size = 28, .color = palette::kDarkGrass, .bold = true});
    auto wearOp = slot.wearOp;
    eng::Button& wear = actionButton(
        k, p, "BotonUsarCasco", {"Ponérselo", "Wear"}, palette::kButter, [army, wearOp] { (army->*wearOp)(); },
        "ui/icon_check");
    auto buyOp = slot.buyOp;
    eng::Button& buy = buyButton(
        k, p, "BotonComprarCasco", [army, buyOp] { (army->*buyOp)(); }, nullptr);
    // The starting state is a helmet not yet owned: only the buy button is active. The three are
    // created as take off, wear, buy, so a later one covers an earlier one if both are active.
    // Keep that order when adding a button.
    army->*slot.takeOff = &hidden(off.gameObject());
    army->*slot.wear = &hidden(wear.gameObject());
    army->*slot.buy = &buy.gameObject();
    army->*slot.panel = &p;
  }
}

// The controller's members for one cannon. `buy` and `buyOp` are null together for a cannon that
// is not sold, so `buy` must be tested before either is used.
struct CannonSlot {
  eng::GameObject* CtrlArmy::*panel;
  eng::GameObject* CtrlArmy::*buy;
  eng::GameObject* CtrlArmy::*use;
  eng::GameObject* CtrlArmy::*equipped;
  void (CtrlArmy::*buyOp)();
  void (CtrlArmy::*useOp)();
};

// The first row has no buy button and no buying method. The others must have both, because
// buildCannons tests only `buy` before it creates a button that calls `buyOp`.
const std::array<CannonSlot, 6> kCannonSlots{{
    {&CtrlArmy::cannon1, nullptr, &CtrlArmy::buttonUsarCannon1, &CtrlArmy::buttonEquipadoCannon1, nullptr,
     &CtrlArmy::usarCannon1},
    {&CtrlArmy::cannon2, &CtrlArmy::buttonComprarCannon2, &CtrlArmy::buttonUsarCannon2,
     &CtrlArmy::buttonEquipadoCannon2, &CtrlArmy::comprarCannon2, &CtrlArmy::usarCannon2},
    {&CtrlArmy::cannon3, &CtrlArmy::buttonComprarCannon3, &CtrlArmy::buttonUsarCannon3,
     &CtrlArmy::buttonEquipadoCannon3, &CtrlArmy::comprarCannon3, &CtrlArmy::usarCannon3},
    {&CtrlArmy::cannon4, &CtrlArmy::buttonComprarCannon4, &CtrlArmy::buttonUsarCannon4,
     &CtrlArmy::buttonEquipadoCannon4, &CtrlArmy::comprarCannon4, &CtrlArmy::usarCannon4},
    {&CtrlArmy::cannon5, &CtrlArmy::buttonComprarCannon5, &CtrlArmy::buttonUsarCannon5,
     &CtrlArmy::buttonEquipadoCannon5, &CtrlArmy::comprarCannon5, &CtrlArmy::usarCannon5},
    {&CtrlArmy::cannon6, &CtrlArmy::buttonComprarCannon6, &CtrlArmy::buttonUsarCannon6,
     &CtrlArmy::buttonEquipadoCannon6, &CtrlArmy::comprarCannon6, &CtrlArmy::usarCannon6},
}};

// Every sprite of a cannon of the scene but its shadow and the muzzle's flash.
void cannonPieces(eng::GameObject& o, std::vector<eng::SpriteRenderer*>& out) {
  // Returning here leaves out the whole branch, so anything hung under these two objects is
  // missing from the picture too.
  if (o.name() == "Sombra" || o.name() == "FirePosition") {
    return;
  }
  if (eng::SpriteRenderer* r = rendererOf(&o)) {
    out.push_back(r);
  }
  // A parent is listed before its children, and at equal depth the stable sort in figure keeps
  // that order, so children are drawn over it.
  for (eng::GameObject* c : o.children()) {
    cannonPieces(*c, out);
  }
}

// What sets a cannon apart, read from its barrel: its power and how high it aims.
std::pair<std::string, std::string> cannonLine(const eng::GameObject* cannon) {
  // The barrel is found by position, as the third child of the cannon. Reordering the children
  // where cannons are built would break this line of text.
  const eng::GameObject* barrel = cannon != nullptr ? cannon->child(2) : nullptr;
  const CtrlCannon* c = barrel != nullptr ? barrel->getComponent<CtrlCannon>() : nullptr;
  // Gives two empty strings, so the panel is still built, with its name and a blank line.
  if (c == nullptr) {
    return {};
  }
  const std::string power = std::to_string(std::lround(c->maxPower));
  // maximaRotacion is read as the sine of half the angle, the way a quaternion stores a turn about
  // one axis. A value of 0.5 gives asin = 30 degrees and so a limit of 60. The clamp keeps
  // rounding just beyond 1 from making asin return NaN, which lround cannot turn into a meaningful
  // number.
  const std::string angle =
      std::to_string(std::lround(2.f * std::asin(std::clamp(c->maximaRotacion, -1.f, 1.f)) * kRadToDeg));
  return {"Potencia " + power + ", apunta hasta " + angle + "°.", "Power " + power + ", aims up to " + angle + "°."};
}

void buildCannons(Shop& k, eng::GameObject& group) {
  CtrlArmy* army = &k.army;
  // Read while building, so the scene's cannons must already be in this list.
  const std::vector<eng::GameObject*>& cannons = k.s.ctrl.cannons;
  for (std::size_t i = 0; i < kCannonSlots.size(); ++i) {
    const CannonSlot& slot = kCannonSlots[i];
    // With fewer cannons in the scene than rows here, the remaining panels are still made, but
    // without a picture or a line of text.
    eng::GameObject* cannon = i < cannons.size() ? cannons[i] : nullptr;
    auto [lineEs, lineEn] = cannonLine(cannon);
    eng::GameObject& p = page(k, group, 2, static_cast<int>(i + 1), kCannonNames[i], lineEs, lineEn);
    if (cannon != nullptr) {
      std::vector<eng::SpriteRenderer*> pieces;
      cannonPieces(*cannon, pieces);
      // Centred 0.7 to the right of the cannon's origin and 0.8 above it. At 72 pixels a metre the
      // 260 pixel place shows about 3.6 metres, against about 1.5 for the chicken.
      figure(k.e, p, kPicture, pieces, cannon->transform().position() + Vec2{0.7f, 0.8f}, 72.f);
    }
    // Made first of the three, so the use and buy buttons are drawn over it while they are active.
    // Like the note of a track, it lets touches through.
    eng::Image& marker = kit::panel(k.e, p, "Equipado", kAction, "ui/button");
    marker.color = palette::kCreamShade;
    marker.raycastTarget = false;
    kit::picture(k.e, marker.gameObject(), "Icono", "ui/icon_check",
                 UiRect::at({0.f, 0.5f}, {22.f, -4.f}, {56.f, 56.f}));
    kit::labelPair(k.e, marker.gameObject(), "Texto", "Equipado", "Equipped",
                   UiRect::at({0.f, 0.5f}, {84.f, -4.f}, {220.f, 80.f}),
                   kit::Style{.size = 34, .color = palette::kDarkGrass, .bold = true});
    auto useOp = slot.useOp;
    eng::Button& use = actionButton(
        k, p, "BotonUsarCannon", {"Usar", "Use"}, palette::kButter, [army, useOp] { (army->*useOp)(); },
        "ui/icon_check");
    // Starts hidden, so a cannon that is for sale shows only its buy button at first.
    army->*slot.use = &hidden(use.gameObject());
    // The first cannon is always owned; the scene shows its marker from the start.
    army->*slot.equipped = i == 0 ? &marker.gameObject() : &hidden(marker.gameObject());
    // Following a null pointer to member is undefined, so the first cannon has to skip this step
    // entirely; its controller has no field for such a button.
    if (slot.buy != nullptr) {
      auto buyOp = slot.buyOp;
      army->*slot.buy = &buyButton(
                             k, p, "BotonComprarCannon", [army, buyOp] { (army->*buyOp)(); }, nullptr)
                             .gameObject();
    }
    army->*slot.panel = &p;
  }
}

// One tab: its look, the controller's field for its button and the method that opens it. Here the
// field holds the Button itself, where the other tables keep the button's game object.
struct TabSlot {
  const char* name;
  Words words;
  const char* icon;
  eng::Button* CtrlArmy::*button;
  void (CtrlArmy::*open)();
};

// The order is only the order on screen, from left to right. What a tab opens is decided by its
// `open` method, not by its index.
constexpr std::array<TabSlot, 4> kTabs{{
    {"TabMejoras", {"Mejoras", "Upgrades"}, "ui/icon_tab_upgrades", &CtrlArmy::mejorasButton, &CtrlArmy::abreMejoras},
    {"TabCascos", {"Cascos", "Helmets"}, "ui/icon_tab_helmets", &CtrlArmy::cascosButton, &CtrlArmy::abreCascos},
    {"TabCannons", {"Cañones", "Cannons"}, "ui/icon_tab_cannons", &CtrlArmy::cannonButton, &CtrlArmy::abreCannons},
    {"TabVehiculos",
     {"Vehículos", "Vehicles"},
     "ui/icon_tab_vehicles",
     &CtrlArmy::extraButton,
     &CtrlArmy::abreVehiculos},
}};

void buildTabs(Shop& k, eng::GameObject& shop) {
  CtrlArmy* army = &k.army;
  eng::GameObject& row = kit::group(k.e, shop, "Tabs", UiRect::at({0.5f, 0.f}, {0.f, 106.f}, {1030.f, 84.f}));
  // Tabs are 262 apart and 244 wide, so the last ends at 3 * 262 + 244 = 1030, the width of the
  // row. A fifth tab would need new widths.
  for (std::size_t i = 0; i < kTabs.size(); ++i) {
    const TabSlot& t = kTabs[i];
    auto open = t.open;
    eng::Button& b = kit::textButton(
        k.e, row, t.name, t.words.es, t.words.en,
        UiRect::at({0.f, 0.5f}, {static_cast<float>(i) * 262.f, 0.f}, {244.f, 84.f}), palette::kWhite,
        [army, open] { (army->*open)(); }, t.icon, 27);
    army->*t.button = &b;
  }
}

// The title, the balances of the balance bar (which waits under the shop's veil) and the way
// out.
void buildHeader(Shop& k, eng::GameObject& shop) {
  eng::Engine& e = k.e;
  CtrlArmy* army = &k.army;
  kit::labelPair(
      e, shop, "TituloTienda", "Tienda", "Shop", UiRect::at({0.f, 0.f}, {40.f, 18.f}, {400.f, 80.f}),
      kit::Style{.size = 64, .color = palette::kButter, .bold = true, .align = eng::HAlign::Left, .shadow = true});
  eng::Image& wood =
      kit::panel(e, shop, "Saldo", UiRect::at({1.f, 0.f}, {-130.f, 18.f}, {420.f, 76.f}), "ui/panel_wood");
  wood.raycastTarget = false;
  eng::GameObject& w = wood.gameObject();
  const kit::Style amount{
      .size = 34, .color = palette::kCream, .bold = true, .align = eng::HAlign::Left, .shadow = true};
  kit::picture(e, w, "IconoMonedas", "ui/icon_coin", UiRect::at({0.f, 0.5f}, {18.f, 0.f}, {48.f, 48.f}));
  // The mirrored label is given the controller's text object, so coinsGeneralText and
  // huevosGeneralText must be set before buildHeader runs.
  mirrorLabel(e, w, "Monedas", army->coinsGeneralText, UiRect::at({0.f, 0.5f}, {74.f, 0.f}, {150.f, 50.f}), amount);
  kit::picture(e, w, "IconoHuevos", "ui/icon_egg", UiRect::at({0.f, 0.5f}, {236.f, 0.f}, {44.f, 48.f}));
  mirrorLabel(e, w, "Huevos", army->huevosGeneralText, UiRect::at({0.f, 0.5f}, {288.f, 0.f}, {120.f, 50.f}), amount);
  // Takes up the 112 to 24 units nearest the right edge; the balance panel stops at 130, leaving
  // 18 between them.
  kit::roundButton(e, shop, "BotonCerrar", "ui/icon_close", UiRect::at({1.f, 0.f}, {-24.f, 14.f}, {88.f, 88.f}),
                   palette::kCoral, [army] { army->cierraShop(); });
}

void buildCard(Shop& k, eng::GameObject& shop) {
  eng::Engine& e = k.e;
  CtrlArmy& army = k.army;
  eng::Image& card = kit::panel(e, shop, "Tarjeta", UiRect::at({0.5f, 0.f}, {0.f, 212.f}, kCardSize), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  // The four groups fill the same card, so only this one starts active. They must exist before the
  // builders below, which receive them as parents.
  army.grupoMejoras = &kit::group(e, c, "GrupoMejoras", UiRect::fill());
  army.grupoCascos = &hidden(kit::group(e, c, "GrupoCascos", UiRect::fill()));
  army.grupoCannons = &hidden(kit::group(e, c, "GrupoCannons", UiRect::fill()));
  army.grupoVehiculos = &hidden(kit::group(e, c, "GrupoVehiculos", UiRect::fill()));
  // Same order as the tab numbers passed to page, so grupos[n] is the parent of the panels in
  // paginas[n].
  k.pages.grupos = {army.grupoMejoras, army.grupoCascos, army.grupoCannons, army.grupoVehiculos};
  buildTracks(k, *army.grupoMejoras, *army.grupoVehiculos);
  buildHelmets(k, *army.grupoCascos);
  buildCannons(k, *army.grupoCannons);
  // Each tab opens on its first panel.
  for (auto& tabPages : k.pages.paginas) {
    // Runs after all the panels are made and starts at 1, leaving the first active. An empty tab
    // simply has nothing to hide.
    for (std::size_t i = 1; i < tabPages.size(); ++i) {
      tabPages[i]->setActive(false);
    }
  }

  // A pointer to the component rather than to `k`, because the arrows are pressed long after `k`
  // is gone.
  ShopPages* pages = &k.pages;
  kit::roundButton(e, shop, "BotonAnterior", "ui/icon_prev", UiRect::at({0.5f, 0.f}, {-540.f, 427.f}, {96.f, 96.f}),
                   palette::kSky, [pages] { pages->anterior(); });
  kit::roundButton(e, shop, "BotonSiguiente", "ui/icon_next", UiRect::at({0.5f, 0.f}, {540.f, 427.f}, {96.f, 96.f}),
                   palette::kSky, [pages] { pages->siguiente(); });
  k.pages.contador = &kit::label(e, shop, "Contador", "", UiRect::at({0.5f, 0.f}, {0.f, 660.f}, {300.f, 50.f}),
                                 kit::Style{.size = 34, .color = palette::kCream, .bold = true, .shadow = true});
}

} // namespace

// Hangs the shop under `endFly`; `end` is only handed to the controller as the panel of the
// results. The chicken, the cannons and the fields of s.ctrl read below must be filled in before
// this call, since they are copied or drawn from here and not looked up again.
void buildShop(GameSceneParts& s, eng::GameObject& endFly, eng::GameObject& end) {
  eng::Engine& e = s.engine;
  eng::Image& veil = kit::veil(e, endFly, "PanelShop", {61, 44, 62, 242});
  eng::GameObject& shop = veil.gameObject();
  // Built hidden: the controller opens its tab when the panel is first shown, not before.
  shop.setActive(false);
  const GameSounds& sounds = GameSounds::of(e);
  shop.addComponent<eng::AudioSource>(sounds.audioMenuButton, 0.7f);
  auto& army = shop.addComponent<CtrlArmy>();
  auto& pages = shop.addComponent<ShopPages>();
  // The pages need the controller as well as their own lists, which page and buildCard fill in
  // further down.
  pages.shop = &army;
  // These assignments come before the build steps because buildHeader already reads the two
  // balance texts from the controller.
  army.panelMain = s.ctrl.panelMain;
  army.panelEnd = &end;
  army.maderaDown = s.ctrl.maderaDown;
  army.pollitoBailon = s.ctrl.pollitoBailon;
  army.coinsGeneralText = s.ctrl.coinsActualText;
  army.huevosGeneralText = s.ctrl.huevosActualText;
  army.buttonWrong = sounds.buttonWrong;
  army.upgradeSound = sounds.upgradeSound;

  Shop k{s, army, pages, e};
  // The header, tabs and card are siblings under the veil, so this order is also the order in
  // which they are drawn.
  buildHeader(k, shop);
  buildTabs(k, shop);
  buildCard(k, shop);
  // Gives the finished but still hidden panel to the game's controller, which can then show it.
  s.ctrl.panelShop = &shop;
}

} // namespace game
