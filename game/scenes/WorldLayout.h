#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace game::world {

// The world as the file in assets/world/ describes it, read and checked, before anything is
// built. One world unit along x is one metre of flight; y 0 is the ground line at the cannon.
// Every position is a world position: a level designer reads x as the distance from the start.

// The look and grip of a ground strip.
struct GroundStyle {
  std::string sprite = "world/farm/ground";
  eng::Vec2 tile{8.f, 2.f};          // one tile of the strip, world units
  float grassLine = 0.02f;           // where the walkable line is, as a fraction from the tile's top
  eng::Color fill{138, 90, 58, 255}; // the soil under the tile
  float friction = 0.6f;
};

// Copies of one placement along a line: fences in a row, a line of coins.
struct Repeat {
  int count = 1;
  eng::Vec2 step{};
};

// One object of the world: a prefab at a place.
struct Placement {
  std::string entry; // where it is in the file, for messages: "blocks[2].objects[0]"
  std::string prefab;
  std::string name; // empty: the prefab's own name
  eng::Vec2 position{};
  eng::Vec2 scale{1.f, 1.f};
  float rotation = 0.f; // degrees, counter-clockwise
  bool flipX = false;
  Repeat repeat;
  // Ground strips only: the outline from `position`, left to right, and its look.
  std::vector<eng::Vec2> points;
  GroundStyle ground;
};

struct Variant {
  std::string name;
  std::vector<Placement> objects;
};

// A stretch of the world, switched on and off by the triggers. A set (`conjunto`) comes in
// exactly two variants, of which the game shows one, drawn when the scene starts.
struct Block {
  std::string entry;
  std::string name;
  bool active = false; // on when the scene starts (the stretches around the cannon)
  std::vector<Placement> objects;
  std::vector<Variant> variants;
  [[nodiscard]] bool isSet() const { return !variants.empty(); }
};

// A place inside a block (it then comes and goes with it) or, with `in` empty, at the root.
struct Spot {
  std::string in;
  eng::Vec2 position{};
};

enum class TriggerKind { Fases, Intermedios };

// A zone across the world's whole height: when the chicken crosses it, `before` goes off and
// `after` comes on; an intermediate zone also carries the coin block to `coinTarget`.
struct Trigger {
  std::string entry;
  TriggerKind kind = TriggerKind::Fases;
  std::string name;
  float x = 0.f;
  eng::Vec2 size{4.f, 600.f};
  float y = 280.f;    // the zone's centre: from below the ground to far above any flight
  std::string before; // empty: nothing to switch
  std::string after;
  Spot coinTarget;
};

// The one block of coins the intermediate zones carry ahead.
struct CoinBlock {
  std::string name = "BloqueMonedas";
  Spot at;
  std::vector<Placement> coins; // positions from the block's own position
};

// A background strip that follows part of the camera and repeats without end.
struct ParallaxLayer {
  std::string entry;
  std::string name;
  std::string sprite;
  eng::Vec2 size{};     // one tile
  eng::Vec2 position{}; // the middle tile's centre when the scene starts
  float effect = 0.f;   // 0 = fixed in the world, 1 = fixed to the camera
  int sortingLayer = 0;
};

// The clouds drift left and start again at `origin` when they meet the wrap marker; both
// points are kept beside the camera, so they are given from the camera's centre.
struct Clouds {
  eng::Vec2 origin{};
  eng::Vec2 wrapMarker{};
  std::vector<Placement> clouds;
};

// A themed stretch of the world (the farm, the beach, ...): from `from` on, the camera sees its
// sky and its background layers and hears its music. Its layers' x is given from `from`.
struct Stretch {
  std::string entry;
  std::string file; // the file it was read from, for messages
  std::string name;
  float from = 0.f;
  eng::Color sky{142, 202, 230, 255};
  std::string music; // a clip name; empty keeps the music playing
  bool sun = true;   // the sun shows in its sky (not at night)
  std::vector<ParallaxLayer> parallax;
};

struct WorldLayout {
  std::string file;
  std::vector<Placement> objects;      // at the root: always there
  std::vector<ParallaxLayer> parallax; // a world without stretches: always shown
  std::vector<Stretch> stretches;      // in order of `from`
  Clouds clouds;
  CoinBlock coinBlock;
  std::vector<Block> blocks;
  std::vector<Trigger> triggers;
};

} // namespace game::world
