#include "game/scenes/WorldPrefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlCoin.h"
#include "game/flow/CtrlParallax.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/GameSceneParts.h"

namespace game::world {

namespace {

// In front of the ground, behind the markers and the chicken.
constexpr int kLayerObjects = scene::kLayerGround + 1;

enum class Shape { None, Box, Circle, Edge };

// One simple prefab: a sprite with its tag and collider, as the contact tables meet it.
struct Kind {
  std::string_view prefab{};
  std::string_view objectName{};
  std::string_view sprite{};
  eng::Vec2 size{}; // world units (assets/sprites/INDEX.md)
  std::string_view tag{};
  Shape shape = Shape::None;
  eng::Vec2 shapeSize{};   // a box's size, or a circle's radius in x
  eng::Vec2 shapeOffset{}; // from the object's centre
  bool trigger = true;
  bool stands = false; // placed by its foot, not its centre
  bool held = false;   // under a holder object: taking it destroys the holder
  bool squashes = false; // a hit animation the chicken's landing switches on
  int layer = kLayerObjects;
  int order = 0;
};

// The springy line over an animal's back, solid from both sides. Its ends are bevelled down by
// about 20 degrees: a chicken falling onto the very end then meets a slope that still throws it
// on, where the corner of a flat line would throw it back the way it came.
struct Back {
  std::string_view prefab;
  std::array<eng::Vec2, 4> points;
};

// One prefab to a line or two: the formatter would give every field a line of its own.
// clang-format off
constexpr std::array<Kind, 23> kKinds{{
    // Scenery of the farm: no collider, behind everything that acts.
    {.prefab = "barn", .objectName = "Granero", .sprite = "world/farm/barn", .size = {4.35f, 3.4f}, .stands = true,
     .layer = scene::kLayerScenery},
    {.prefab = "tree", .objectName = "Arbol", .sprite = "world/farm/tree", .size = {2.52f, 2.93f}, .stands = true,
     .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "fence", .objectName = "Valla", .sprite = "world/farm/fence", .size = {2.35f, 1.02f}, .stands = true,
     .layer = scene::kLayerScenery, .order = 2},
    // Springy animals and the mushroom: a solid edge along the back (collision contacts).
    {.prefab = "cow", .objectName = "Vaca", .sprite = "world/farm/cow", .size = {1.82f, 1.f}, .tag = "Vaca",
     .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true},
    {.prefab = "pig", .objectName = "Cerdo", .sprite = "world/farm/pig", .size = {1.37f, 0.83f}, .tag = "Cerdo",
     .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true},
    {.prefab = "sheep", .objectName = "Oveja", .sprite = "world/farm/sheep", .size = {1.52f, 0.9f}, .tag = "Oveja",
     .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "mushroom", .objectName = "Seta", .sprite = "world/farm/mushroom", .size = {1.21f, 0.93f},
     .tag = "Seta", .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true},
    // Breakables and ground patches (trigger contacts).
    {.prefab = "crate", .objectName = "Caja", .sprite = "world/farm/box", .size = {0.96f, 0.96f}, .tag = "Caja",
     .shape = Shape::Box, .shapeSize = {0.9f, 0.9f}, .stands = true},
    {.prefab = "mud", .objectName = "Barro", .sprite = "world/common/mud", .size = {2.47f, 0.56f}, .tag = "Barro",
     .shape = Shape::Box, .shapeSize = {2.3f, 0.5f}, .stands = true},
    {.prefab = "water", .objectName = "Agua", .sprite = "world/common/water", .size = {8.f, 1.5f}, .tag = "Agua",
     .shape = Shape::Box, .shapeSize = {8.f, 1.5f}, .stands = true},
    // Items in the air.
    {.prefab = "corn", .objectName = "Maiz", .sprite = "world/farm/corn", .size = {0.74f, 1.27f}, .tag = "Maiz",
     .shape = Shape::Box, .shapeSize = {0.6f, 1.1f}, .held = true},
    {.prefab = "rocket", .objectName = "Rocket", .sprite = "world/common/rocket_item", .size = {1.1f, 0.58f},
     .tag = "Rocket", .shape = Shape::Circle, .shapeSize = {0.4f, 0.f}},
    {.prefab = "magnet", .objectName = "Magnet", .sprite = "world/common/magnet_item", .size = {1.19f, 0.97f},
     .tag = "Magnet", .shape = Shape::Circle, .shapeSize = {0.48f, 0.f}},
    {.prefab = "balloon", .objectName = "Globo", .sprite = "world/common/balloon_red", .size = {0.94f, 1.66f},
     .tag = "Globo", .shape = Shape::Box, .shapeSize = {0.8f, 0.9f}, .shapeOffset = {0.f, 0.33f}, .held = true},
    {.prefab = "surpriseEgg", .objectName = "HuevoSorpresa", .sprite = "world/common/surprise_egg",
     .size = {0.85f, 1.04f}, .tag = "HuevoSorpresa", .shape = Shape::Circle, .shapeSize = {0.45f, 0.f}, .held = true},
    {.prefab = "bird", .objectName = "BouncyBird", .sprite = "world/common/bird", .size = {1.16f, 0.91f},
     .tag = "BouncyBird", .shape = Shape::Edge},
    {.prefab = "bomb", .objectName = "Bomba", .sprite = "world/common/bomb", .size = {1.06f, 1.26f}, .tag = "Bomba",
     .shape = Shape::Circle, .shapeSize = {0.48f, 0.f}, .shapeOffset = {0.f, -0.12f}, .trigger = false, .held = true},
    // Coins: a sprite and a circle on the object tagged "Moneda", which the chicken hides.
    {.prefab = "coin", .objectName = "Moneda", .sprite = "world/common/coin", .size = {0.62f, 0.62f}, .tag = "Moneda",
     .shape = Shape::Circle, .shapeSize = {0.31f, 0.f}, .order = 2},
    {.prefab = "coinSmall", .objectName = "Moneda", .sprite = "world/common/coin_small", .size = {0.42f, 0.42f},
     .tag = "Moneda", .shape = Shape::Circle, .shapeSize = {0.21f, 0.f}, .order = 2},
    // Clouds: a trigger each, for the wrap marker they drift into.
    {.prefab = "cloud1", .objectName = "Nube", .sprite = "world/common/cloud1", .size = {2.83f, 1.14f},
     .shape = Shape::Box, .shapeSize = {2.83f, 1.14f}, .layer = scene::kLayerClouds},
    {.prefab = "cloud2", .objectName = "Nube", .sprite = "world/common/cloud2", .size = {1.96f, 0.84f},
     .shape = Shape::Box, .shapeSize = {1.96f, 0.84f}, .layer = scene::kLayerClouds},
    {.prefab = "cloud3", .objectName = "Nube", .sprite = "world/common/cloud3", .size = {1.43f, 0.65f},
     .shape = Shape::Box, .shapeSize = {1.43f, 0.65f}, .layer = scene::kLayerClouds},
    // The ground is built by groundStrip; it is here so that its name is known.
    {.prefab = "ground", .objectName = "Suelo", .tag = "Ground"},
}};
// clang-format on

constexpr std::array<Back, 5> kBacks{{
    {"cow", {{{-0.98f, 0.15f}, {-0.58f, 0.3f}, {0.58f, 0.3f}, {0.98f, 0.15f}}}},
    {"pig", {{{-0.74f, 0.08f}, {-0.4f, 0.22f}, {0.4f, 0.22f}, {0.74f, 0.08f}}}},
    {"sheep", {{{-0.82f, 0.17f}, {-0.44f, 0.32f}, {0.44f, 0.32f}, {0.82f, 0.17f}}}},
    {"mushroom", {{{-0.66f, 0.16f}, {-0.3f, 0.3f}, {0.3f, 0.3f}, {0.66f, 0.16f}}}},
    {"bird", {{{-0.5f, 0.f}, {-0.3f, 0.15f}, {0.3f, 0.15f}, {0.5f, 0.f}}}},
}};

// A springy back keeps none of the chicken's speed along it: the bounce that follows adds a
// third to the speed the chicken brought, which a gripping back would have taken away.
const std::shared_ptr<eng::PhysicsMaterial2D>& springyBack() {
  static const auto material = std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{.friction = 0.f});
  return material;
}

// The depth of soil drawn under a ground tile, so that a camera low over a dip sees no sky.
constexpr float kSoilDepth = 14.f;
// A hair of overlap between neighbouring tiles: no seam shows where two meet.
constexpr float kSeam = 0.02f;
constexpr float kLayerOverlap = 0.1f;

const Kind* kindOf(std::string_view prefab) {
  const auto* it = std::find_if(kKinds.begin(), kKinds.end(), [&](const Kind& k) { return k.prefab == prefab; });
  return it == kKinds.end() ? nullptr : it;
}

eng::Vec2 rotated(eng::Vec2 v, float degrees) {
  const float r = degrees * eng::kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

eng::SpriteRenderer& addSprite(eng::GameObject& o, std::string_view sprite, eng::Vec2 size, int layer, int order) {
  auto& r = o.addComponent<eng::SpriteRenderer>(std::string(sprite), size);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

void addShape(eng::GameObject& o, const Kind& k) {
  eng::Collider2D* c = nullptr;
  switch (k.shape) {
  case Shape::None:
    return;
  case Shape::Box:
    c = &o.addComponent<eng::BoxCollider2D>(k.shapeSize);
    break;
  case Shape::Circle:
    c = &o.addComponent<eng::CircleCollider2D>(k.shapeSize.x);
    break;
  case Shape::Edge: {
    const auto* back = std::find_if(kBacks.begin(), kBacks.end(), [&](const Back& b) { return b.prefab == k.prefab; });
    c = &o.addComponent<eng::EdgeCollider2D>(std::vector<eng::Vec2>(back->points.begin(), back->points.end()));
    c->setSharedMaterial(springyBack());
    break;
  }
  }
  c->setOffset(k.shapeOffset);
  c->setTrigger(k.trigger);
}

// The hit: the animal is squashed flat under the landing and springs back. It is drawn on the
// picture's size, not the object's scale, so the springy back under it keeps its shape.
constexpr float kHitSeconds = 0.35f;

void addHitAnimation(eng::GameObject& o, const Kind& k, eng::SpriteRenderer& picture) {
  const std::string hit = std::string(k.tag) + "Hit";
  const std::string idle = std::string(k.tag) + "Idle";
  auto& anim = o.addComponent<eng::Animator>();
  anim.addState(hit, kHitSeconds);
  anim.addState(idle, 1.f, true);
  anim.addTransitionAtEnd(hit, idle);
  anim.setEnabled(false); // the chicken's contact switches it on
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture, size = k.size, hit](const eng::Animator& a, float /*dt*/) {
    float squash = 0.f;
    if (a.enabled() && a.isPlaying(hit)) {
      squash = std::sin(a.normalizedTime() * eng::kPi);
    }
    picture.size = {size.x * (1.f + 0.15f * squash), size.y * (1.f - 0.25f * squash)};
  };
}

eng::GameObject& buildKind(eng::Engine& engine, eng::GameObject* parent, const Kind& k, const Placement& p,
                           eng::Vec2 position) {
  const std::string name = p.name.empty() ? std::string(k.objectName) : p.name;
  // A standing object is placed by its foot: its centre is half its height above, whatever
  // the object's scale and rotation.
  const eng::Vec2 centre = k.stands ? position + rotated({0.f, k.size.y * 0.5f * p.scale.y}, p.rotation) : position;

  eng::GameObject* top = &engine.createObject(name, parent);
  eng::GameObject* item = top;
  if (k.held) {
    item = &engine.createObject(std::string(k.objectName), top);
  }
  top->transform().setPosition(centre);
  top->transform().setLocalRotation(p.rotation);
  top->transform().setLocalScale(p.scale);
  if (!k.tag.empty()) {
    item->setTag(std::string(k.tag));
  }
  eng::SpriteRenderer& picture = addSprite(*item, k.sprite, k.size, k.layer, k.order);
  picture.flipX = p.flipX;
  addShape(*item, k);
  if (k.squashes) {
    addHitAnimation(*item, k, picture);
  }
  if (k.tag == "Moneda") {
    item->addComponent<CtrlCoin>(); // the magnet pulls it in; it goes back to its block when taken
  }
  if (k.prefab == "water") {
    // The splash is spawned at the water's second child: the middle of its surface.
    engine.createObject("Superficie", item).transform().setLocalPosition({0.f, k.size.y * 0.5f});
    engine.createObject("Salpicadura", item).transform().setLocalPosition({0.f, k.size.y * 0.5f});
  }
  return *top;
}

} // namespace

bool isPrefab(std::string_view name) {
  return kindOf(name) != nullptr;
}

bool isCoinPrefab(std::string_view name) {
  const Kind* k = kindOf(name);
  return k != nullptr && k->tag == "Moneda";
}

bool isCloudPrefab(std::string_view name) {
  const Kind* k = kindOf(name);
  return k != nullptr && k->layer == scene::kLayerClouds;
}

std::string prefabList() {
  std::string out;
  for (const Kind& k : kKinds) {
    out += (out.empty() ? "" : ", ") + std::string(k.prefab);
  }
  return out;
}

std::vector<eng::GameObject*> place(eng::Engine& engine, eng::GameObject* parent, const Placement& p) {
  std::vector<eng::GameObject*> made;
  const Kind* k = kindOf(p.prefab);
  if (k == nullptr) {
    return made; // the reader refuses unknown prefabs before anything is built
  }
  if (p.prefab == "ground") {
    made.push_back(&groundStrip(engine, parent, p));
    return made;
  }
  for (int i = 0; i < p.repeat.count; ++i) {
    made.push_back(&buildKind(engine, parent, *k, p, p.position + p.repeat.step * static_cast<float>(i)));
  }
  return made;
}

eng::GameObject& groundStrip(eng::Engine& engine, eng::GameObject* parent, const Placement& p) {
  const GroundStyle& g = p.ground;
  eng::GameObject& strip = engine.createObject(p.name.empty() ? "Suelo" : p.name, parent);
  strip.setTag("Ground");
  strip.transform().setPosition(p.position);
  auto& edge = strip.addComponent<eng::EdgeCollider2D>(p.points);
  edge.setSharedMaterial(std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{.friction = g.friction}));

  for (std::size_t s = 1; s < p.points.size(); ++s) {
    const eng::Vec2 a = p.points[s - 1];
    const eng::Vec2 d = p.points[s] - a;
    const float length = d.length();
    const eng::Vec2 along = d / length;
    const eng::Vec2 up{-along.y, along.x};
    const float degrees = std::atan2(d.y, d.x) * eng::kRadToDeg;
    // Whole tiles, stretched a little to fit: the strips repeat seamlessly, so it never shows.
    const int tiles = std::max(1, static_cast<int>(std::lround(length / g.tile.x)));
    const float width = length / static_cast<float>(tiles);
    for (int i = 0; i < tiles; ++i) {
      const eng::Vec2 onLine = a + along * (width * (static_cast<float>(i) + 0.5f));
      eng::GameObject& tile = engine.createObject("Tramo", &strip);
      tile.transform().setLocalPosition(onLine - up * ((0.5f - g.grassLine) * g.tile.y));
      tile.transform().setLocalRotation(degrees);
      addSprite(tile, g.sprite, {width + kSeam, g.tile.y}, scene::kLayerGround, 1);

      eng::GameObject& soil = engine.createObject("Tierra", &strip);
      soil.transform().setLocalPosition(onLine - up * ((1.f - g.grassLine) * g.tile.y + kSoilDepth * 0.5f - kSeam));
      soil.transform().setLocalRotation(degrees);
      addSprite(soil, "ui/white", {width + kSeam, kSoilDepth}, scene::kLayerGround, 0).color = g.fill;
    }
  }
  return strip;
}

eng::GameObject& parallaxLayer(eng::Engine& engine, eng::GameObject* parent, const ParallaxLayer& layer,
                               eng::GameObject* camera) {
  eng::GameObject& o = engine.createObject(layer.name, parent);
  o.transform().setPosition(layer.position);
  addSprite(o, layer.sprite, layer.size, layer.sortingLayer, 0);
  auto& parallax = o.addComponent<CtrlParallax>();
  parallax.cam = camera;
  parallax.parallaxEffect = layer.effect;
  // The layer's centre stays within one width of the camera (it jumps by one width), so two
  // copies on each side cover the widest view. The copies reach a little over their
  // neighbours: a hairline of sky would show where two tiles meet on a rounded pixel.
  for (int k : {-2, -1, 1, 2}) {
    eng::GameObject& copy = engine.createObject(layer.name + "Copia", &o);
    copy.transform().setLocalPosition({layer.size.x * static_cast<float>(k), 0.f});
    addSprite(copy, layer.sprite, {layer.size.x + kLayerOverlap, layer.size.y}, layer.sortingLayer, 0);
  }
  return o;
}

eng::GameObject& triggerZone(eng::Engine& engine, eng::GameObject* parent, const Trigger& trigger) {
  eng::GameObject& o = engine.createObject(trigger.name, parent);
  o.transform().setPosition({trigger.x, trigger.y});
  o.addComponent<eng::BoxCollider2D>(trigger.size).setTrigger(true);
  return o;
}

eng::GameObject& cloudWrapMarker(eng::Engine& engine, eng::GameObject* parent, eng::Vec2 localPosition) {
  eng::GameObject& o = engine.createObject("DestinoNubes", parent);
  o.setTag("DesNube");
  o.transform().setLocalPosition(localPosition);
  auto& body = o.addComponent<eng::Rigidbody2D>();
  body.setGravityScale(0.f);
  body.setFixedRotation(true);
  // It stays about the camera's starting height: tall enough to meet the highest cloud.
  o.addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 120.f}).setTrigger(true);
  return o;
}

} // namespace game::world
