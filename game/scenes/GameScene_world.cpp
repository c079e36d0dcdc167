// The world of "GameScene" as far as the first flights reach: the camera, the sky, the ground,
// the hills and clouds behind, and the start and record markers.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/ScrollingLayer.h"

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

// The ground grips the sliding chicken with the friction of its upgrade (2.2 at level 1, mixed
// as the root of the product): a first landing slides a few metres and stops within a second
// or two, so the flight ends soon after the chicken is down, while a friction upgrade (down to
// 0.6) lets it slide on noticeably farther. It keeps no bounce of its own; the chicken's
// materials decide how it bounces.
constexpr float kGroundFriction = 0.6f;
// Long enough for any flight this world can give (capped at 17 m/s in the air).
constexpr float kGroundFrom = -200.f;
constexpr float kGroundTo = 20000.f;
constexpr float kGroundDepth = 10.f;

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

// The widest view the flight's zoom reaches (2.5 over the start size at the final sequence),
// in metres, with a little to spare.
constexpr float kWidestView = 2.f * (kCameraSize + 2.6f) * 16.f / 9.f;

std::uint32_t hashOf(std::int64_t place, std::uint32_t salt) {
  auto h = static_cast<std::uint32_t>(place) * 2654435761u ^ salt;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

// A value in [0, 1) drawn from a place of a row: the same place looks the same every time.
float placeValue(std::int64_t place, std::uint32_t salt) {
  return static_cast<float>(hashOf(place, salt) % 1000u) / 1000.f;
}

ScrollingLayer& layer(GameSceneParts& s, const char* name, float parallax, float spacing, float baseY) {
  eng::GameObject& o = s.engine.createObject(name);
  auto& l = o.addComponent<ScrollingLayer>();
  l.camera = s.camera;
  l.parallax = parallax;
  l.spacing = spacing;
  l.baseY = baseY;
  return l;
}

int tilesFor(float spacing) {
  return static_cast<int>(kWidestView / spacing) + 3;
}

void buildCamera(GameSceneParts& s) {
  eng::GameObject& o = s.engine.createObject("Main Camera");
  o.transform().setPosition({0.f, kRestCameraY});
  auto& cam = o.addComponent<eng::Camera>();
  cam.orthographicSize = kCameraSize;
  cam.background = palette::kSky;
  cam.followSmoothing = kCameraSmoothing;
  s.camera = &cam;
  s.ctrl.myVirtualCam = &cam;
  // The sun keeps its place in the sky: it travels with the camera.
  sprite(s.engine, &o, "Sol", "world/common/sun", {6.2f, 3.9f}, {2.08f, 2.08f}, scene::kLayerSun);
}

void buildClouds(GameSceneParts& s) {
  // Clouds are far: they drift past slowly and keep most of the camera's height.
  constexpr float kParallax = 0.8f;
  constexpr float kSpacing = 7.f;
  ScrollingLayer& clouds = layer(s, "Nubes", kParallax, kSpacing, 7.f - kRestCameraY * kParallax);
  static constexpr std::array<const char*, 3> kSprites{"world/common/cloud1", "world/common/cloud2",
                                                       "world/common/cloud3"};
  static constexpr std::array<eng::Vec2, 3> kSizes{eng::Vec2{2.83f, 1.14f}, {1.96f, 0.84f}, {1.43f, 0.65f}};
  std::vector<eng::SpriteRenderer*> pictures;
  for (int i = 0; i < tilesFor(kSpacing); ++i) {
    eng::GameObject& tile = s.engine.createObject("Nube", &clouds.gameObject());
    pictures.push_back(&sprite(s.engine, &tile, "Imagen", kSprites[0], {}, kSizes[0], scene::kLayerClouds));
  }
  clouds.vary = [pictures](std::size_t tile, std::int64_t place) {
    eng::SpriteRenderer& r = *pictures[tile];
    const auto kind = static_cast<std::size_t>(hashOf(place, 7u) % 3u);
    r.sprite = kSprites[kind];
    r.size = kSizes[kind] * (0.8f + 0.5f * placeValue(place, 11u));
    r.transform().setLocalPosition({3.f * placeValue(place, 13u) - 1.5f, 3.f * placeValue(place, 17u) - 1.5f});
  };
}

// A strip of hills, tiled; at rest its bottom edge is on the horizon, and it rises with the
// camera by its parallax. Under it, the colour of its foot: a high camera must not see the sky
// through the bottom of the hills.
void buildHills(GameSceneParts& s, const char* name, const char* sprite_, eng::Color foot, float parallax,
                int sortingLayer) {
  constexpr eng::Vec2 kTile{16.f, 4.f};
  ScrollingLayer& hills = layer(s, name, parallax, kTile.x, kTile.y * 0.5f - kRestCameraY * parallax);
  for (int i = 0; i < tilesFor(kTile.x); ++i) {
    eng::GameObject& tile = s.engine.createObject("Tramo", &hills.gameObject());
    // A hair wider than a tile: no seam shows where two meet.
    sprite(s.engine, &tile, "Imagen", sprite_, {}, {kTile.x + 0.02f, kTile.y}, sortingLayer);
    sprite(s.engine, &tile, "Pie", "ui/white", {0.f, -kTile.y * 0.5f - 5.95f}, {kTile.x + 0.02f, 12.f}, sortingLayer)
        .color = foot;
  }
}

void buildGround(GameSceneParts& s) {
  constexpr eng::Vec2 kTile{8.f, 2.f};
  constexpr eng::Color kDeepSoil{138, 90, 58, 255}; // the colour under the ground's tile
  ScrollingLayer& ground = layer(s, "SueloVisible", 0.f, kTile.x, 0.f);
  for (int i = 0; i < tilesFor(kTile.x); ++i) {
    eng::GameObject& tile = s.engine.createObject("Tramo", &ground.gameObject());
    // The grass line is 2% from the tile's top: it sits on the ground line, y 0.
    sprite(s.engine, &tile, "Hierba", "world/farm/ground", {0.f, kTile.y * (0.02f - 0.5f)}, {kTile.x + 0.02f, kTile.y},
           scene::kLayerGround, 1);
    sprite(s.engine, &tile, "Tierra", "ui/white", {0.f, -kTile.y - 7.f}, {kTile.x + 0.02f, 14.2f}, scene::kLayerGround)
        .color = kDeepSoil;
  }

  eng::GameObject& body = s.engine.createObject("Suelo");
  body.setTag("Ground");
  body.transform().setPosition({(kGroundFrom + kGroundTo) * 0.5f, -kGroundDepth * 0.5f});
  auto& box = body.addComponent<eng::BoxCollider2D>(eng::Vec2{kGroundTo - kGroundFrom, kGroundDepth});
  box.setSharedMaterial(std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{.friction = kGroundFriction}));
}

// The farm the chicken leaves: a barn behind the operator, a tree and a fence past the start.
void buildFarm(GameSceneParts& s) {
  const auto onGround = [&](const char* name, const char* asset, float x, eng::Vec2 size, int order) {
    sprite(s.engine, nullptr, name, asset, {x, size.y * 0.5f - 0.05f}, size, scene::kLayerScenery, order);
  };
  onGround("Granero", "world/farm/barn", -10.4f, {4.35f, 3.4f}, 0);
  onGround("Arbol", "world/farm/tree", -6.9f, {2.52f, 2.93f}, 1);
  for (int i = 0; i < 3; ++i) {
    onGround("Valla", "world/farm/fence", 3.4f + 2.3f * static_cast<float>(i), {2.35f, 1.02f}, 2);
  }
  onGround("Arbol", "world/farm/tree", 12.5f, {2.52f, 2.93f}, 1);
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

} // namespace

void buildWorld(GameSceneParts& s) {
  s.engine.service<eng::PhysicsWorld>().setGravity(kGravity);
  buildCamera(s);
  buildClouds(s);
  buildHills(s, "ColinasLejanas", "world/farm/hills_far", {185, 222, 174, 255}, 0.6f, scene::kLayerFarHills);
  buildHills(s, "Colinas", "world/farm/hills_near", {151, 200, 100, 255}, 0.35f, scene::kLayerHills);
  buildFarm(s);
  buildGround(s);
  buildMarkers(s);
}

} // namespace game
