// The chicken's vehicles in "GameScene": the ice-cream van and the plane drawn around the
// chicken, the points they throw it from, the scoop the van leaves on its head, the fuel bar
// and the held controls of each, with the engines' looping hums.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/chicken/VehicleControls.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using eng::UiRect;
using eng::Vec2;
using scene::Piece;

// The vehicles' pictures have the chicken drawn in (assets/sprites/INDEX.md): while one shows,
// the chicken's own body, wings, stains and helmet are not drawn. The van stands on its wheels
// where the chicken's ball touches the ground (its radius under its middle); the plane is
// centred a little below the chicken, whose drawn self sits in its cockpit.
constexpr float kBodyRadius = 0.47f; // GameScene_chicken.cpp
constexpr Piece kVan{"world/beach/ice_cream_van", {3.15f, 2.76f}, {0.f, 2.76f * 0.5f - kBodyRadius}};
constexpr Piece kPlane{"world/desert/plane", {3.05f, 1.62f}, {-0.12f, -0.2f}};
constexpr Piece kIceCreamBall{"chicken/ice_cream_ball", {0.61f, 0.53f}, {0.15f, 0.45f}};
// Where the shut-down throws the chicken from: the seat of its drawn self, in the van's cab
// (71% from the left, 54% from the top of the picture) and in the plane's cockpit (54%, 20%).
constexpr Vec2 kVanFire{kVan.offset.x + 3.15f * 0.21f, kVan.offset.y - 2.76f * 0.04f};
constexpr Vec2 kPlaneFire{kPlane.offset.x + 3.05f * 0.04f, kPlane.offset.y + 1.62f * 0.3f};
// The parts of the chicken the vehicles' pictures draw for it.
constexpr std::array<std::string_view, 6> kDrawnIn{"Cuerpo", "BarroCuerpo", "BarroCara", "Alas", "BarroAlas", "Casco"};
// The hums sit under the effects: the contacts' sounds must still be heard over them.
constexpr float kHumVolume = 0.5f;

// Leaves the chicken's own parts undrawn while a vehicle shows. It only sets whether they are
// drawn: which of them are on (a helmet, the stains) stays the chicken's business.
class GallinaEnVehiculo : public eng::Behaviour {
public:
  std::vector<eng::SpriteRenderer*> partes;
  std::array<const eng::GameObject*, 2> vehiculos{};

  void onLateFrame(float /*dt*/) override {
    const bool dentro = std::any_of(vehiculos.begin(), vehiculos.end(),
                                    [](const eng::GameObject* v) { return v != nullptr && v->activeSelf(); });
    for (eng::SpriteRenderer* p : partes) {
      p->visible = !dentro;
    }
  }
};

// What a vehicle drives into. The animals' backs are solid only from above, so a vehicle on
// the ground would pass under them unmet; its body is a trigger that meets every solid thing
// it overlaps and hands it to the chicken's trigger rows, which switch the animal's back off
// (or smash it) and count it, as the rows for a vehicle say. The triggers the chicken meets
// itself (coins, items) are not handed over twice.
class VehiculoArrolla : public eng::Behaviour {
public:
  CtrlChicken* chicken = nullptr;

  void onTriggerBegin(eng::Collider2D& other) override {
    if (chicken != nullptr && !other.isTrigger()) {
      chicken->onTriggerBegin(other);
    }
  }
};

// The van's body over its wheels and the plane's fuselage, in the picture's own space.
constexpr Vec2 kVanBody{3.f, 1.9f};
constexpr Vec2 kVanBodyAt{0.f, -0.4f};
constexpr Vec2 kPlaneBody{2.8f, 0.8f};
constexpr Vec2 kPlaneBodyAt{0.f, -0.05f};

void addBody(eng::GameObject& vehicle, CtrlChicken& chicken, Vec2 size, Vec2 at) {
  auto& box = vehicle.addComponent<eng::BoxCollider2D>(size);
  box.setOffset(at);
  box.setTrigger(true);
  vehicle.addComponent<VehiculoArrolla>().chicken = &chicken;
}

void hideWhileDriving(GameSceneParts& s, eng::GameObject& graphics) {
  CtrlChicken& c = *s.chicken;
  auto& hide = c.chicken->addComponent<GallinaEnVehiculo>();
  hide.vehiculos = {c.iceCreamVan, c.plane};
  auto drawnIn = [](const eng::GameObject& o) {
    return std::any_of(kDrawnIn.begin(), kDrawnIn.end(), [&](std::string_view n) { return o.name().starts_with(n); });
  };
  // The wings carry their stain as a child.
  std::vector<eng::GameObject*> open{&graphics};
  while (!open.empty()) {
    eng::GameObject* o = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < o->childCount(); ++i) {
      eng::GameObject* part = o->child(i);
      if (!drawnIn(*part)) {
        continue;
      }
      if (auto* picture = part->getComponent<eng::SpriteRenderer>()) {
        hide.partes.push_back(picture);
      }
      open.push_back(part);
    }
  }
}

// The engine's hum: enabled by the ride's start (unless the effects are muted), so it is off
// at first and loops while the vehicle shows.
void addHum(eng::GameObject& vehicle, const eng::ClipRef& clip) {
  auto& hum = vehicle.addComponent<eng::AudioSource>(clip, kHumVolume, true);
  hum.setEnabled(false);
}

eng::GameObject& vehicle(GameSceneParts& s, eng::GameObject& graphics, const char* name, const Piece& p,
                         const eng::ClipRef& hum) {
  eng::GameObject& o = scene::piece(s.engine, &graphics, name, p, {}, scene::kLayerChicken, 6).gameObject();
  addHum(o, hum);
  o.setActive(false);
  return o;
}

eng::GameObject& firePosition(GameSceneParts& s, const char* name, Vec2 at) {
  eng::GameObject& o = s.engine.createObject(name, s.chicken->chicken);
  o.transform().setLocalPosition(at);
  return o;
}

void buildVehicleBodies(GameSceneParts& s) {
  CtrlChicken& c = *s.chicken;
  eng::GameObject* graphics = c.chicken->findChild("Grafico");
  const GameSounds& sounds = GameSounds::of(s.engine);
  c.iceCreamVan = &vehicle(s, *graphics, "IceCreamVan", kVan, sounds.vanEngineLoop);
  c.plane = &vehicle(s, *graphics, "Plane", kPlane, sounds.planeEngineLoop);
  c.iceCreamFirePosition = &firePosition(s, "IceCreamFirePosition", kVanFire);
  c.planeFirePosition = &firePosition(s, "PlaneFirePosition", kPlaneFire);
  c.iceCreamBall =
      &scene::piece(s.engine, graphics, "IceCreamBall", kIceCreamBall, {}, scene::kLayerChicken, 6).gameObject();
  c.iceCreamBall->setActive(false);
  hideWhileDriving(s, *graphics);
  addBody(*c.iceCreamVan, c, kVanBody, kVanBodyAt);
  addBody(*c.plane, c, kPlaneBody, kPlaneBodyAt);
}

void buildVehicleControls(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  CtrlChicken& c = *s.chicken;
  // Under the energy bar: the fuel left in the ride, filled by its start.
  eng::Slider& gas =
      kit::bar(e, *s.hud, "GasBar", UiRect::at({0.f, 0.f}, {96.f, 148.f}, {300.f, 40.f}), "ui/bar_fill_fuel", 0.f, 1.f);
  gas.setValue(0.f);
  gas.gameObject().setActive(false);
  c.gasBar = &gas;

  // Bottom right, where the flap and turbo buttons are while flying: a ride hides those.
  eng::GameObject& van = kit::group(e, *s.hud, "IceCreamButton", UiRect::fill(0.f));
  eng::Button& accelerator =
      kit::roundButton(e, van, "Acelerador", "ui/icon_next", UiRect::at({1.f, 1.f}, {-28.f, -28.f}, {150.f, 150.f}),
                       palette::kButter, [] {});
  // The jump under the left thumb, above the balance bar that the first game of a run shows.
  eng::Button& jump = kit::roundButton(e, van, "Salto", "ui/icon_flap",
                                       UiRect::at({0.f, 1.f}, {28.f, -112.f}, {150.f, 150.f}), palette::kCream, [] {});
  van.setActive(false);
  c.iceCreamButton = &van;

  eng::GameObject& plane = kit::group(e, *s.hud, "PlaneButton", UiRect::fill(0.f));
  eng::Button& climb =
      kit::roundButton(e, plane, "Subir", "ui/icon_flap", UiRect::at({1.f, 1.f}, {-28.f, -28.f}, {150.f, 150.f}),
                       palette::kButter, [] {});
  plane.setActive(false);
  c.planeButton = &plane;

  // The controls stay active on an object of their own: they watch the hidden groups.
  auto& controls = e.createObject("VehicleControls").addComponent<VehicleControls>();
  controls.chicken = &c;
  controls.accelerator = &accelerator;
  controls.jump = &jump;
  controls.climb = &climb;
}

} // namespace

void buildVehicles(GameSceneParts& s) {
  buildVehicleBodies(s);
  buildVehicleControls(s);
}

} // namespace game
