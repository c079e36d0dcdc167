/*
 * Picks a promotion, draws it as a card on its own canvas and times it until it finishes, is
 * closed or is lost with its scene. show() stores the placement and builds the view, frame()
 * advances the clock, and end() or sceneUnloading() reports the outcome to the advertising
 * service. The view_ pointer doubles as the state: non-null means an advert is up, and frame()
 * touches the label and the button only then.
 */
#include "game/services/HouseAdverts.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/persistence/EstadoJuego.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using eng::UiRect;
constexpr int kAdvertCanvasOrder = 100; // above every panel of the game

// The member pointer says which ownership flag to read, so a single loop can test each helmet
// against whatever game state it is given.
struct Helmet {
  bool EstadoJuego::*owned;
  HouseAdverts::Promotion promotion;
};

// The helmets of the shop, in its order.
const std::array<Helmet, 7> kHelmets{{
    {&EstadoJuego::gotCasco1,
     {"chicken/helmet_soldier", "Casco de soldado", "Soldier helmet", "¡El barro no te para: empuja el doble!",
      "Mud can't stop you: it pushes twice as hard!"}},
    {&EstadoJuego::gotCasco2,
     {"chicken/helmet_rugby", "Casco de rugby", "Rugby helmet", "¡Bota más que nunca en cada golpe!",
      "Bounce higher than ever off every hit!"}},
    {&EstadoJuego::gotCasco3,
     {"chicken/helmet_viking", "Casco vikingo", "Viking helmet", "¡Los cañones barril te lanzan más fuerte!",
      "Barrel cannons fire you harder!"}},
    {&EstadoJuego::gotCasco4,
     {"chicken/helmet_aviator", "Casco de aviador", "Aviator helmet", "¡Planea más lejos con menos gravedad!",
      "Glide further with less gravity!"}},
    {&EstadoJuego::gotCasco5,
     {"chicken/helmet_knight", "Casco de caballero", "Knight helmet", "¡Las bombas te lanzan hacia delante!",
      "Bombs kick you forwards!"}},
    {&EstadoJuego::gotCasco6,
     {"chicken/helmet_moto", "Casco de especialista", "Stunt helmet", "¡Sal de los vehículos a toda velocidad!",
      "Leave the vehicles at full speed!"}},
    {&EstadoJuego::gotCasco7,
     {"chicken/helmet_astronaut", "Casco de astronauta", "Astronaut helmet", "¡Turbo en pleno vuelo!",
      "A turbo in mid-flight!"}},
}};

// Takes its own turn in the rotation and also stands in when there is no stretch or helmet left to
// promote.
constexpr HouseAdverts::Promotion kReactor{
    "world/lab/reactor", "¡Derriba el reactor!", "Bring down the reactor!",
    "Al final del mundo te espera el reactor. ¡Dispárale tus huevos de oro!",
    "The reactor waits at the end of the world. Shoot it with your golden eggs!"};

} // namespace

// Must stay sorted by ascending start, because promotionFor() stops at the first start above the
// best flight. The distances are also written out in the texts of both languages, so a changed
// start needs its texts changed too.
const std::array<HouseAdverts::Stretch, 8> HouseAdverts::kStretches{{
    {"beach",
     1000.f,
     {"world/beach/palm", "¡La playa te espera!", "The beach is waiting!",
      "Vuela más de 1000 m y conduce la furgoneta de los helados.", "Fly past 1000 m and drive the ice-cream van."}},
    {"snow",
     1800.f,
     {"world/snow/snowman", "¡Llega a la nieve!", "Reach the snow!", "Más allá de 1800 m: alces, muñecos y hielo.",
      "Beyond 1800 m: moose, snowmen and ice."}},
    {"desert",
     2700.f,
     {"world/desert/pyramid", "¡Cruza el desierto!", "Cross the desert!",
      "A 2700 m te esperan las pirámides y la avioneta.", "At 2700 m the pyramids and the plane are waiting."}},
    {"haunted",
     3700.f,
     {"world/haunted/ghost", "¡La tierra embrujada!", "The haunted land!", "Fantasmas y zombis a partir de 3700 m.",
      "Ghosts and zombies from 3700 m on."}},
    {"savanna",
     4900.f,
     {"world/savanna/elephant", "¡Salta en la sabana!", "Bounce across the savanna!", "Elefantes y leones a 4900 m.",
      "Elephants and lions at 4900 m."}},
    {"pixel",
     6200.f,
     {"world/pixel/pixel_box", "¡El mundo píxel!", "The pixel world!", "A 6200 m todo es de cuadraditos.",
      "At 6200 m everything is made of little squares."}},
    {"monster",
     7700.f,
     {"world/monster/monster", "¡La tierra de los monstruos!", "Monster land!", "Dulces gigantes y monstruos a 7700 m.",
      "Giant sweets and monsters at 7700 m."}},
    {"lab",
     9500.f,
     {"world/lab/alien1", "¡El laboratorio secreto!", "The secret lab!", "A 9500 m, los alienígenas y su reactor.",
      "At 9500 m, the aliens and their reactor."}},
}};

HouseAdverts::HouseAdverts(eng::Engine& engine, Timing timing) : engine_(engine), timing_(timing) {}

bool HouseAdverts::isReady(std::string_view placement) const {
  // One advert at a time: while a card is up, even the rewarded placements are refused.
  if (showing()) {
    return false;
  }
  if (!placement.empty()) {
    return true; // the rewarded placements
  }
  // A negative time means no interstitial has been shown, so the first is ready at once. With the
  // default gap, one shown at 100 s makes the next ready from 280 s.
  return lastInterstitial_ < 0.0 || engine_.time().unscaledTime - lastInterstitial_ >= timing_.interstitialGapSeconds;
}

HouseAdverts::Promotion HouseAdverts::promotionFor(const EstadoJuego* estado, std::int64_t n) {
  // Counting from 0, the turns go stretch, helmet, reactor. Without a game state nothing counts as
  // reached or owned, so the first entry of the table is returned.
  switch (n % 3) {
  case 0:
    for (const Stretch& s : kStretches) {
      // A best flight of 2000 passes over the starts at 1000 and 1800 and returns the desert at
      // 2700. A best equal to a start counts as reached.
      if (estado == nullptr || estado->mejorVuelo < s.from) {
        return s.promotion;
      }
    }
    break;
  case 1:
    for (const Helmet& h : kHelmets) {
      if (estado == nullptr || !(estado->*h.owned)) {
        return h.promotion;
      }
    }
    break;
  default:
    break;
  }
  return kReactor;
}

void HouseAdverts::show(std::string_view placement, Advertising& service) {
  // Only an interstitial, which has an empty placement, restarts the gap, so rewarded adverts do
  // not delay the next one. The gap runs from the start of the advert, not its end.
  if (placement.empty()) {
    lastInterstitial_ = engine_.time().unscaledTime;
  }
  placement_ = std::string(placement);
  // Reset before the view is built, because buildView() ends with a call to frame() that reads it.
  elapsed_ = 0.f;
  // Both kinds of advert advance the same counter, so they share one rotation.
  buildView(promotionFor(EstadoJuego::estadoJuego, adverts_++), service);
  service.advertStarted(placement_);
}

// Everything is created under one root, the object that end() destroys. The label and button
// pointers kept here are what frame() updates later.
void HouseAdverts::buildView(const Promotion& p, Advertising& service) {
  eng::Engine& e = engine_;
  eng::GameObject& root = e.createObject("AnuncioCasa");
  root.addComponent<eng::Canvas>().sortingOrder = kAdvertCanvasOrder;
  eng::Image& veil = kit::veil(e, root, "Velo", eng::Color{24, 18, 30, 240});
  eng::GameObject& v = veil.gameObject();

  eng::Image& card = kit::panel(e, v, "Tarjeta", UiRect::at({0.5f, 0.5f}, {}, {820.f, 560.f}), "ui/panel_paper");
  eng::GameObject& c = card.gameObject();
  eng::Image& tag = kit::panel(e, c, "Etiqueta", UiRect::at({0.f, 0.f}, {30.f, 26.f}, {150.f, 44.f}), "ui/button");
  tag.color = palette::kPlum;
  tag.sliceBorder = 20.f;
  tag.raycastTarget = false;
  kit::labelPair(e, tag.gameObject(), "Texto", "ANUNCIO", "ADVERT", UiRect::fill(),
                 kit::Style{.size = 22, .color = palette::kCream, .bold = true});
  kit::labelPair(e, c, "Titulo", p.titleEs, p.titleEn, UiRect::at({0.5f, 0.f}, {0.f, 84.f}, {740.f, 70.f}),
                 kit::Style{.size = 50, .color = palette::kCoral, .bold = true});
  kit::picture(e, c, "Imagen", p.picture, UiRect::at({0.5f, 0.f}, {0.f, 170.f}, {240.f, 220.f}));
  kit::labelPair(e, c, "Linea", p.textEs, p.textEn, UiRect::at({0.5f, 0.f}, {0.f, 410.f}, {740.f, 60.f}),
                 kit::Style{.size = 30});
  kit::labelPair(e, c, "Marca", "Vortelan: ¡juega y descúbrelo!", "Vortelan: play and find out!",
                 UiRect::at({0.5f, 1.f}, {0.f, -40.f}, {740.f, 40.f}),
                 kit::Style{.size = 24, .color = palette::kPlum, .bold = true});

  // The countdown, and the way out that replaces it after a moment.
  eng::Image& badge =
      kit::panel(e, c, "Cuenta", UiRect::at({1.f, 0.f}, {-30.f, 26.f}, {64.f, 64.f}), "ui/button_round");
  badge.color = palette::kButter;
  badge.sliceBorder = 0.f;
  badge.preserveAspect = true;
  badge.raycastTarget = false;
  countdown_ = &kit::label(e, badge.gameObject(), "Segundos", "", UiRect::fill(), kit::Style{.size = 30, .bold = true});
  // The callback runs long after this method returns and holds both pointers, so this object and
  // the service must outlive the button.
  Advertising* s = &service;
  eng::Button& closer =
      kit::roundButton(e, c, "CerrarAnuncio", "ui/icon_close", UiRect::at({1.f, 0.f}, {-110.f, 22.f}, {72.f, 72.f}),
                       palette::kCream, [this, s] { this->close(*s); });
  closeButton_ = &closer.gameObject();
  // Hidden until frame() finds that closableAfterSeconds have passed.
  closeButton_->setActive(false);
  // Must be set before the call below, since frame() returns at once while it is null. The step of
  // zero fills in the first countdown number without using up any of the advert's time.
  view_ = &root;
  frame(0.f, service);
}

void HouseAdverts::frame(float unscaledDt, Advertising& service) {
  if (view_ == nullptr) {
    return;
  }
  elapsed_ += unscaledDt;
  if (elapsed_ >= timing_.lengthSeconds) {
    // end() clears the label and button pointers, so the return must follow before they are used
    // below.
    end(ShowResult::Finished, service);
    return;
  }
  // Rounding up keeps the number at 1 or more while the card is up: of 5 s, 0.5 s elapsed shows 5
  // and 4.2 s elapsed shows 1.
  countdown_->text = std::to_string(static_cast<int>(std::ceil(timing_.lengthSeconds - elapsed_)));
  // Only the button changes here; the countdown stays up beside it.
  closeButton_->setActive(elapsed_ >= timing_.closableAfterSeconds);
}

void HouseAdverts::close(Advertising& service) {
  // close() is public, so it checks the time itself instead of relying on the button being hidden.
  // A call with no advert up does nothing.
  if (view_ != nullptr && elapsed_ >= timing_.closableAfterSeconds) {
    end(ShowResult::Skipped, service);
  }
}

void HouseAdverts::sceneUnloading(Advertising& service) {
  // The advert is drawn in the scene: a load that takes it away cuts it short.
  if (view_ != nullptr) {
    // Nothing is destroyed here, as the load removes the objects. Clearing the pointer before the
    // two reports means showing() is already false while the service handles them.
    view_ = nullptr;
    service.advertError("The house advert was cut short by a scene load");
    service.advertFinished(placement_, ShowResult::Failed);
  }
}

void HouseAdverts::end(ShowResult result, Advertising& service) {
  // Needs a view, since the pointer is dereferenced; both callers check for one first. The
  // pointers are cleared before the report, so the service finds no advert showing when it is told
  // the result.
  engine_.destroy(*view_);
  view_ = nullptr;
  closeButton_ = nullptr;
  countdown_ = nullptr;
  service.advertFinished(placement_, result);
}

} // namespace game
