#include "game/scenes/WorldPrefabs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chicken/CtrlBarril.h"
#include "game/chicken/CtrlBubbleItem.h"
#include "game/chicken/CtrlCoin.h"
#include "game/chicken/CtrlRecoveryWings.h"
#include "game/flow/ADestruir.h"
#include "game/flow/CtrlParallax.h"
#include "game/scenes/AnimatorView.h"
#include "game/scenes/BarrilBuscaGallina.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/RecogidaAlApagarse.h"
#include "game/scenes/TormentaSigueCamara.h"
#include "game/scenes/WorldPrefabs_final.h"
#include "game/services/GameSounds.h"

namespace game::world {

namespace {

// In front of the ground, behind the markers and the chicken.
constexpr int kLayerObjects = scene::kLayerGround + 1;

enum class Shape { None, Box, Circle, Edge };

// The final area's zones reach from the ground to above any flight that gets there.
constexpr float kMarkerHeight = 60.f;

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
  bool stands = false;          // placed by its foot, not its centre
  bool held = false;            // under a holder object: taking it destroys the holder
  bool squashes = false;        // a hit animation the chicken's landing switches on
  std::string_view hitSprite{}; // the drawing shown while it is squashed (same frame)
  bool fromGround = false;      // a zone whose box reaches up from y 0 wherever it is placed
  int layer = kLayerObjects;
  int order = 0;
  bool wired = false; // the scene looks it up by name as it starts: built with the scene, never later
};

// The springy line over an animal's back: flat, a little wider than the drawing, and solid only
// from above, without corners at its ends. A landing anywhere on it is pushed straight up, so
// the bounce that follows always throws the chicken on; a chicken that comes in under its
// height passes through the animal (rising through it, it is met once its middle is over the
// line, and is thrown on and up all the same). A line solid from both sides, or with sloping
// ends, turns a low or steep arrival at the back end into a throw backwards, which the bounce
// then grows: about one landing in four of the bot's games did so.
struct Back {
  std::string_view prefab;
  float top;       // the line's height over the object's centre
  float halfWidth; // from the centre to each end
};

// The bird is met as a trigger: its line only has to span the drawing.
constexpr std::array<eng::Vec2, 4> kBirdLine{{{-0.5f, 0.f}, {-0.3f, 0.15f}, {0.3f, 0.15f}, {0.5f, 0.f}}};
// How far the line reaches past the drawing: the chicken's radius, so that a chicken whose
// body comes down on any part of the picture lands on the line, even with its middle beyond
// the animal's end.
constexpr float kBackReach = 0.47f;

// One prefab to a line or two: the formatter would give every field a line of its own.
// clang-format off
constexpr auto kKinds = std::to_array<Kind>({
    // Scenery: no collider, behind everything that acts.
    {.prefab = "barn", .objectName = "Granero", .sprite = "world/farm/barn", .size = {4.35f, 3.4f}, .stands = true,
     .layer = scene::kLayerScenery},
    {.prefab = "tree", .objectName = "Arbol", .sprite = "world/farm/tree", .size = {2.52f, 2.93f}, .stands = true,
     .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "fence", .objectName = "Valla", .sprite = "world/farm/fence", .size = {2.35f, 1.02f}, .stands = true,
     .layer = scene::kLayerScenery, .order = 2},
    {.prefab = "palm", .objectName = "Palmera", .sprite = "world/beach/palm", .size = {2.31f, 3.08f}, .stands = true,
     .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "umbrella", .objectName = "Sombrilla", .sprite = "world/beach/umbrella", .size = {1.94f, 2.f},
     .stands = true, .layer = scene::kLayerScenery, .order = 2},
    {.prefab = "sandcastle", .objectName = "CastilloArena", .sprite = "world/beach/sandcastle", .size = {1.08f, 1.55f},
     .stands = true, .layer = scene::kLayerScenery, .order = 2},
    {.prefab = "pine", .objectName = "Pino", .sprite = "world/snow/pine", .size = {1.5f, 2.55f}, .stands = true,
     .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "cactus", .objectName = "Cactus", .sprite = "world/desert/cactus", .size = {1.35f, 2.35f},
     .stands = true, .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "pyramid", .objectName = "Piramide", .sprite = "world/desert/pyramid", .size = {2.98f, 2.04f},
     .stands = true, .layer = scene::kLayerScenery},
    {.prefab = "deadTree", .objectName = "ArbolMuerto", .sprite = "world/haunted/dead_tree", .size = {1.54f, 2.56f},
     .stands = true, .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "acacia", .objectName = "Acacia", .sprite = "world/savanna/acacia", .size = {2.88f, 2.44f},
     .stands = true, .layer = scene::kLayerScenery, .order = 1},
    {.prefab = "lollipop", .objectName = "Piruleta", .sprite = "world/monster/lollipop", .size = {1.23f, 2.68f},
     .stands = true, .layer = scene::kLayerScenery, .order = 1},
    // The lab's own: what weapon X's flame burns (CtrlFireArmaX); the chicken passes them by.
    {.prefab = "truck", .objectName = "Camion", .sprite = "world/lab/truck", .size = {3.33f, 1.63f}, .tag = "Camion",
     .shape = Shape::Box, .shapeSize = {3.1f, 1.5f}, .stands = true, .layer = scene::kLayerScenery, .order = 2},
    {.prefab = "turbine", .objectName = "Turbina", .sprite = "world/lab/turbine", .size = {1.95f, 2.04f},
     .tag = "Turbina", .shape = Shape::Box, .shapeSize = {1.8f, 1.9f}, .stands = true, .layer = scene::kLayerScenery,
     .order = 1},
    {.prefab = "scientist", .objectName = "Cientifico", .sprite = "world/lab/scientist", .size = {1.05f, 1.76f},
     .tag = "LabMan", .shape = Shape::Box, .shapeSize = {0.9f, 1.6f}, .stands = true, .layer = scene::kLayerScenery,
     .order = 3},
    // Sky decorations: behind the clouds and the hills, and no cloud themselves.
    {.prefab = "moon", .objectName = "Luna", .sprite = "world/haunted/moon", .size = {1.62f, 1.62f},
     .layer = scene::kLayerSun},
    {.prefab = "pixelCloud", .objectName = "NubePixel", .sprite = "world/pixel/pixel_cloud", .size = {1.33f, 0.42f},
     .layer = scene::kLayerSun, .order = 1},
    // Springy animals and the mushroom: a solid edge along the back (collision contacts).
    {.prefab = "cow", .objectName = "Vaca", .sprite = "world/farm/cow", .size = {1.82f, 1.f}, .tag = "Vaca",
     .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true, .hitSprite = "world/farm/cow_hit"},
    {.prefab = "pig", .objectName = "Cerdo", .sprite = "world/farm/pig", .size = {1.37f, 0.83f}, .tag = "Cerdo",
     .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true, .hitSprite = "world/farm/pig_hit"},
    {.prefab = "sheep", .objectName = "Oveja", .sprite = "world/farm/sheep", .size = {1.52f, 0.9f}, .tag = "Oveja",
     .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "mushroom", .objectName = "Seta", .sprite = "world/farm/mushroom", .size = {1.21f, 0.93f},
     .tag = "Seta", .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true,
     .hitSprite = "world/farm/mushroom_squashed"},
    {.prefab = "fish", .objectName = "Pez", .sprite = "world/beach/fish", .size = {1.32f, 0.72f}, .tag = "BouncyFish",
     .shape = Shape::Edge, .trigger = false},
    {.prefab = "moose", .objectName = "Alce", .sprite = "world/snow/moose", .size = {2.14f, 1.62f}, .tag = "Alce",
     .shape = Shape::Edge, .trigger = false, .stands = true, .squashes = true, .hitSprite = "world/snow/moose_hit"},
    {.prefab = "camel", .objectName = "Camello", .sprite = "world/desert/camel", .size = {2.23f, 1.52f}, .tag = "Camel",
     .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "zombie", .objectName = "Zombi", .sprite = "world/haunted/zombie", .size = {1.15f, 1.65f},
     .tag = "Zombi", .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "ghost", .objectName = "Fantasma", .sprite = "world/haunted/ghost", .size = {1.43f, 1.35f},
     .tag = "Fantasma", .shape = Shape::Edge, .trigger = false},
    {.prefab = "skeleton", .objectName = "Esqueleto", .sprite = "world/haunted/skeleton", .size = {0.88f, 1.65f},
     .tag = "Esqueleto", .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "lion", .objectName = "Leon", .sprite = "world/savanna/lion", .size = {2.23f, 1.24f}, .tag = "Leon",
     .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "elephant", .objectName = "Elefante", .sprite = "world/savanna/elephant", .size = {2.74f, 1.36f},
     .tag = "Elefante", .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "pixelSpring", .objectName = "TrampolinPixel", .sprite = "world/pixel/pixel_spring",
     .size = {1.33f, 1.17f}, .tag = "TrampolinPixel", .shape = Shape::Edge, .trigger = false, .stands = true,
     .squashes = true, .hitSprite = "world/pixel/pixel_spring_pressed"},
    {.prefab = "monster", .objectName = "Monster", .sprite = "world/monster/monster", .size = {2.26f, 1.81f},
     .tag = "Monster", .shape = Shape::Edge, .trigger = false, .stands = true},
    {.prefab = "energyShop", .objectName = "EnergyShop", .sprite = "world/monster/energy_shop", .size = {2.77f, 2.46f},
     .tag = "EnergyShop", .shape = Shape::Edge, .trigger = false, .stands = true},
    // Breakables and ground patches (trigger contacts).
    {.prefab = "crate", .objectName = "Caja", .sprite = "world/farm/box", .size = {0.96f, 0.96f}, .tag = "Caja",
     .shape = Shape::Box, .shapeSize = {0.9f, 0.9f}, .stands = true},
    {.prefab = "mud", .objectName = "Barro", .sprite = "world/common/mud", .size = {2.47f, 0.56f}, .tag = "Barro",
     .shape = Shape::Box, .shapeSize = {2.3f, 0.5f}, .stands = true},
    {.prefab = "water", .objectName = "Agua", .sprite = "world/common/water", .size = {8.f, 1.5f}, .tag = "Agua",
     .shape = Shape::Box, .shapeSize = {8.f, 1.5f}, .stands = true},
    {.prefab = "iceBlock", .objectName = "BloqueHielo", .sprite = "world/snow/ice_block", .size = {1.06f, 1.06f},
     .tag = "BloqueHielo", .shape = Shape::Box, .shapeSize = {1.f, 1.f}, .stands = true},
    {.prefab = "stoneBlock", .objectName = "BloquePiedra", .sprite = "world/snow/stone_block", .size = {1.06f, 1.06f},
     .tag = "BloquePiedra", .shape = Shape::Box, .shapeSize = {1.f, 1.f}, .stands = true},
    {.prefab = "snowman", .objectName = "SnowMan", .sprite = "world/snow/snowman", .size = {1.71f, 2.08f},
     .tag = "SnowMan", .shape = Shape::Box, .shapeSize = {1.3f, 1.95f}, .stands = true},
    {.prefab = "pot", .objectName = "Vasija", .sprite = "world/desert/pot", .size = {1.04f, 1.12f}, .tag = "Vasija",
     .shape = Shape::Box, .shapeSize = {0.95f, 1.05f}, .stands = true},
    {.prefab = "tomb", .objectName = "Tumba", .sprite = "world/haunted/tomb", .size = {1.35f, 1.69f}, .tag = "Tumba",
     .shape = Shape::Box, .shapeSize = {1.2f, 1.6f}, .stands = true},
    {.prefab = "skullKnight", .objectName = "SkullKnight", .sprite = "world/haunted/skull_knight",
     .size = {1.77f, 2.1f}, .tag = "SkullKnight", .shape = Shape::Box, .shapeSize = {1.4f, 2.f}, .stands = true},
    {.prefab = "cauldron", .objectName = "Caldero", .sprite = "world/haunted/cauldron", .size = {1.54f, 1.86f},
     .tag = "Caldero", .shape = Shape::Box, .shapeSize = {1.4f, 1.6f}, .shapeOffset = {0.f, -0.1f}, .stands = true},
    {.prefab = "potion", .objectName = "Pocion", .sprite = "world/haunted/potion", .size = {0.73f, 1.14f},
     .tag = "Pocion", .shape = Shape::Box, .shapeSize = {0.65f, 1.05f}},
    {.prefab = "pixelBox", .objectName = "CajaPixel", .sprite = "world/pixel/pixel_box", .size = {1.f, 1.f},
     .tag = "CajaPixel", .shape = Shape::Box, .shapeSize = {0.95f, 0.95f}, .stands = true},
    {.prefab = "energyBarrel", .objectName = "EnergyBarrel", .sprite = "world/monster/energy_barrel",
     .size = {1.15f, 1.62f}, .tag = "EnergyBarrel", .shape = Shape::Box, .shapeSize = {1.05f, 1.55f}, .stands = true},
    // The beach ball bursts and stays hidden: its circle and its sprite go off.
    {.prefab = "beachBall", .objectName = "PelotaPlaya", .sprite = "world/beach/beach_ball", .size = {0.85f, 0.85f},
     .tag = "PelotaPlaya", .shape = Shape::Circle, .shapeSize = {0.42f, 0.f}},
    // Food: a box under a holder that goes when it is eaten.
    {.prefab = "corn", .objectName = "Maiz", .sprite = "world/farm/corn", .size = {0.74f, 1.27f}, .tag = "Maiz",
     .shape = Shape::Box, .shapeSize = {0.6f, 1.1f}, .held = true},
    {.prefab = "milk", .objectName = "Leche", .sprite = "world/farm/milk", .size = {0.65f, 1.08f}, .tag = "Maiz",
     .shape = Shape::Box, .shapeSize = {0.6f, 1.f}, .held = true},
    {.prefab = "iceCream", .objectName = "Helado", .sprite = "world/beach/ice_cream", .size = {0.58f, 1.42f},
     .tag = "Helado", .shape = Shape::Box, .shapeSize = {0.55f, 1.3f}, .held = true},
    {.prefab = "kebab", .objectName = "Kebab", .sprite = "world/desert/kebab", .size = {0.75f, 1.69f}, .tag = "Kebab",
     .shape = Shape::Box, .shapeSize = {0.65f, 1.5f}, .held = true},
    {.prefab = "watermelon", .objectName = "Sandia", .sprite = "world/pixel/watermelon", .size = {1.33f, 0.92f},
     .tag = "Sandia", .shape = Shape::Box, .shapeSize = {1.2f, 0.8f}, .held = true},
    {.prefab = "burger", .objectName = "Burguer", .sprite = "world/pixel/burger", .size = {1.33f, 1.08f},
     .tag = "Burguer", .shape = Shape::Box, .shapeSize = {1.2f, 1.f}, .held = true},
    {.prefab = "monsterArm", .objectName = "Brazo", .sprite = "world/monster/monster_arm", .size = {1.92f, 0.91f},
     .tag = "Brazo", .shape = Shape::Box, .shapeSize = {1.75f, 0.8f}, .held = true},
    {.prefab = "monsterIceCream", .objectName = "HeladoMonster", .sprite = "world/monster/monster_ice_cream",
     .size = {0.92f, 2.56f}, .tag = "HeladoMonster", .shape = Shape::Box, .shapeSize = {0.8f, 2.3f}, .held = true},
    {.prefab = "cottonCandy", .objectName = "Algodon", .sprite = "world/monster/cotton_candy", .size = {1.12f, 1.88f},
     .tag = "Algodon", .shape = Shape::Box, .shapeSize = {1.f, 1.7f}, .held = true},
    {.prefab = "drumstick", .objectName = "Muslo", .sprite = "world/monster/drumstick", .size = {1.22f, 1.12f},
     .tag = "Muslo", .shape = Shape::Box, .shapeSize = {1.1f, 1.f}, .held = true},
    // Items in the air.
    {.prefab = "rocket", .objectName = "Rocket", .sprite = "world/common/rocket_item", .size = {1.1f, 0.58f},
     .tag = "Rocket", .shape = Shape::Circle, .shapeSize = {0.4f, 0.f}},
    {.prefab = "magnet", .objectName = "Magnet", .sprite = "world/common/magnet_item", .size = {1.19f, 0.97f},
     .tag = "Magnet", .shape = Shape::Circle, .shapeSize = {0.48f, 0.f}},
    {.prefab = "balloon", .objectName = "Globo", .sprite = "world/common/balloon_red", .size = {0.94f, 1.66f},
     .tag = "Globo", .shape = Shape::Box, .shapeSize = {0.8f, 0.9f}, .shapeOffset = {0.f, 0.33f}, .held = true},
    {.prefab = "balloonBlue", .objectName = "Globo", .sprite = "world/common/balloon_blue", .size = {0.94f, 1.66f},
     .tag = "Globo", .shape = Shape::Box, .shapeSize = {0.8f, 0.9f}, .shapeOffset = {0.f, 0.33f}, .held = true},
    {.prefab = "surpriseEgg", .objectName = "HuevoSorpresa", .sprite = "world/common/surprise_egg",
     .size = {0.85f, 1.04f}, .tag = "HuevoSorpresa", .shape = Shape::Circle, .shapeSize = {0.45f, 0.f}, .held = true},
    {.prefab = "bird", .objectName = "BouncyBird", .sprite = "world/common/bird", .size = {1.16f, 0.91f},
     .tag = "BouncyBird", .shape = Shape::Edge},
    {.prefab = "bomb", .objectName = "Bomba", .sprite = "world/common/bomb", .size = {1.06f, 1.26f}, .tag = "Bomba",
     .shape = Shape::Circle, .shapeSize = {0.48f, 0.f}, .shapeOffset = {0.f, -0.12f}, .trigger = false, .held = true},
    {.prefab = "barrel", .objectName = "Barril", .sprite = "world/common/barrel_cannon", .size = {1.46f, 1.12f},
     .tag = "Barril", .shape = Shape::Circle, .shapeSize = {0.5f, 0.f}},
    {.prefab = "bubble", .objectName = "Burbuja", .sprite = "world/common/bubble", .size = {1.24f, 1.24f},
     .shape = Shape::Circle, .shapeSize = {0.6f, 0.f}, .order = 3},
    {.prefab = "wingRefill", .objectName = "RecargaAlas", .sprite = "world/common/wing_refill", .size = {0.66f, 1.13f},
     .shape = Shape::Circle, .shapeSize = {0.45f, 0.f}},
    // The vehicles' pick-ups: their circle goes off when the ride starts.
    {.prefab = "vanItem", .objectName = "IceCreamItem", .sprite = "world/beach/ice_cream_van_item",
     .size = {1.23f, 1.23f}, .tag = "IceCreamItem", .shape = Shape::Circle, .shapeSize = {0.58f, 0.f}},
    {.prefab = "planeItem", .objectName = "PlaneItem", .sprite = "world/desert/plane_item", .size = {1.23f, 1.23f},
     .tag = "PlaneItem", .shape = Shape::Circle, .shapeSize = {0.58f, 0.f}},
    // The storm over the whole world: one solid strip, kept over the camera (CtrlTormenta).
    {.prefab = "stormCeiling", .objectName = "Tormenta", .sprite = "world/common/storm_cloud", .size = {8.f, 2.f},
     .tag = "LimiteAltura", .shape = Shape::Box, .shapeSize = {120.f, 2.f}, .trigger = false,
     .layer = scene::kLayerClouds, .order = 5},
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
    // The final area's markers: invisible zones from the ground up (finalShotPos is a spot).
    {.prefab = "areaFinal", .objectName = "AreaFinal", .tag = "AreaFinal", .shape = Shape::Box,
     .shapeSize = {4.f, kMarkerHeight}, .fromGround = true},
    // Weapon X itself, placed where the chicken will sit on it, and the reactor's scene.
    {.prefab = "armaX", .objectName = "ArmaX", .size = {3.95f, 1.71f}, .tag = "ArmaX", .shape = Shape::Box,
     .shapeSize = {2.4f, 2.4f}, .wired = true},
    {.prefab = "reactor", .objectName = "Reactor", .sprite = "world/lab/reactor", .size = {6.31f, 5.61f},
     .stands = true, .layer = scene::kLayerScenery, .order = 2, .wired = true},
    {.prefab = "chickCell", .objectName = "CeldaPollito", .size = {1.31f, 1.78f}, .stands = true, .wired = true},
    {.prefab = "conveyorBelt", .objectName = "CintaMecanica", .sprite = "world/lab/conveyor_belt", .size = {8.f, 1.f},
     .stands = true, .layer = scene::kLayerScenery, .order = 1, .wired = true},
    {.prefab = "alien1", .objectName = "EnemyAlien", .size = {1.73f, 1.23f}, .wired = true},
    {.prefab = "alien2", .objectName = "EnemyAlien", .size = {1.73f, 1.31f}, .wired = true},
    {.prefab = "alien3", .objectName = "EnemyAlien", .size = {1.73f, 1.09f}, .wired = true},
    {.prefab = "finalShotArea", .objectName = "FinalShotArea", .tag = "FinalShotArea", .shape = Shape::Box,
     .shapeSize = {4.f, kMarkerHeight}, .fromGround = true},
    {.prefab = "finalShotPos", .objectName = "FinalShotPos", .tag = "FinalShotPos", .shape = Shape::Box,
     .shapeSize = {1.f, 1.f}, .wired = true},
    // The ground is built by groundStrip; it is here so that its name is known.
    {.prefab = "ground", .objectName = "Suelo", .tag = "Ground"},
});
// clang-format on

// The heights are the drawings' backs (assets/sprites/INDEX.md sizes), not their heads.
constexpr auto kBacks = std::to_array<Back>({
    {"cow", 0.3f, 0.91f + kBackReach},
    {"pig", 0.22f, 0.69f + kBackReach},
    {"sheep", 0.32f, 0.76f + kBackReach},
    {"mushroom", 0.3f, 0.61f + kBackReach},
    {"fish", 0.3f, 0.66f + kBackReach},
    {"moose", 0.21f, 1.07f + kBackReach},
    {"camel", 0.44f, 1.12f + kBackReach},
    {"zombie", 0.8f, 0.58f + kBackReach},
    {"ghost", 0.52f, 0.72f + kBackReach},
    {"skeleton", 0.8f, 0.44f + kBackReach},
    {"lion", 0.19f, 1.12f + kBackReach},
    {"elephant", 0.6f, 1.37f + kBackReach},
    {"pixelSpring", 0.57f, 0.67f + kBackReach},
    {"monster", 0.8f, 1.13f + kBackReach},
    {"energyShop", 0.79f, 1.39f + kBackReach},
});

// No grip at all. A springy back keeps none of the chicken's speed along it (the bounce that
// follows adds a third to the speed the chicken brought, which a gripping back would have taken
// away), and a mud puddle's floor lets the mud's push carry the chicken out.
const std::shared_ptr<eng::PhysicsMaterial2D>& noGrip() {
  static const auto material = std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{.friction = 0.f});
  return material;
}

// The depth of soil drawn under a ground tile, so that a camera low over a dip sees no sky.
constexpr float kSoilDepth = 14.f;
// A hair of overlap between neighbouring tiles: no seam shows where two meet.
constexpr float kSeam = 0.02f;
constexpr float kLayerOverlap = 0.1f;
// How far under a slope's lower end its upright soil begins: below the grass, within the tile.
constexpr float kUnderLine = 0.3f;
// The sharpest bend of a ground line whose gap its pieces close by reaching past it (20 degrees).
constexpr float kGentleBend = 0.35f;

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

void addShape(eng::GameObject& o, const Kind& k, eng::Vec2 offset) {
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
    if (k.trigger) {
      c = &o.addComponent<eng::EdgeCollider2D>(std::vector<eng::Vec2>(kBirdLine.begin(), kBirdLine.end()));
      break;
    }
    const auto* back = std::find_if(kBacks.begin(), kBacks.end(), [&](const Back& b) { return b.prefab == k.prefab; });
    auto& edge = o.addComponent<eng::EdgeCollider2D>(
        std::vector<eng::Vec2>{{-back->halfWidth, back->top}, {back->halfWidth, back->top}});
    edge.setOneSided(true);
    edge.setSharedMaterial(noGrip());
    c = &edge;
    break;
  }
  }
  c->setOffset(offset);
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
  const std::string rest(k.sprite);
  const std::string squashed(k.hitSprite.empty() ? k.sprite : k.hitSprite);
  view.pose = [&picture, size = k.size, hit, rest, squashed](const eng::Animator& a, float /*dt*/) {
    float squash = 0.f;
    const bool hitting = a.enabled() && a.isPlaying(hit);
    if (hitting) {
      squash = std::sin(a.normalizedTime() * eng::kPi);
    }
    picture.size = {size.x * (1.f + 0.15f * squash), size.y * (1.f - 0.25f * squash)};
    picture.sprite = hitting ? squashed : rest;
  };
}

// The bird beats its wings as it hangs in the air; the chicken's hit plays its dazed state.
constexpr float kBirdBeat = 0.18f;

void addBirdAnimation(eng::GameObject& o, eng::SpriteRenderer& picture) {
  auto& anim = o.addComponent<eng::Animator>();
  anim.addState("BouncyBirdFly", 2.f * kBirdBeat, true);
  anim.addState("BouncyBirdFlyHit", 0.8f);
  anim.addTransitionAtEnd("BouncyBirdFlyHit", "BouncyBirdFly");
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture](const eng::Animator& a, float /*dt*/) {
    if (a.isPlaying("BouncyBirdFlyHit")) {
      picture.sprite = "world/common/bird_hit";
      return;
    }
    picture.sprite = a.stateTime() < kBirdBeat ? "world/common/bird" : "world/common/bird_flap";
  };
}

// The balloon swells and is gone as it bursts: the chicken's row sets "aExplotar".
constexpr float kBalloonBurstSeconds = 0.15f;

void addBalloonAnimation(eng::GameObject& o, const Kind& k, eng::SpriteRenderer& picture) {
  auto& anim = o.addComponent<eng::Animator>();
  anim.addState("Globo", 1.f, true);
  anim.addState("GloboExplota", kBalloonBurstSeconds);
  anim.addTransition("Globo", "GloboExplota", "aExplotar");
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture, size = k.size](const eng::Animator& a, float /*dt*/) {
    const float t = a.isPlaying("GloboExplota") ? a.normalizedTime() : 0.f;
    // The balloon sways a little on its string while it waits.
    const float sway = a.isPlaying("Globo") ? 0.03f * std::sin(a.stateTime() * 2.f * eng::kPi) : 0.f;
    picture.size = {size.x * (1.f + 0.3f * t + sway), size.y * (1.f + 0.3f * t)};
    picture.color.a = static_cast<unsigned char>(255.f * (1.f - t));
  };
}

// --- objects with a behaviour -----------------------------------------------------------------

// The barrel holds the chicken while it swells, fires it at the end of the swell, then jumps
// back a little.
constexpr float kBarrilCarga = 0.4f;
constexpr float kBarrilRetroceso = 0.25f;

// The barrel's blast at the open end: sparks and a puff, gone when the smoke has cleared.
eng::Prefab barrelBlast() {
  return [](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject("EfectoBarril");
    auto sparks = eng::ParticleTemplate::burst();
    sparks.count = 14;
    sparks.speed = 5.f;
    sparks.particleLife = 0.4f;
    sparks.size = 0.16f;
    auto smoke = eng::ParticleTemplate::smoke({235, 230, 225, 220});
    smoke.count = 10;
    smoke.speed = 1.f;
    smoke.size = 0.4f;
    smoke.endSize = 1.1f;
    for (const eng::ParticleTemplate* t : {&smoke, &sparks}) {
      e.createObject("Particulas", &root).addComponent<eng::ParticleEffect>(*t);
    }
    return root;
  };
}

eng::Prefab pickUpSparkle() {
  return [](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& root = e.createObject("EfectoBrillo");
    auto sparkle = eng::ParticleTemplate::sparkle();
    sparkle.sortingLayer = scene::kLayerChicken + 1;
    root.addComponent<eng::ParticleEffect>(sparkle);
    return root;
  };
}

void buildBarrel(eng::Engine& engine, eng::GameObject& o, const Kind& k, eng::SpriteRenderer& picture) {
  auto& barril = o.addComponent<CtrlBarril>();
  // The open end: the shot leaves along its right-hand direction, which the rotation aims.
  eng::GameObject& boca = engine.createObject("FirePoint", &o);
  boca.transform().setLocalPosition({k.size.x * 0.5f, 0.f});
  barril.firePoint = &boca;
  barril.efectoDisparo = barrelBlast();
  barril.barrilSfx = GameSounds::of(engine).barrilSfx;
  o.addComponent<BarrilBuscaGallina>().barril = &barril;

  // The barrel enables it when it catches the chicken: it then plays its first state.
  auto& anim = o.addComponent<eng::Animator>();
  anim.addState("BarrilDispara", kBarrilCarga + kBarrilRetroceso);
  anim.addState("BarrilVacio", 1.f, true);
  anim.addTransitionAtEnd("BarrilDispara", "BarrilVacio");
  anim.addEvent("BarrilDispara", kBarrilCarga, [&barril] { barril.disparaBarril(); });
  anim.setEnabled(false);
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture, size = k.size](const eng::Animator& a, float /*dt*/) {
    float swell = 0.f;
    if (a.enabled() && a.isPlaying("BarrilDispara")) {
      const float t = a.stateTime();
      swell = t < kBarrilCarga ? 0.12f * t / kBarrilCarga : -0.1f * (1.f - (t - kBarrilCarga) / kBarrilRetroceso);
    }
    picture.size = {size.x * (1.f - 0.5f * swell), size.y * (1.f + swell)};
  };
}

// Taken, a pick-up swells and fades away: the rows switch its animator on (the rocket's, the
// magnet's, the feather's), or it notices its circle go off (the vehicles' tokens).
constexpr float kRecogidaSeconds = 0.3f;

void addPickUpAnimation(eng::GameObject& o, const Kind& k, eng::SpriteRenderer& picture) {
  auto& anim = o.addComponent<eng::Animator>();
  anim.addState(std::string(k.objectName) + "Recogido", kRecogidaSeconds);
  anim.setEnabled(false);
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture, size = k.size](const eng::Animator& a, float /*dt*/) {
    const float t = a.enabled() ? a.normalizedTime() : 0.f;
    picture.size = size * (1.f + 0.6f * t);
    picture.color.a = static_cast<unsigned char>(255.f * (1.f - t));
  };
}

void buildWingRefill(eng::Engine& engine, eng::GameObject& o, const Kind& k, eng::SpriteRenderer& picture) {
  auto& wings = o.addComponent<CtrlRecoveryWings>();
  wings.itemSfx = GameSounds::of(engine).itemSfx;
  wings.itemPickUpEffect = pickUpSparkle();
  addPickUpAnimation(o, k, picture);
}

eng::GameObject& buildKind(eng::Engine& engine, eng::GameObject* parent, const Kind& k, const Placement& p,
                           eng::Vec2 position);

// A standing object is placed by its foot: its centre is half its height above, whatever the
// object's scale and rotation.
eng::Vec2 centreOf(const Kind& k, const Placement& p, eng::Vec2 position) {
  return k.stands ? position + rotated({0.f, k.size.y * 0.5f * p.scale.y}, p.rotation) : position;
}

// The bubble shows its items one at a time, shrunk inside it. Each item is the real pick-up,
// with its tag and collider, but its circle is as wide as the bubble's: the chicken that pops
// the bubble meets the item on show in the same step, before the bubble hides it again.
constexpr float kBubbleRadius = 0.6f;
constexpr float kBubbleItemScale = 0.7f;
constexpr float kBubblePopSeconds = 0.25f;
constexpr std::array<std::string_view, 3> kBubbleItems{"rocket", "magnet", "wingRefill"};

void buildBubble(eng::Engine& engine, eng::GameObject& o, const Kind& k, eng::SpriteRenderer& picture) {
  auto& bubble = o.addComponent<CtrlBubbleItem>();
  for (std::string_view name : kBubbleItems) {
    Placement inside;
    inside.prefab = std::string(name);
    inside.scale = {kBubbleItemScale, kBubbleItemScale};
    eng::GameObject& item = buildKind(engine, &o, *kindOf(name), inside, o.transform().position());
    if (auto* circle = item.getComponent<eng::CircleCollider2D>()) {
      circle->setRadius((kBubbleRadius + 0.02f) / kBubbleItemScale);
    }
    item.setActive(false); // the bubble shows them in turn
    bubble.itemsForPickUp.push_back(&item);
  }
  auto& anim = o.addComponent<eng::Animator>();
  anim.addState("BurbujaExplota", kBubblePopSeconds);
  anim.setEnabled(false);
  auto& view = o.addComponent<AnimatorView>();
  view.animator = &anim;
  view.pose = [&picture, size = k.size](const eng::Animator& a, float /*dt*/) {
    const float t = a.enabled() ? a.normalizedTime() : 0.f;
    picture.size = size * (1.f + 0.4f * t);
    picture.color.a = static_cast<unsigned char>(200.f * (1.f - t));
  };
  auto& fin = o.addComponent<ADestruir>();
  fin.tiempoVida = kBubblePopSeconds;
  fin.setEnabled(false); // the pop switches it on
}

// The storm: its strip drawn across the whole collider, and kept over the camera.
void buildStormCeiling(eng::Engine& engine, eng::GameObject& o, const Kind& k) {
  const int each = static_cast<int>(std::lround(k.shapeSize.x / k.size.x / 2.f));
  for (int i = -each; i <= each; ++i) {
    if (i == 0) {
      continue; // the object's own sprite is the middle tile
    }
    eng::GameObject& tile = engine.createObject("TramoTormenta", &o);
    tile.transform().setLocalPosition({k.size.x * static_cast<float>(i), 0.f});
    addSprite(tile, k.sprite, {k.size.x + kSeam, k.size.y}, k.layer, k.order);
  }
  o.addComponent<TormentaSigueCamara>();
}

eng::GameObject& buildKind(eng::Engine& engine, eng::GameObject* parent, const Kind& k, const Placement& p,
                           eng::Vec2 position) {
  const std::string name = p.name.empty() ? std::string(k.objectName) : p.name;
  const eng::Vec2 centre = centreOf(k, p, position);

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
  eng::Vec2 offset = k.shapeOffset;
  if (k.fromGround) {
    // Wherever the file puts it, the zone stands on the ground: a marker placed by its centre
    // or by its foot meets the same flights.
    offset.y = k.shapeSize.y * 0.5f - centre.y;
  }
  addShape(*item, k, offset);
  if (!k.sprite.empty()) {
    eng::SpriteRenderer& picture = addSprite(*item, k.sprite, k.size, k.layer, k.order);
    picture.flipX = p.flipX;
    if (k.squashes) {
      addHitAnimation(*item, k, picture);
    }
    if (k.prefab == "barrel") {
      buildBarrel(engine, *item, k, picture);
    } else if (k.prefab == "wingRefill") {
      buildWingRefill(engine, *item, k, picture);
    } else if (k.prefab == "bubble") {
      buildBubble(engine, *item, k, picture);
    } else if (k.prefab == "stormCeiling") {
      buildStormCeiling(engine, *item, k);
    } else if (k.tag == "BouncyBird") {
      addBirdAnimation(*item, picture);
    } else if (k.tag == "Globo") {
      addBalloonAnimation(*item, k, picture);
    } else if (k.tag == "Rocket" || k.tag == "Magnet") {
      addPickUpAnimation(*item, k, picture);
    } else if (k.tag == "IceCreamItem" || k.tag == "PlaneItem") {
      addPickUpAnimation(*item, k, picture);
      item->addComponent<RecogidaAlApagarse>();
    }
  }
  if (isFinalPiece(k.prefab)) {
    buildFinalPiece(engine, *item, k.prefab, p.flipX);
  }
  if (k.tag == "Moneda") {
    item->addComponent<CtrlCoin>(); // the magnet pulls it in; it goes back to its block when taken
  }
  if (k.prefab == "mud") {
    // Mud is slippery: a floor without grip just over the ground, so that its push carries a
    // chicken out of it. On the gripping ground alone a chicken could come to rest in the mud,
    // where a flight never ends.
    const float floor = -k.size.y * 0.5f + 0.04f;
    const float half = k.shapeSize.x * 0.5f;
    eng::GameObject& slick = engine.createObject("SueloBarro", item);
    slick.setTag("Ground");
    auto& edge = slick.addComponent<eng::EdgeCollider2D>(std::vector<eng::Vec2>{{-half, floor}, {half, floor}});
    edge.setSharedMaterial(noGrip());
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

bool isWiredAtStart(std::string_view name) {
  const Kind* k = kindOf(name);
  return k != nullptr && k->wired;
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

namespace {

// One picture of a ground strip, placed from the strip's own position.
struct GroundPiece {
  enum class Kind { Tile, Soil, UnderSlope };
  Kind kind = Kind::Tile;
  eng::Vec2 at{};
  float degrees = 0.f; // the slope it lies along (an upright piece keeps 0)
  eng::Vec2 size{};
};

// A strip's pictures in the order they are made: per segment its tiles, each with the soil under
// it, then the upright soil under a slope.
std::vector<GroundPiece> groundPieces(const Placement& p) {
  const GroundStyle& g = p.ground;
  std::vector<GroundPiece> pieces;
  // Where the line bends gently, the pieces square to each side leave a thin gap on the bend's
  // outer side: the pieces at the bend reach past it by what closes that gap, and stay under
  // the neighbour's line. A sharp corner (a pond's bank) is left as it is: reaching past it
  // would stick out into the sky. A tile reaches past a bend only where the line turns up (a
  // valley): there its reach lies under the next tile; past a crest it would stick up.
  struct Bend {
    float angle = 0.f; // radians; 0 at the strip's ends and at sharp corners
    bool valley = false;
  };
  const auto bendAt = [&](std::size_t k) {
    if (k == 0 || k + 1 >= p.points.size()) {
      return Bend{};
    }
    const eng::Vec2 in = p.points[k] - p.points[k - 1];
    const eng::Vec2 out = p.points[k + 1] - p.points[k];
    const float turn = in.x * out.y - in.y * out.x;
    const float angle = std::abs(std::atan2(turn, in.x * out.x + in.y * out.y));
    return angle <= kGentleBend ? Bend{angle, turn > 0.f} : Bend{};
  };
  const auto reach = [](float depth, const Bend& b) { return depth * std::tan(b.angle * 0.5f); };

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
    const Bend before = bendAt(s - 1);
    const Bend after = bendAt(s);
    for (int i = 0; i < tiles; ++i) {
      const eng::Vec2 onLine = a + along * (width * (static_cast<float>(i) + 0.5f));
      const bool first = i == 0;
      const bool last = i == tiles - 1;
      const float tileBefore = first && before.valley ? reach(g.tile.y, before) : 0.f;
      const float tileAfter = last && after.valley ? reach(g.tile.y, after) : 0.f;
      pieces.push_back({GroundPiece::Kind::Tile,
                        onLine + along * ((tileAfter - tileBefore) * 0.5f) - up * ((0.5f - g.grassLine) * g.tile.y),
                        degrees,
                        {width + kSeam + tileBefore + tileAfter, g.tile.y}});

      const float depth = g.tile.y + kSoilDepth;
      const float soilBefore = first ? reach(depth, before) : 0.f;
      const float soilAfter = last ? reach(depth, after) : 0.f;
      pieces.push_back({GroundPiece::Kind::Soil,
                        onLine + along * ((soilAfter - soilBefore) * 0.5f) -
                            up * ((1.f - g.grassLine) * g.tile.y + kSoilDepth * 0.5f - kSeam),
                        degrees,
                        {width + kSeam + soilBefore + soilAfter, kSoilDepth}});
    }
    if (d.y != 0.f) {
      // A slope's soil is square to it, which leaves a wedge of sky under the foot of the
      // rise, beside the level soil. Upright soil from just under the slope's lower end fills
      // it: it lies wholly under the ground line and behind the tiles, so it shows nowhere else.
      const float lowest = std::min(a.y, p.points[s].y) - kUnderLine;
      pieces.push_back({GroundPiece::Kind::UnderSlope,
                        {a.x + d.x * 0.5f, lowest - kSoilDepth * 0.5f + kSeam},
                        0.f,
                        {std::abs(d.x) + kSeam, kSoilDepth}});
    }
  }
  return pieces;
}

} // namespace

namespace {

// Turned as a transform turns a point: an unturned one is left as it is, so that the reckoning
// below gives the very value a built object's position gives.
eng::Vec2 turnedAsATransform(eng::Vec2 v, float degrees) {
  if (degrees == 0.f) {
    return v;
  }
  return rotated(v, degrees);
}

// Where what a kind builds under its placed item stands, in the item's own space (the item
// stands at the top object's origin).
std::vector<eng::Vec2> partsOf(const Kind& k) {
  std::vector<eng::Vec2> at;
  if (!k.sprite.empty()) {
    if (k.prefab == "barrel") {
      at.emplace_back(k.size.x * 0.5f, 0.f);
    } else if (k.prefab == "bubble") {
      at.insert(at.end(), kBubbleItems.size(), eng::Vec2{});
    } else if (k.prefab == "stormCeiling") {
      const int each = static_cast<int>(std::lround(k.shapeSize.x / k.size.x / 2.f));
      for (int i = -each; i <= each; ++i) {
        if (i != 0) {
          at.emplace_back(k.size.x * static_cast<float>(i), 0.f);
        }
      }
    }
  }
  if (isFinalPiece(k.prefab)) {
    const std::vector<eng::Vec2> pieces = finalPieceParts(k.prefab);
    at.insert(at.end(), pieces.begin(), pieces.end());
  }
  if (k.prefab == "mud") {
    at.emplace_back();
  }
  if (k.prefab == "water") {
    at.insert(at.end(), 2, eng::Vec2{0.f, k.size.y * 0.5f});
  }
  return at;
}

} // namespace

float farthestX(const Placement& p, eng::Vec2 parentAt) {
  float x = std::numeric_limits<float>::lowest();
  const Kind* k = kindOf(p.prefab);
  if (k == nullptr) {
    return x;
  }
  // An object set at a world position under the parent keeps it as its offset from the parent,
  // and its own objects add their places on it turned and scaled as it is.
  if (p.prefab == "ground") {
    const eng::Vec2 strip = p.position - parentAt;
    x = (parentAt + strip).x;
    for (const GroundPiece& piece : groundPieces(p)) {
      x = std::max(x, (parentAt + (strip + piece.at)).x);
    }
    return x;
  }
  const std::vector<eng::Vec2> parts = partsOf(*k);
  for (int i = 0; i < p.repeat.count; ++i) {
    const eng::Vec2 top = centreOf(*k, p, p.position + p.repeat.step * static_cast<float>(i)) - parentAt;
    x = std::max(x, (parentAt + top).x);
    for (const eng::Vec2 at : parts) {
      x = std::max(x, (parentAt + (top + turnedAsATransform({at.x * p.scale.x, at.y * p.scale.y}, p.rotation))).x);
    }
  }
  return x;
}

eng::GameObject& groundStrip(eng::Engine& engine, eng::GameObject* parent, const Placement& p) {
  const GroundStyle& g = p.ground;
  eng::GameObject& strip = engine.createObject(p.name.empty() ? "Suelo" : p.name, parent);
  strip.setTag("Ground");
  strip.transform().setPosition(p.position);
  auto& edge = strip.addComponent<eng::EdgeCollider2D>(p.points);
  edge.setSharedMaterial(std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{.friction = g.friction}));
  for (const GroundPiece& piece : groundPieces(p)) {
    switch (piece.kind) {
    case GroundPiece::Kind::Tile: {
      eng::GameObject& tile = engine.createObject("Tramo", &strip);
      tile.transform().setLocalPosition(piece.at);
      tile.transform().setLocalRotation(piece.degrees);
      addSprite(tile, g.sprite, piece.size, scene::kLayerGround, 1);
      break;
    }
    case GroundPiece::Kind::Soil: {
      eng::GameObject& soil = engine.createObject("Tierra", &strip);
      soil.transform().setLocalPosition(piece.at);
      soil.transform().setLocalRotation(piece.degrees);
      addSprite(soil, "ui/white", piece.size, scene::kLayerGround, 0).color = g.fill;
      break;
    }
    case GroundPiece::Kind::UnderSlope: {
      eng::GameObject& under = engine.createObject("TierraBajoPendiente", &strip);
      under.transform().setLocalPosition(piece.at);
      addSprite(under, "ui/white", piece.size, scene::kLayerGround, 0).color = g.fill;
      break;
    }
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

float farthestX(const ParallaxLayer& layer) {
  float x = layer.position.x;
  for (int k : {-2, -1, 1, 2}) {
    x = std::max(x, layer.position.x + layer.size.x * static_cast<float>(k));
  }
  return x;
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
  // It stays about the camera's starting height: tall enough to meet the highest cloud. The
  // clouds compare their boxes with this one (CtrlNubes), so it stays out of the physics world,
  // where following the camera would move it on every step.
  auto& box = o.addComponent<eng::BoxCollider2D>(eng::Vec2{1.f, 120.f});
  box.setTrigger(true);
  box.setEnabled(false);
  return o;
}

} // namespace game::world
