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
class WorldReader {
public:
  // Returns the file's text, or nothing when it cannot be read.
  using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

  explicit WorldReader(std::string file, IncludeReader includes = {})
      : file_(std::move(file)), includes_(std::move(includes)) {}

  [[nodiscard]] std::optional<WorldLayout> read(std::string_view content);
  [[nodiscard]] const std::string& error() const { return error_; }

private:
  using Json = nlohmann::json;

  bool fail(const std::string& entry, const std::string& why);
  bool onlyKeys(const Json& node, const std::string& entry, std::initializer_list<std::string_view> keys);
  bool object(const Json& node, const std::string& entry);
  const Json* member(const Json& node, const std::string& entry, const char* key, bool required);

  bool text(const Json& node, const std::string& entry, const char* key, std::string& out, bool required);
  bool number(const Json& node, const std::string& entry, const char* key, float& out, bool required);
  bool flag(const Json& node, const std::string& entry, const char* key, bool& out);
  bool point(const Json& value, const std::string& entry, eng::Vec2& out);
  bool point(const Json& node, const std::string& entry, const char* key, eng::Vec2& out, bool required);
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

  std::string file_; // the file being read: the world file or one it includes
  IncludeReader includes_;
  std::string error_;
};

} // namespace game::world
