#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/scenes/WorldLayout.h"

namespace game::world {

// Reads a world file (JSON) into a WorldLayout and checks it all before anything is built: a
// missing entry, a wrong type, an unknown key or prefab, a set without exactly two variants, a
// trigger naming a block that is not there. The first fault found is kept, as
// "<file>: <entry>: <what is wrong>", and nothing is read past it: the game refuses a broken
// world rather than guess what was meant.
//
// A world file may list more files under "include", each holding one stretch of the world
// (its header, background layers, blocks and zones); `includes` reads one by its name.
// Every coordinate and size lies within 100 km of the cannon (the world is some 12 km long):
// farther out a float's step is over a centimetre, too coarse for the physics.
inline constexpr float kWorldReach = 100000.f;

// What a number of a world file may be: finite, from lo to hi.
struct Range {
  float lo = -kWorldReach;
  float hi = kWorldReach;
};

class WorldReader {
public:
  static constexpr float kReach = kWorldReach;
  // A repeat lays a line of copies (the longest is 22); the shipped 12 km world holds some
  // 15,000 objects with its ground tiles, and never more than four within one square metre.
  // The cap in all leaves room for a world as long as the reach at that density (a later game
  // makes a hidden block only when it is shown); past the crowd within one square metre the
  // physics' pairs of touching objects grow with its square until the memory runs out.
  static constexpr int kMaxRepeat = 1000;
  static constexpr int kMaxObjects = 100000;
  static constexpr int kMaxObjectsPerSquareMetre = 100;

  // Returns the file's text, or nothing when it cannot be read.
  using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

  explicit WorldReader(std::string file, IncludeReader includes = {})
      : file_(std::move(file)), includes_(std::move(includes)) {}

  [[nodiscard]] std::optional<WorldLayout> read(std::string_view content);
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  using Json = nlohmann::json;

  // The file's JSON; a discarded value (and the fault kept) when it is not JSON or nests too deep.
  Json parse(std::string_view content);
  bool fail(const std::string& entry, const std::string& why);
  bool onlyKeys(const Json& node, const std::string& entry, std::initializer_list<std::string_view> keys);
  bool object(const Json& node, const std::string& entry);
  const Json* member(const Json& node, const std::string& entry, const char* key, bool required);

  bool text(const Json& node, const std::string& entry, const char* key, std::string& out, bool required);
  bool number(const Json& node, const std::string& entry, const char* key, float& out, bool required, Range range = {});
  bool inRange(const Json& value, const std::string& entry, Range range, float& out);
  bool flag(const Json& node, const std::string& entry, const char* key, bool& out);
  bool point(const Json& value, const std::string& entry, eng::Vec2& out, Range range = {});
  bool point(const Json& node, const std::string& entry, const char* key, eng::Vec2& out, bool required,
             Range range = {});
  bool blockName(const Json& node, const std::string& entry, const char* key, std::string& out);

  bool readPlacement(const Json& node, const std::string& entry, Placement& out);
  bool readPlacements(const Json& node, const std::string& entry, const char* key, std::vector<Placement>& out);
  bool readGround(const Json& node, const std::string& entry, Placement& out);
  bool readBlock(const Json& node, const std::string& entry, Block& out);
  bool readTrigger(const Json& node, const std::string& entry, Trigger& out);
  bool readSpot(const Json& node, const std::string& entry, Spot& out);
  bool readCoinBlock(const Json& node, const std::string& entry, CoinBlock& out);
  bool readParallax(const Json& node, const std::string& entry, ParallaxLayer& out);
  bool readClouds(const Json& node, const std::string& entry, Clouds& out);
  bool colour(const Json& node, const std::string& entry, const char* key, eng::Color& out);
  bool readStretch(const Json& node, const std::string& entry, Stretch& out);
  bool readLayers(const Json& doc, std::vector<ParallaxLayer>& out);
  bool readBlocksAndTriggers(const Json& doc, WorldLayout& out, const std::string& prefix);
  bool readIncludes(const Json& doc, WorldLayout& out);
  bool readIncluded(const std::string& name, const std::string& entry, WorldLayout& out);
  bool readFormat(const Json& doc);
  bool readWorld(const Json& doc, WorldLayout& out);
  bool checkReferences(const WorldLayout& world);
  bool checkCrowds(const WorldLayout& world);

  std::string file_; // the file being read: the world file or one it includes
  IncludeReader includes_;
  std::string error_;
};

} // namespace game::world
