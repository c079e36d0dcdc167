/*
 * Turns the JSON text of a world file, and of the stretch files it includes, into a WorldLayout,
 * or stops at the first fault with a message naming the file and the entry. read parses the text,
 * and readWorld hands each part to a reader that takes the node, its path for messages and the
 * struct to fill. Readers return false once fail has recorded a message, so calls chain and stop
 * early. fail starts the message with file_, which readIncluded switches while it is inside
 * another file. References and object counts are checked last, when every file is in.
 */
#include "game/scenes/WorldReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonParse.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::world {

namespace {

using Json = nlohmann::json;

// The one format number accepted, in the world file and in stretch files alike.
constexpr int kFormat = 1;

// Finds where a file stops being JSON, as a line and column, for the message.
class ErrorPosition : public nlohmann::json_sax<Json> {
public:
  std::size_t at = 0;
  bool null() override { return true; }
  bool boolean(bool /*val*/) override { return true; }
  bool number_integer(number_integer_t /*val*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*val*/) override { return true; }
  bool number_float(number_float_t /*val*/, const string_t& /*s*/) override { return true; }
  bool string(string_t& /*val*/) override { return true; }
  bool binary(binary_t& /*val*/) override { return true; }
  bool start_object(std::size_t /*elements*/) override { return true; }
  bool key(string_t& /*val*/) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t /*elements*/) override { return true; }
  bool end_array() override { return true; }
  // Returning false ends the parse at the first error; the other callbacks return true to carry on
  // and drop the values they are given.
  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& /*ex*/) override {
    at = position;
    return false;
  }
};

std::string lineAndColumn(std::string_view text, std::size_t position) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i + 1 < position && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the path of a list item: "blocks[2]", "objects" and 0 give "blocks[2].objects[0]", and an
// empty entry, the top of the file, gets no leading dot.
std::string indexed(const std::string& entry, const char* key, std::size_t i) {
  return entry + (entry.empty() ? "" : ".") + key + "[" + std::to_string(i) + "]";
}

// As indexed, for a plain key: "blocks[2]" and "name" give "blocks[2].name".
std::string keyed(const std::string& entry, const char* key) {
  return entry.empty() ? std::string(key) : entry + "." + key;
}

// A number as a message shows it: 1000 and 0.35 as written, 1e+300 and not its 301 digits.
std::string numberText(double v) {
  // Seven digits also hide the step from float to double: 0.01f is 0.00999999978 as a double and
  // still prints as 0.01. Sign, digits, point and exponent fit well within 32 characters.
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.7g", v);
  return text.data();
}

// Ranges of the numbers that are not coordinates.
constexpr float kMaxScale = 100.f;
// Above zero, so a scale can neither flatten an object nor mirror it; mirroring is asked for with
// flipX.
constexpr float kMinScale = 0.01f;
constexpr float kMaxFriction = 10.f;

// The sorting layers a background strip may be drawn in, back to front.
constexpr std::array<std::pair<std::string_view, int>, 4> kBackgroundLayers{{
    {"clouds", scene::kLayerClouds},
    {"farHills", scene::kLayerFarHills},
    {"hills", scene::kLayerHills},
    {"scenery", scene::kLayerScenery},
}};

} // namespace

// Only the first message is kept, since later ones would come from callers further out that know
// less. The result is false in every case, so a reader can return the call itself.
bool WorldReader::fail(const std::string& entry, const std::string& why) {
  if (error_.empty()) {
    error_ = file_ + ": " + (entry.empty() ? std::string() : entry + ": ") + why;
  }
  return false;
}

// A failed parse gives back a discarded document, which callers must test for before reading from
// it.
WorldReader::Json WorldReader::parse(std::string_view content) {
  eng::JsonParse<Json> parsed = eng::parseJson<Json>(content);
  if (parsed.syntaxError) {
    ErrorPosition where;
    // A second pass over the same text, made only after a syntax error, to learn where it stopped.
    Json::sax_parse(content.begin(), content.end(), &where);
    fail("", "not valid JSON at " + lineAndColumn(content, where.at));
  } else if (!parsed.ok()) {
    fail("", parsed.error());
  }
  // The document is a member of a local, which a return does not move by itself; without the move
  // the whole tree would be copied.
  return std::move(parsed.doc);
}

// Callers test this before looking for keys, so a value of the wrong type is reported as that and
// not as a missing or unknown key.
bool WorldReader::object(const Json& node, const std::string& entry) {
  return node.is_object() || fail(entry, "must be an object");
}

// A key the game does not know is refused: a misspelt "positon" would otherwise quietly put
// the object at the origin.
bool WorldReader::onlyKeys(const Json& node, const std::string& entry, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : node.items()) {
    // Only the names are looked at here; whether a key is required and what type it has is left to
    // the reader of that key.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      return fail(keyed(entry, key.c_str()), "is not an entry the world knows");
    }
  }
  return true;
}

// The pointer leads into `node` and lives only as long as the document. Null means either an
// absent optional key or a missing required one, and only the second records an error, hence the
// `return !required` in the callers. A key holding null counts as present.
const WorldReader::Json* WorldReader::member(const Json& node, const std::string& entry, const char* key,
                                             bool required) {
  const auto it = node.find(key);
  if (it == node.end()) {
    if (required) {
      fail(keyed(entry, key), "is missing");
    }
    return nullptr;
  }
  return &*it;
}

// When an optional key is absent `out` is left alone, so the struct's own default stands. number,
// flag, point and colour follow the same rule.
bool WorldReader::text(const Json& node, const std::string& entry, const char* key, std::string& out, bool required) {
  const Json* v = member(node, entry, key, required);
  if (v == nullptr) {
    return !required;
  }
  // The type is tested first because get_ref throws on a value that is not a string.
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    return fail(keyed(entry, key), "must be a non-empty string");
  }
  out = v->get<std::string>();
  return true;
}

// Read as a double: 1e300 or -1e39 would already be an infinity as a float.
bool WorldReader::inRange(const Json& value, const std::string& entry, Range range, float& out) {
  const double v = value.get<double>();
  // Both bounds are allowed. A reader that needs a size above zero therefore passes 0 as the lower
  // bound and refuses 0 itself afterwards.
  if (!std::isfinite(v) || v < static_cast<double>(range.lo) || v > static_cast<double>(range.hi)) {
    return fail(entry, "must be a number from " + numberText(range.lo) + " to " + numberText(range.hi) + ", not " +
                           numberText(v));
  }
  out = static_cast<float>(v);
  return true;
}

bool WorldReader::number(const Json& node, const std::string& entry, const char* key, float& out, bool required,
                         Range range) {
  const Json* v = member(node, entry, key, required);
  if (v == nullptr) {
    return !required;
  }
  // Whole numbers pass as well as fractions; a number written in quotes does not.
  if (!v->is_number()) {
    return fail(keyed(entry, key), "must be a number");
  }
  return inRange(*v, keyed(entry, key), range, out);
}

bool WorldReader::flag(const Json& node, const std::string& entry, const char* key, bool& out) {
  const Json* v = member(node, entry, key, false);
  if (v == nullptr) {
    return true;
  }
  // 0 and 1 are refused: JSON keeps numbers and booleans apart.
  if (!v->is_boolean()) {
    return fail(keyed(entry, key), "must be true or false");
  }
  out = v->get<bool>();
  return true;
}

// Both coordinates share one range. If y fails, x has already been written, which does no harm
// because a failed read gives back no layout.
bool WorldReader::point(const Json& value, const std::string& entry, eng::Vec2& out, Range range) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    return fail(entry, "must be a point [x, y]");
  }
  // The index goes into the path, so a message points at the coordinate: "position[1]".
  return inRange(value[0], entry + "[0]", range, out.x) && inRange(value[1], entry + "[1]", range, out.y);
}

bool WorldReader::point(const Json& node, const std::string& entry, const char* key, eng::Vec2& out, bool required,
                        Range range) {
  const Json* v = member(node, entry, key, required);
  if (v == nullptr) {
    return !required;
  }
  return point(*v, keyed(entry, key), out, range);
}

// A block named by a trigger: a name, or null for none. The name is checked once every block
// has been read.
bool WorldReader::blockName(const Json& node, const std::string& entry, const char* key, std::string& out) {
  // Required even when there is no block, so the file has to say null outright.
  const Json* v = member(node, entry, key, true);
  if (v == nullptr) {
    return false;
  }
  if (v->is_null()) {
    // An empty name can stand for "none" because an empty string is refused below; checkReferences
    // relies on it.
    out.clear();
    return true;
  }
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    return fail(keyed(entry, key), "must name a block, or be null");
  }
  out = v->get<std::string>();
  return true;
}

bool WorldReader::colour(const Json& node, const std::string& entry, const char* key, eng::Color& out) {
  const Json* c = member(node, entry, key, false);
  if (c == nullptr) {
    return true;
  }
  // The order matters: the size is tested only on an array and the value only on an integer, so
  // get<int> never meets another type. A fraction such as 127.5 is refused.
  const bool ok =
      c->is_array() && (c->size() == 3 || c->size() == 4) && std::all_of(c->begin(), c->end(), [](const Json& v) {
        return v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 255;
      });
  if (!ok) {
    return fail(keyed(entry, key), "must be a colour [r, g, b] or [r, g, b, a] of 0 to 255");
  }
  const auto channel = [&](std::size_t i) { return static_cast<unsigned char>((*c)[i].get<int>()); };
  // Three channels make an opaque colour: [10, 20, 30] is stored as 10, 20, 30, 255. Channel 3 is
  // read only when there are four.
  out = {channel(0), channel(1), channel(2), c->size() == 4 ? channel(3) : static_cast<unsigned char>(255)};
  return true;
}

// Called at the end of readPlacement, once the keys are known to be those of a ground strip. It
// adds the points and the look of the tiles to the same placement.
bool WorldReader::readGround(const Json& node, const std::string& entry, Placement& out) {
  const Json* pts = member(node, entry, "points", true);
  if (pts == nullptr) {
    return false;
  }
  const std::string pointsEntry = keyed(entry, "points");
  if (!pts->is_array() || pts->size() < 2) {
    return fail(pointsEntry, "must be a list of at least two points");
  }
  for (std::size_t i = 0; i < pts->size(); ++i) {
    eng::Vec2 p;
    if (!point((*pts)[i], pointsEntry + "[" + std::to_string(i) + "]", p)) {
      return false;
    }
    // Left to right: the tiles are laid from each point to the next.
    if (!out.points.empty() && p.x <= out.points.back().x) {
      // Equal x is refused too, so a strip has no upright or zero-length segment: x of 0, 4, 4
      // fails at points[2].
      return fail(pointsEntry + "[" + std::to_string(i) + "]", "must lie to the right of the point before it");
    }
    out.points.push_back(p);
  }
  GroundStyle& g = out.ground;
  if (!text(node, entry, "sprite", g.sprite, false) || !point(node, entry, "tile", g.tile, false, {0.f, kReach}) ||
      !number(node, entry, "grassLine", g.grassLine, false, {0.f, 1.f}) ||
      !number(node, entry, "friction", g.friction, false, {0.f, kMaxFriction})) {
    return false;
  }
  // The range above lets 0 through. checkCrowds divides by the tile's width, so a zero must not
  // get past here.
  if (g.tile.x <= 0.f || g.tile.y <= 0.f) {
    return fail(keyed(entry, "tile"), "must be a positive size");
  }
  if (!colour(node, entry, "fill", g.fill)) {
    return false;
  }
  return true;
}

// The prefab is read and checked before anything else, because it decides which keys are allowed
// and whether a position is required.
bool WorldReader::readPlacement(const Json& node, const std::string& entry, Placement& out) {
  out.entry = entry;
  if (!object(node, entry) || !text(node, entry, "prefab", out.prefab, true)) {
    return false;
  }
  if (!isPrefab(out.prefab)) {
    return fail(keyed(entry, "prefab"), "\"" + out.prefab + "\" is not a prefab (known: " + prefabList() + ")");
  }
  const bool ground = out.prefab == "ground";
  if (ground) {
    // A strip is shaped by its points, so scale, rotation, flipX and repeat are refused for it,
    // and its position may be left out.
    if (!onlyKeys(node, entry,
                  {"prefab", "name", "position", "points", "sprite", "tile", "grassLine", "fill", "friction"})) {
      return false;
    }
  } else if (!onlyKeys(node, entry, {"prefab", "name", "position", "scale", "rotation", "flipX", "repeat"})) {
    return false;
  }
  // Rotation and flipX are looked up for ground as well, but onlyKeys has already refused them
  // there, so the defaults stay.
  if (!text(node, entry, "name", out.name, false) || !point(node, entry, "position", out.position, !ground) ||
      !number(node, entry, "rotation", out.rotation, false, {-360.f, 360.f}) ||
      !flag(node, entry, "flipX", out.flipX)) {
    return false;
  }
  // One number scales both axes alike, so 2 is the same as [2, 2]; a pair sets them apart. Either
  // way each value must lie between kMinScale and kMaxScale.
  if (const Json* s = member(node, entry, "scale", false)) {
    const Range scales{kMinScale, kMaxScale};
    if (s->is_number()) {
      if (!inRange(*s, keyed(entry, "scale"), scales, out.scale.x)) {
        return false;
      }
      out.scale.y = out.scale.x;
    } else if (!s->is_array()) {
      // Caught before point is called, so that the message mentions both accepted forms.
      return fail(keyed(entry, "scale"), "must be a number or [x, y]");
    } else if (!point(*s, keyed(entry, "scale"), out.scale, scales)) {
      return false;
    }
  }
  if (const Json* r = member(node, entry, "repeat", false)) {
    const std::string repeatEntry = keyed(entry, "repeat");
    if (!object(*r, repeatEntry) || !onlyKeys(*r, repeatEntry, {"count", "step"}) ||
        !point(*r, repeatEntry, "step", out.repeat.step, true)) {
      return false;
    }
    const Json* count = member(*r, repeatEntry, "count", true);
    if (count == nullptr) {
      return false;
    }
    // Compared as the file's own number: 100000000000 must not wrap around to something small.
    if (!count->is_number_integer() || count->get<std::int64_t>() < 1 || count->get<std::int64_t>() > kMaxRepeat) {
      return fail(keyed(repeatEntry, "count"), "must be a whole number from 1 to " + std::to_string(kMaxRepeat));
    }
    // Narrowed only after the range check, so the value fits an int.
    out.repeat.count = count->get<int>();
    // The first copy stands at the position itself, so the last is count - 1 steps away: from x
    // 10, five copies 3 apart end at 22. Copies lie on a straight line, so the last one speaks for
    // those between it and the first.
    const eng::Vec2 last = out.position + out.repeat.step * static_cast<float>(out.repeat.count - 1);
    if (std::abs(last.x) > kReach || std::abs(last.y) > kReach) {
      return fail(repeatEntry, "carries its last copy beyond " + numberText(kReach) + " m of the cannon");
    }
  }
  return !ground || readGround(node, entry, out);
}

// A missing list is accepted and leaves `out` as it was; a reader that needs the list has to ask
// for the key first, as readCoinBlock does.
bool WorldReader::readPlacements(const Json& node, const std::string& entry, const char* key,
                                 std::vector<Placement>& out) {
  const Json* list = member(node, entry, key, false);
  if (list == nullptr) {
    return true;
  }
  if (!list->is_array()) {
    return fail(keyed(entry, key), "must be a list");
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    Placement p;
    // The path with its index is stored in the placement, so that checks made after reading can
    // still point at it.
    if (!readPlacement((*list)[i], indexed(entry, key, i), p)) {
      return false;
    }
    out.push_back(std::move(p));
  }
  return true;
}

// A block holds either objects of its own or exactly two variants. Whether its name is unique can
// only be told once every file is read, so that is left to checkReferences.
bool WorldReader::readBlock(const Json& node, const std::string& entry, Block& out) {
  out.entry = entry;
  if (!object(node, entry) || !onlyKeys(node, entry, {"name", "active", "objects", "variants"}) ||
      !text(node, entry, "name", out.name, true) || !flag(node, entry, "active", out.active) ||
      !readPlacements(node, entry, "objects", out.objects)) {
    return false;
  }
  const Json* variants = member(node, entry, "variants", false);
  if (variants == nullptr) {
    return true;
  }
  const std::string variantsEntry = keyed(entry, "variants");
  // Tests the list that was read and not the key, so an empty "objects" beside the variants is
  // accepted.
  if (!out.objects.empty()) {
    return fail(variantsEntry, "a set keeps its objects in its variants, not beside them");
  }
  if (!variants->is_array()) {
    return fail(variantsEntry, "must be a list");
  }
  // The variant is drawn from {0, 1}: a third would never be shown, a single one always.
  if (variants->size() != 2) {
    return fail(variantsEntry, "a set has exactly two variants, found " + std::to_string(variants->size()));
  }
  for (std::size_t i = 0; i < variants->size(); ++i) {
    const Json& v = (*variants)[i];
    const std::string variantEntry = indexed(entry, "variants", i);
    Variant variant;
    if (!object(v, variantEntry) || !onlyKeys(v, variantEntry, {"name", "objects"}) ||
        !text(v, variantEntry, "name", variant.name, true) ||
        !readPlacements(v, variantEntry, "objects", variant.objects)) {
      return false;
    }
    out.variants.push_back(std::move(variant));
  }
  // Both indexes exist: the list was held to exactly two entries above, and each was read in full.
  if (out.variants[0].name == out.variants[1].name) {
    return fail(variantsEntry, "the two variants need names of their own");
  }
  return true;
}

// "in" may be left out and then stays at its default. If given, it is only known to be a non-empty
// string here; that the block exists is checked in checkReferences.
bool WorldReader::readSpot(const Json& node, const std::string& entry, Spot& out) {
  return object(node, entry) && onlyKeys(node, entry, {"in", "position"}) && text(node, entry, "in", out.in, false) &&
         point(node, entry, "position", out.position, true);
}

bool WorldReader::readTrigger(const Json& node, const std::string& entry, Trigger& out) {
  out.entry = entry;
  std::string kind;
  if (!object(node, entry) ||
      !onlyKeys(node, entry, {"kind", "name", "x", "y", "size", "before", "after", "coinTarget"}) ||
      !text(node, entry, "kind", kind, true)) {
    return false;
  }
  if (kind == "fases") {
    out.kind = TriggerKind::Fases;
  } else if (kind == "intermedios") {
    out.kind = TriggerKind::Intermedios;
  } else {
    return fail(keyed(entry, "kind"), R"(must be "fases" or "intermedios", not ")" + kind + "\"");
  }
  // "before" and "after" must both be present, though either may be null; y and the size fall back
  // on the trigger's defaults.
  if (!text(node, entry, "name", out.name, true) || !number(node, entry, "x", out.x, true) ||
      !number(node, entry, "y", out.y, false) || !point(node, entry, "size", out.size, false, {0.f, kReach}) ||
      !blockName(node, entry, "before", out.before) || !blockName(node, entry, "after", out.after)) {
    return false;
  }
  // Also covers a side of 0, which the range for the size allows.
  if (out.size.x <= 0.f || out.size.y <= 0.f) {
    return fail(keyed(entry, "size"), "must be a positive size");
  }
  // Required for an "intermedios" zone, so a missing one is already reported when the pointer
  // comes back null below. For a "fases" zone its mere presence is the error.
  const Json* target = member(node, entry, "coinTarget", out.kind == TriggerKind::Intermedios);
  if (out.kind == TriggerKind::Fases) {
    return target == nullptr || fail(keyed(entry, "coinTarget"), "only an \"intermedios\" zone moves the coins");
  }
  return target != nullptr && readSpot(*target, keyed(entry, "coinTarget"), out.coinTarget);
}

bool WorldReader::readCoinBlock(const Json& node, const std::string& entry, CoinBlock& out) {
  if (!object(node, entry) || !onlyKeys(node, entry, {"name", "in", "position", "coins"}) ||
      !text(node, entry, "name", out.name, false) || !text(node, entry, "in", out.at.in, false) ||
      !point(node, entry, "position", out.at.position, true)) {
    return false;
  }
  // The separate look at the key is needed because readPlacements takes a missing list as an empty
  // one.
  if (member(node, entry, "coins", true) == nullptr || !readPlacements(node, entry, "coins", out.coins)) {
    return false;
  }
  // An empty list must not get through: checkReferences takes a coin block without coins to be
  // absent.
  if (out.coins.empty()) {
    return fail(keyed(entry, "coins"), "must hold at least one coin");
  }
  for (const Placement& c : out.coins) {
    // Tested after the list is read, with the coin's own path, so the message leads to the entry
    // at fault and not to the list.
    if (!isCoinPrefab(c.prefab)) {
      return fail(keyed(c.entry, "prefab"), "the coin block holds coins only, not \"" + c.prefab + "\"");
    }
  }
  return true;
}

// The file names its sorting layer in words, and the number is looked up in kBackgroundLayers, so
// the numbers can change without touching world files.
bool WorldReader::readParallax(const Json& node, const std::string& entry, ParallaxLayer& out) {
  out.entry = entry;
  std::string layer;
  if (!object(node, entry) || !onlyKeys(node, entry, {"name", "sprite", "size", "position", "effect", "layer"}) ||
      !text(node, entry, "name", out.name, true) || !text(node, entry, "sprite", out.sprite, true) ||
      !point(node, entry, "size", out.size, true, {0.f, kReach}) ||
      !point(node, entry, "position", out.position, true) ||
      !number(node, entry, "effect", out.effect, true, {0.f, 1.f}) || !text(node, entry, "layer", layer, true)) {
    return false;
  }
  if (out.size.x <= 0.f || out.size.y <= 0.f) {
    return fail(keyed(entry, "size"), "must be a positive size");
  }
  const auto* found =
      std::find_if(kBackgroundLayers.begin(), kBackgroundLayers.end(), [&](const auto& l) { return l.first == layer; });
  if (found == kBackgroundLayers.end()) {
    // The names are written out by hand, so a layer added to kBackgroundLayers must be added here
    // as well.
    return fail(keyed(entry, "layer"),
                "\"" + layer + "\" is not a background layer (clouds, farHills, hills, scenery)");
  }
  out.sortingLayer = found->second;
  return true;
}

// The origin and the wrap marker are required, while the list of clouds may be empty or left out.
bool WorldReader::readClouds(const Json& node, const std::string& entry, Clouds& out) {
  if (!object(node, entry) || !onlyKeys(node, entry, {"origin", "wrapMarker", "clouds"}) ||
      !point(node, entry, "origin", out.origin, true) || !point(node, entry, "wrapMarker", out.wrapMarker, true) ||
      !readPlacements(node, entry, "clouds", out.clouds)) {
    return false;
  }
  for (const Placement& c : out.clouds) {
    if (!isCloudPrefab(c.prefab)) {
      return fail(keyed(c.entry, "prefab"), "the cloud layer holds clouds only, not \"" + c.prefab + "\"");
    }
  }
  return true;
}

bool WorldReader::readStretch(const Json& node, const std::string& entry, Stretch& out) {
  out.entry = entry;
  // Kept because readWorld compares the stretches after file_ has been set back to the world file,
  // and a message then has to name the file this one came from.
  out.file = file_;
  return object(node, entry) && onlyKeys(node, entry, {"name", "from", "sky", "music", "sun"}) &&
         text(node, entry, "name", out.name, true) && number(node, entry, "from", out.from, true) &&
         colour(node, entry, "sky", out.sky) && text(node, entry, "music", out.music, false) &&
         flag(node, entry, "sun", out.sun);
}

// The caller chooses where the layers go: into a stretch when the file has a header, otherwise
// into the layout itself. The document's top has no path, hence the empty entry.
bool WorldReader::readLayers(const Json& doc, std::vector<ParallaxLayer>& out) {
  const Json* layers = member(doc, "", "parallax", false);
  if (layers == nullptr) {
    return true;
  }
  if (!layers->is_array()) {
    return fail("parallax", "must be a list");
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    ParallaxLayer l;
    if (!readParallax((*layers)[i], indexed("", "parallax", i), l)) {
      return false;
    }
    out.push_back(std::move(l));
  }
  return true;
}

// Appends to the lists of the one layout, so blocks and triggers of every file end up together in
// reading order. Both keys are required, but only the blocks need at least one entry.
bool WorldReader::readBlocksAndTriggers(const Json& doc, WorldLayout& out, const std::string& prefix) {
  const Json* blocks = member(doc, "", "blocks", true);
  if (blocks == nullptr) {
    return false;
  }
  if (!blocks->is_array() || blocks->empty()) {
    return fail("blocks", "must be a list of at least one block");
  }
  for (std::size_t i = 0; i < blocks->size(); ++i) {
    Block b;
    if (!readBlock((*blocks)[i], indexed("", "blocks", i), b)) {
      return false;
    }
    b.entry = prefix + b.entry; // names are checked across the files: say which one
    out.blocks.push_back(std::move(b));
  }
  const Json* triggers = member(doc, "", "triggers", true);
  if (triggers == nullptr) {
    return false;
  }
  if (!triggers->is_array()) {
    return fail("triggers", "must be a list");
  }
  for (std::size_t i = 0; i < triggers->size(); ++i) {
    Trigger t;
    if (!readTrigger((*triggers)[i], indexed("", "triggers", i), t)) {
      return false;
    }
    // Added after reading and not before: while the file is being read, fail already names it
    // through file_, and it would appear twice.
    t.entry = prefix + t.entry;
    out.triggers.push_back(std::move(t));
  }
  return true;
}

// Required in every file, and tested before the contents are read, so another format is reported
// as such and not as some odd entry.
bool WorldReader::readFormat(const Json& doc) {
  const Json* format = member(doc, "", "format", true);
  if (format == nullptr) {
    return false;
  }
  if (!format->is_number_integer() || format->get<int>() != kFormat) {
    return fail("format", "must be " + std::to_string(kFormat));
  }
  return true;
}

// A stretch file: its header, its layers, its blocks and zones. Messages name the file.
bool WorldReader::readIncluded(const std::string& name, const std::string& entry, WorldLayout& out) {
  // A plain file name beside the world file: an entry cannot reach anywhere else on disk.
  const bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name.front() != '.' &&
                     name.size() > 5 && name.ends_with(".json");
  // "parts/hills.json" fails on its slash, "hills.txt" on its ending, and ".json" on its leading
  // dot.
  if (!plain) {
    return fail(entry, "\"" + name + "\" must be a plain .json file name beside the world file");
  }
  // The reader may have been given no way to fetch files; an include then fails as unreadable.
  const std::optional<std::string> content = includes_ ? includes_(name) : std::nullopt;
  if (!content) {
    return fail(entry, "\"" + name + "\" cannot be read");
  }
  // From here to the end there is no early return, so file_ is set back whatever happens in
  // between.
  const std::string outer = file_;
  // Keeps the folder of the world file: "worlds/main.json" and "hills.json" give
  // "worlds/hills.json". Without a slash the search yields npos, and npos + 1 wraps to 0, which
  // leaves an empty folder.
  file_ = outer.substr(0, outer.find_last_of('/') + 1) + name;
  const Json doc = parse(*content);
  bool ok = false;
  // A discarded document has already been reported by parse, so neither branch runs and `ok` stays
  // false.
  if (!doc.is_discarded() && !doc.is_object()) {
    fail("", "must hold one JSON object");
  } else if (!doc.is_discarded() && onlyKeys(doc, "", {"format", "stretch", "parallax", "blocks", "triggers"}) &&
             readFormat(doc)) {
    Stretch st;
    const Json* header = member(doc, "", "stretch", true);
    // The layers belong to this stretch, while the blocks and triggers go straight into the shared
    // layout, marked with the file's name.
    ok = header != nullptr && readStretch(*header, "stretch", st) && readLayers(doc, st.parallax) &&
         readBlocksAndTriggers(doc, out, name + ": ");
    if (ok) {
      out.stretches.push_back(std::move(st));
    }
  }
  file_ = outer;
  return ok;
}

// Files are read in the order listed, which is also the order of the stretches. Includes go one
// level deep, as readIncluded does not accept an "include" key.
bool WorldReader::readIncludes(const Json& doc, WorldLayout& out) {
  const Json* list = member(doc, "", "include", false);
  if (list == nullptr) {
    return true;
  }
  if (!list->is_array()) {
    return fail("include", "must be a list of file names");
  }
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string entry = indexed("", "include", i);
    if (!(*list)[i].is_string()) {
      return fail(entry, "must be a file name");
    }
    const std::string name = (*list)[i].get<std::string>();
    // insert reports false for a name already in the set. A second reading would repeat every
    // block name of that file.
    if (!seen.insert(name).second) {
      return fail(entry, "\"" + name + "\" is included twice");
    }
    if (!readIncluded(name, entry, out)) {
      return false;
    }
  }
  return true;
}

bool WorldReader::readWorld(const Json& doc, WorldLayout& out) {
  if (!doc.is_object()) {
    return fail("", "must hold one JSON object");
  }
  if (!onlyKeys(doc, "",
                {"format", "stretch", "include", "objects", "parallax", "clouds", "coinBlock", "blocks", "triggers"}) ||
      !readFormat(doc) || !readPlacements(doc, "", "objects", out.objects)) {
    return false;
  }
  // With a header, the world file is the first stretch and its layers are that stretch's.
  const Json* header = member(doc, "", "stretch", false);
  if (header != nullptr) {
    Stretch first;
    if (!readStretch(*header, "stretch", first) || !readLayers(doc, first.parallax)) {
      return false;
    }
    out.stretches.push_back(std::move(first));
  } else if (!readLayers(doc, out.parallax)) {
    return false;
  }
  if (const Json* clouds = member(doc, "", "clouds", false)) {
    if (!readClouds(*clouds, "clouds", out.clouds)) {
      return false;
    }
  }
  if (const Json* coins = member(doc, "", "coinBlock", false)) {
    if (!readCoinBlock(*coins, "coinBlock", out.coinBlock)) {
      return false;
    }
  }
  // No prefix is needed here: the later checks run with file_ naming the world file, where these
  // entries are.
  if (!readBlocksAndTriggers(doc, out, "")) {
    return false;
  }
  // An included file adds a stretch behind the first one, so without a header the world file's own
  // part would have no place in that order.
  if (member(doc, "", "include", false) != nullptr && header == nullptr) {
    return fail("include", "needs the world file's own \"stretch\" header: it is the first stretch");
  }
  if (!readIncludes(doc, out)) {
    return false;
  }
  // Each start must lie strictly right of the one before: 0, 120, 120 fails at the third. The loop
  // begins at 1, so a world with one stretch or none passes.
  for (std::size_t i = 1; i < out.stretches.size(); ++i) {
    const Stretch& s = out.stretches[i];
    if (s.from <= out.stretches[i - 1].from) {
      // Makes the message name the file of the stretch at fault, since file_ is back at the world
      // file by now.
      file_ = s.file;
      return fail(keyed(s.entry, "from"), "must lie to the right of the stretch before (\"" +
                                              out.stretches[i - 1].name + "\" from " +
                                              numberText(out.stretches[i - 1].from) + ")");
    }
  }
  // Both checks need the full lists, so they come after the includes.
  return checkReferences(out) && checkCrowds(out);
}

// Runs over the finished layout, because a trigger may name a block from another file or one
// further down.
bool WorldReader::checkReferences(const WorldLayout& world) {
  std::set<std::string, std::less<>> names;
  for (const Block& b : world.blocks) {
    // insert leaves the set alone and reports false when the name is taken, so the error falls on
    // the later of the two blocks.
    if (!names.insert(b.name).second) {
      return fail(keyed(b.entry, "name"), "another block is already called \"" + b.name + "\"");
    }
  }
  const auto findBlock = [&](const std::string& name) -> const Block* {
    const auto it =
        std::find_if(world.blocks.begin(), world.blocks.end(), [&](const Block& b) { return b.name == name; });
    return it == world.blocks.end() ? nullptr : &*it;
  };
  const auto known = [&](const std::string& entry, const std::string& name) {
    // An empty name stands for null in the file and passes. Otherwise the block must exist, and
    // fail supplies the false.
    return name.empty() || findBlock(name) != nullptr || fail(entry, "no block is called \"" + name + "\"");
  };
  bool anyIntermedios = false;
  for (const Trigger& t : world.triggers) {
    if (!known(keyed(t.entry, "before"), t.before) || !known(keyed(t.entry, "after"), t.after)) {
      return false;
    }
    if (t.kind == TriggerKind::Intermedios) {
      anyIntermedios = true;
      // "in" is nested, so the path is built in two steps and reads "triggers[0].coinTarget.in".
      if (!known(keyed(keyed(t.entry, "coinTarget"), "in"), t.coinTarget.in)) {
        return false;
      }
    }
  }
  const CoinBlock& coins = world.coinBlock;
  // A world without such zones may do without coins.
  if (anyIntermedios && coins.coins.empty()) {
    return fail("coinBlock", "is missing: the \"intermedios\" zones carry it");
  }
  // The zones list the coins when the scene starts, and only coins that are shown then count.
  if (!coins.at.in.empty()) {
    const Block* home = findBlock(coins.at.in);
    if (home == nullptr) {
      return fail("coinBlock.in", "no block is called \"" + coins.at.in + "\"");
    }
    // A block with variants is refused too, because which of its two is shown is not settled when
    // the file is read.
    if (home->isSet() || !home->active) {
      return fail("coinBlock.in", "must be a block without variants that is active at the start");
    }
  }
  return true;
}

// Counts what the world will build: every copy of every placement and every tile of its
// ground. The first group that takes the count past the cap, in all or within one square metre
// of the world, is named.
bool WorldReader::checkCrowds(const WorldLayout& world) {
  // One map for the whole world, so objects from different blocks add up when they share a square.
  std::map<std::pair<long, long>, int> perSquareMetre;
  int total = 0;
  // The offset carries positions given relative to a holder, as the coins' are, into the world.
  // Like the readers, it returns false once it has failed.
  const auto count = [&](const std::string& entry, const std::vector<Placement>& objects, eng::Vec2 offset) {
    for (const Placement& p : objects) {
      // Only ground has points, so this loop does nothing for other prefabs.
      for (std::size_t i = 1; i < p.points.size(); ++i) {
        const eng::Vec2 d = p.points[i] - p.points[i - 1];
        // In doubles: a tile a hair wide along a long line makes more tiles than an int holds.
        const double tiles = std::round(std::hypot(static_cast<double>(d.x), static_cast<double>(d.y)) /
                                        static_cast<double>(p.ground.tile.x));
        // The cap is applied before the cast, as turning a double too large for an int into one is
        // undefined. A segment from (0, 0) to (3, 4) with tiles 2 wide is 5 long: 2.5 rounds to 3,
        // and the extra one makes 4.
        total += static_cast<int>(std::min(tiles, static_cast<double>(kMaxObjects))) + 1;
      }
      // A ground strip is laid along its line, not at its position.
      for (int i = 0; p.points.empty() && i < p.repeat.count; ++i) {
        const eng::Vec2 at = offset + p.position + p.repeat.step * static_cast<float>(i);
        // Floor and not a plain cast, which would put -0.5 and 0.5 both in square 0; here they
        // fall in -1 and 0. A square met for the first time starts from 0.
        int& here = perSquareMetre[{std::lround(std::floor(at.x)), std::lround(std::floor(at.y))}];
        // Raised before the comparison, so the cap itself is still allowed and the next object
        // fails.
        if (++here > kMaxObjectsPerSquareMetre) {
          return fail(entry, "puts more than " + std::to_string(kMaxObjectsPerSquareMetre) +
                                 " objects within one square metre, at " + numberText(at.x) + ", " + numberText(at.y));
        }
        ++total;
      }
      // Tested once per placement, after all its copies or tiles, so the entry named is the one
      // whose placement crossed the cap.
      if (total > kMaxObjects) {
        return fail(entry, "takes the world past " + std::to_string(kMaxObjects) + " objects");
      }
    }
    return true;
  };
  if (!count("objects", world.objects, {}) || !count("clouds", world.clouds.clouds, {}) ||
      !count("coinBlock", world.coinBlock.coins, world.coinBlock.at.position)) {
    return false;
  }
  for (const Block& b : world.blocks) {
    if (!count(b.entry, b.objects, {})) {
      return false;
    }
    // Both variants count, though only one of them is shown, so a set weighs as much as everything
    // it holds.
    for (std::size_t i = 0; i < b.variants.size(); ++i) {
      if (!count(indexed(b.entry, "variants", i), b.variants[i].objects, {})) {
        return false;
      }
    }
  }
  return true;
}

// Gives back a full layout or none; on failure the half-filled one is dropped and error_ holds the
// reason.
std::optional<WorldLayout> WorldReader::read(std::string_view content) {
  // fail keeps the first message it gets, so one left from an earlier read would hide a new one.
  error_.clear();
  const Json doc = parse(content);
  if (doc.is_discarded()) {
    return std::nullopt;
  }
  WorldLayout layout;
  layout.file = file_;
  if (!readWorld(doc, layout)) {
    return std::nullopt;
  }
  return layout;
}

} // namespace game::world
