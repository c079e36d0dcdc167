// The world of "GameScene": the camera and the distance markers here, and the world itself (the
// ground, the blocks the chicken streams through, the hills and the clouds) from the world file
// assets/world/world.json.
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/WorldLoader.h"

namespace game {

namespace {

using scene::sprite;

// Gravity. One unit is one metre and the launch speeds (1.4 to 14 m/s for the first cannon, at
// a gravity scale of 0.6) come from a game played under the Earth's pull, so the world keeps
// it. A perfect shot of the first cannon then comes to rest about 27 m out, under three seconds
// after the shot: short enough that the flaps matter. Each flap (5 m/s up, with the chicken's
// mass of 1) buys most of a second in the air, and the three of a full energy bar, each given
// at the top of a climb, carry the same shot to about 80 m in six seconds. A lighter world
// floated the chicken so long that the flaps stopped mattering; a heavier one dropped it
// before a new player had found the flap button.
constexpr eng::Vec2 kGravity{0.f, -9.81f};

// The camera. At an orthographic size of 5.625 it shows 20 m across, the zoom the art is drawn
// for. It follows the chicken from before the launch, looking ahead: the chicken sits in the
// left third of the view, where the player sees what comes, and the ground stays in the lower
// fifth until the chicken climbs (and, by the camera rig, once it is down). The follow eases in
// at a rate of 10 per second: the launch's jolt is smoothed away, and a falling chicken lags
// less than a metre, so it never sinks behind the controls at the bottom.
constexpr float kCameraSize = 5.625f;
constexpr float kCameraSmoothing = 10.f;
// The camera's height when the chicken waits in the cannon (its follow offset is set with the
// chicken); the background layers are placed for it.
constexpr float kRestCameraY = 3.75f;

void buildCamera(GameSceneParts& s) {
  eng::GameObject& o = s.engine.createObject("Main Camera");
  o.transform().setPosition({0.f, kRestCameraY});
  auto& cam = o.addComponent<eng::Camera>();
  cam.orthographicSize = kCameraSize;
  cam.background = palette::kSky;
  cam.followSmoothing = kCameraSmoothing;
  s.camera = &cam;
  s.ctrl.myVirtualCam = &cam;
  // The sun keeps its place in the sky: it travels with the camera. It stands right of the
  // middle, where the menu's title ends and its row of social buttons begins, clear of both.
  sprite(s.engine, &o, "Sol", "world/common/sun", {2.35f, 3.9f}, {2.08f, 2.08f}, scene::kLayerSun);
}

void buildMarkers(GameSceneParts& s) {
  // The flight is measured from the post's foot: its x is 0, so a distance is the chicken's x.
  s.ctrl.medidorInicio =
      &sprite(s.engine, nullptr, "MedidorInicio", "ui/start_marker", {0.f, 1.26f}, {1.31f, 2.57f}, scene::kLayerMarkers)
           .gameObject();
  // The record flag is moved to the best flight at start; its pole's foot is the object's x.
  // Until there is a best flight it stands where nobody flies.
  eng::GameObject& record = s.engine.createObject("MarcaRecord");
  record.transform().setPosition({-500.f, 0.f});
  sprite(s.engine, &record, "Bandera", "ui/record_marker", {0.43f, 1.29f}, {1.42f, 2.65f}, scene::kLayerMarkers);
  s.ctrl.marcaRecord = &record;
}

// The world file: a broken one is not guessed at. The game says what is wrong and stops.
void loadTheWorld(GameSceneParts& s) {
  // The game flies through the world: a hidden block is made when the flight shows it.
  const WorldLoadResult world =
      loadWorld(s.engine, s.ctrl, s.engine.platform().assetPath("world/world.json"), WorldBuild::HiddenWhenShown);
  if (!world.ok()) {
    std::cerr << "vortelan: the world file is broken: " << world.error << '\n';
    eng::log::warning(world.error);
    s.engine.quit();
    return;
  }
  s.ctrl.finDelMundo = world.farthestX;
  s.finalArea = world.finalArea;
}

} // namespace

void buildWorld(GameSceneParts& s) {
  s.engine.service<eng::PhysicsWorld>().setGravity(kGravity);
  buildCamera(s);
  loadTheWorld(s);
  buildMarkers(s);
}

} // namespace game
