// The chicken's vehicles in "GameScene": the ice-cream van and the plane drawn around the
// chicken, the points they throw it from, the scoop the van leaves on its head, the fuel bar
// and the held controls of each, with the engines' looping hums.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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

// The vehicles are drawn with their shop pictures until they get art of their own; the chicken
// sits in the cab, so the picture is centred a little below it.
constexpr Piece kVan{"ui/icon_tab_vehicles", {2.2f, 2.2f}, {0.1f, -0.25f}};
constexpr Piece kPlane{"ui/icon_upgrade_plane_speed", {2.4f, 2.4f}, {0.f, -0.1f}};
constexpr Piece kIceCreamBall{"chicken/ice_cream_ball", {0.61f, 0.53f}, {0.15f, 0.45f}};
// Where the shut-down throws the chicken from: over the van's bonnet, ahead of the plane's nose.
constexpr Vec2 kVanFire{0.9f, 0.6f};
constexpr Vec2 kPlaneFire{1.3f, 0.3f};
// The hums sit under the effects: the contacts' sounds must still be heard over them.
constexpr float kHumVolume = 0.5f;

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
  eng::Button& accelerator = kit::roundButton(e, van, "Acelerador", "ui/icon_next",
                                              UiRect::at({1.f, 1.f}, {-28.f, -28.f}, {150.f, 150.f}), palette::kButter,
                                              [] {});
  eng::Button& jump = kit::roundButton(e, van, "Salto", "ui/icon_flap",
                                       UiRect::at({0.f, 1.f}, {28.f, -28.f}, {150.f, 150.f}), palette::kCream, [] {});
  van.setActive(false);
  c.iceCreamButton = &van;

  eng::GameObject& plane = kit::group(e, *s.hud, "PlaneButton", UiRect::fill(0.f));
  eng::Button& climb = kit::roundButton(e, plane, "Subir", "ui/icon_flap",
                                        UiRect::at({1.f, 1.f}, {-28.f, -28.f}, {150.f, 150.f}), palette::kButter, [] {});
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
