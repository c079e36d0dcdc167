/*
 * Turns a recording into JSON text and back. writeReplay() saves what formatReplay() builds;
 * readReplay() loads a file for parseReplay(), which checks it field by field and stops at the
 * first error with a reason. Both directions share the name tables and must agree on row layouts,
 * hex digits and hash length, so a change to one side needs the same change on the other. Types
 * are tested before each get(), since the JSON library throws on a wrong one.
 */
#include "app/Replay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/JsonFloat.h"
#include "engine/platform/JsonParse.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using Kind = eng::InputEvent::Kind;

// A replay of a long session is a few megabytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
// As for the game's own save files.
constexpr std::size_t kMaxSaveBytes = std::size_t{1} << 20;

// Serves both directions: nameOf() writes from it and valueOf() reads with it. The strings are
// part of the file format, so after renaming one, recordings that hold the former name are
// refused.
constexpr std::array<std::pair<Kind, std::string_view>, 8> kKinds{{
    {Kind::TouchBegan, "touchBegan"},
    {Kind::TouchMoved, "touchMoved"},
    {Kind::TouchEnded, "touchEnded"},
    {Kind::PointerDown, "pointerDown"},
    {Kind::PointerMoved, "pointerMoved"},
    {Kind::PointerUp, "pointerUp"},
    {Kind::KeyDown, "keyDown"},
    {Kind::KeyUp, "keyUp"},
}};

constexpr std::array<std::pair<eng::Key, std::string_view>, 11> kKeys{{
    {eng::Key::Space, "Space"},
    {eng::Key::T, "T"},
    {eng::Key::Escape, "Escape"},
    {eng::Key::Enter, "Enter"},
    {eng::Key::Left, "Left"},
    {eng::Key::Right, "Right"},
    {eng::Key::Up, "Up"},
    {eng::Key::Down, "Down"},
    {eng::Key::F3, "F3"},
    {eng::Key::F11, "F11"},
    {eng::Key::F12, "F12"},
}};
// A key added to the enum stops the build until the table grows too. Only the sizes are compared,
// so a key listed twice would not be noticed.
static_assert(kKeys.size() == static_cast<std::size_t>(eng::Key::Count), "every key has a name in the file");

// Gives an empty view for a value the table does not list; valueOf() finds no match for that text.
template <class T, std::size_t N>
std::string_view nameOf(const std::array<std::pair<T, std::string_view>, N>& names, T value) {
  for (const auto& [v, name] : names) {
    if (v == value) {
      return name;
    }
  }
  return {};
}

// Names are matched exactly, capitals included. An empty result is left to the caller to report.
template <class T, std::size_t N>
std::optional<T> valueOf(const std::array<std::pair<T, std::string_view>, N>& names, std::string_view name) {
  for (const auto& [v, n] : names) {
    if (n == name) {
      return v;
    }
  }
  return std::nullopt;
}

bool isTouch(Kind k) {
  return k == Kind::TouchBegan || k == Kind::TouchMoved || k == Kind::TouchEnded;
}
bool isKey(Kind k) {
  return k == Kind::KeyDown || k == Kind::KeyUp;
}

// Goes through shortestDouble() so that finiteFloat() gets the very same float back when the file
// is read.
Json floatJson(float v) {
  return shortestDouble(v);
}

// Writes the high half of each byte first: 0x2f gives 2 and then f.
std::string toHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0xf];
  }
  return out;
}

// Undoes toHex(), and takes capital digits too. The length is tested before the buffer is made, so
// an oversized text allocates nothing here. An empty text is valid and gives an empty file.
std::optional<std::vector<std::uint8_t>> fromHex(std::string_view text) {
  if (text.size() % 2 != 0 || text.size() / 2 > kMaxSaveBytes) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(text.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto [ptr, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, out[i], 16);
    // Both digits of a pair must be used: "2f" gives 47, while "2g" stops after the 2 and is
    // refused.
    if (ec != std::errc{} || ptr != text.data() + 2 * i + 2) {
      return std::nullopt;
    }
  }
  return out;
}

std::optional<float> finiteFloat(const Json& j) {
  if (!j.is_number()) {
    return std::nullopt;
  }
  // Narrowed before the test, so that a number that fits a double but not a float, such as 1e300,
  // is refused as well.
  const auto v = static_cast<float>(j.get<double>());
  if (!std::isfinite(v)) {
    return std::nullopt;
  }
  return v;
}

// The kind decides the length of the row: [12, "keyDown", "Space"] for a key, [12, "touchBegan",
// 0, 3.5, 4] for a touch with its finger, and [12, "pointerDown", 3.5, 4] for the pointer.
// parseEvent() insists on these lengths.
Json eventJson(const Replay::Event& e) {
  const eng::InputEvent& in = e.input;
  Json row = Json::array({e.frame, std::string(nameOf(kKinds, in.kind))});
  if (isKey(in.kind)) {
    row.push_back(std::string(nameOf(kKeys, in.key)));
    return row;
  }
  if (isTouch(in.kind)) {
    row.push_back(in.fingerId);
  }
  row.push_back(floatJson(in.position.x));
  row.push_back(floatJson(in.position.y));
  return row;
}

// One event row; the reason it is wrong otherwise.
std::optional<Replay::Event> parseEvent(const Json& row, std::string& error) {
  // Three entries is the shortest row, that of a key; the exact length is tested for each kind
  // further down. The library marks only whole numbers of 0 or more as unsigned, so a negative or
  // fractional frame fails here.
  if (!row.is_array() || row.size() < 3 || !row[0].is_number_unsigned() || !row[1].is_string()) {
    error = "an event is not [frame, kind, ...]";
    return std::nullopt;
  }
  Replay::Event e;
  e.frame = row[0].get<std::uint64_t>();
  const auto kind = valueOf(kKinds, row[1].get<std::string>());
  if (!kind) {
    error = "unknown event kind " + row[1].get<std::string>();
    return std::nullopt;
  }
  e.input.kind = *kind;
  if (isKey(*kind)) {
    const auto key = row.size() == 3 && row[2].is_string() ? valueOf(kKeys, row[2].get<std::string>()) : std::nullopt;
    if (!key) {
      error = "a key event names no known key";
      return std::nullopt;
    }
    e.input.key = *key;
    return e;
  }
  // Where x stands in the row: 2 for a pointer event, 3 for a touch, which has the finger before
  // it.
  std::size_t at = 2;
  if (isTouch(*kind)) {
    if (row.size() != 5 || !row[2].is_number_integer()) {
      error = "a touch event is not [frame, kind, finger, x, y]";
      return std::nullopt;
    }
    // Read as 64 bits and tested before it is narrowed, so a large number cannot turn into a valid
    // int.
    const auto finger = row[2].get<std::int64_t>();
    // The window numbers fingers from 0 in small slots.
    if (finger < 0 || finger > 1000) {
      error = "a touch event's finger id is out of range";
      return std::nullopt;
    }
    e.input.fingerId = static_cast<int>(finger);
    at = 3;
  } else if (row.size() != 4) {
    error = "a pointer event is not [frame, kind, x, y]";
    return std::nullopt;
  }
  const auto x = finiteFloat(row[at]);
  const auto y = finiteFloat(row[at + 1]);
  if (!x || !y) {
    error = "an event's position is not a number";
    return std::nullopt;
  }
  e.input.position = {*x, *y};
  return e;
}

std::optional<Replay::Outcome> parseOutcome(const Json& j, std::string& error) {
  // Set in advance, so that each early return carries the message; cleared once everything has
  // been read.
  error = "the outcome is malformed";
  // Each contains() has to come before the lookup, because [] on a const JSON object requires the
  // key to exist.
  if (!j.is_object() || !j.contains("trajectoryHash") || !j["trajectoryHash"].is_string() ||
      !j.contains("fixedSteps") || !j["fixedSteps"].is_number_unsigned() || !j.contains("distances") ||
      !j["distances"].is_array()) {
    return std::nullopt;
  }
  Replay::Outcome o;
  const std::string hash = j["trajectoryHash"].get<std::string>();
  auto [ptr, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), o.trajectoryHash, 16);
  // Wants exactly the 16 digits that hashText() writes: a bare "2a" is a valid hex number and is
  // still refused.
  if (hash.size() != 16 || ec != std::errc{} || ptr != hash.data() + hash.size()) {
    return std::nullopt;
  }
  o.fixedSteps = j["fixedSteps"].get<std::uint64_t>();
  for (const Json& d : j["distances"]) {
    const auto v = finiteFloat(d);
    if (!v) {
      return std::nullopt;
    }
    o.distances.push_back(*v);
  }
  // A missing or null value means that no final distance was measured. Anything else must be a
  // finite number, or the whole outcome is refused.
  if (j.contains("finalDistance") && !j["finalDistance"].is_null()) {
    o.finalDistance = finiteFloat(j["finalDistance"]);
    if (!o.finalDistance) {
      return std::nullopt;
    }
  }
  error.clear();
  return o;
}

// Fills r as it goes, so after a failure r holds some of the files; parseReplay() then discards
// it.
bool parseSaves(const Json& saves, Replay& r, std::string& error) {
  if (!saves.is_object()) {
    error = "the saves are not an object of files";
    return false;
  }
  for (const auto& [name, hex] : saves.items()) {
    if (!isPlainFileName(name)) {
      error = "a save file name is not a plain file name: " + name;
      return false;
    }
    // A value that is not a string takes the same path as bad hex and gives the same message.
    auto bytes = hex.is_string() ? fromHex(hex.get<std::string>()) : std::nullopt;
    if (!bytes) {
      error = "the save file " + name + " is not hex bytes of at most a megabyte";
      return false;
    }
    r.saves[name] = std::move(*bytes);
  }
  return true;
}

// r.frames must be set before the call, as each event is checked against it.
bool parseEvents(const Json& events, Replay& r, std::string& error) {
  if (!events.is_array()) {
    error = "the events are not a list";
    return false;
  }
  // Starting at 1 refuses frame 0. Equal frames are allowed, since several inputs can fall in one
  // frame: 1, 1, 3 passes and 1, 3, 2 fails at the 2.
  std::uint64_t last = 1;
  for (const Json& row : events) {
    auto e = parseEvent(row, error);
    if (!e) {
      return false;
    }
    // Frame 1 is the first the engine runs; events must come in the order they were fed.
    if (e->frame < last || e->frame > r.frames) {
      error = "event frames must run from 1 to the frame count without going back";
      return false;
    }
    last = e->frame;
    r.events.push_back(*e);
  }
  return true;
}

ReplayRead failed(std::string error) {
  return {std::nullopt, std::move(error)};
}

} // namespace

// PlaySession joins these names to its folder with no further test, so this check keeps them
// inside it. Slashes, backslashes, colons and spaces fail the character test, and "." and ".." are
// refused because they name folders. "save-1.dat" passes, "../save" does not.
bool isPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name == "." || name == "..") {
    return false;
  }
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) {
      return false;
    }
  }
  return true;
}

// to_chars writes no leading zeros, so they are added: 0x2a becomes fourteen zeros and then "2a".
// parseOutcome() depends on this fixed length.
std::string hashText(std::uint64_t hash) {
  std::array<char, 17> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + 16, hash, 16);
  (void)ec; // 16 hex digits always fit
  const std::string digits(text.data(), end);
  return std::string(16 - digits.size(), '0') + digits;
}

// The seed, the frame count and the events are required; the language, the saves and the outcome
// may be absent. The frame count is read before the events, which are checked against it.
ReplayRead parseReplay(const std::string& text) {
  const eng::JsonParse<Json> parsed = eng::parseJson<Json>(text);
  if (!parsed.ok()) {
    return failed(parsed.error());
  }
  const Json& j = parsed.doc;
  if (!j.is_object()) {
    return failed("not a JSON object");
  }
  if (!j.contains("vortelan") || j["vortelan"] != "replay") {
    return failed("not a Vortelan replay");
  }
  // Only kVersion is accepted and nothing is converted, so raising it makes earlier recordings
  // unreadable.
  if (!j.contains("version") || j["version"] != Replay::kVersion) {
    return failed("a replay of another version (this game reads version " + std::to_string(Replay::kVersion) + ")");
  }
  Replay r;
  if (!j.contains("seed") || !j["seed"].is_number_unsigned() || !j.contains("frames") ||
      !j["frames"].is_number_unsigned()) {
    return failed("the seed or the frame count is missing");
  }
  r.seed = j["seed"].get<std::uint64_t>();
  r.frames = j["frames"].get<std::uint64_t>();
  if (r.frames > Replay::kMaxFrames) {
    return failed("the frame count " + std::to_string(r.frames) + " is more than a recording holds (at most " +
                  std::to_string(Replay::kMaxFrames) + ", a day of play)");
  }
  if (j.contains("language")) {
    if (!j["language"].is_string() || j["language"].get<std::string>().size() > 16) {
      return failed("the language is not a language code");
    }
    r.language = j["language"].get<std::string>();
  }
  std::string error;
  if (j.contains("saves") && !parseSaves(j["saves"], r, error)) {
    return failed(error);
  }
  if (!j.contains("events") || !parseEvents(j["events"], r, error)) {
    // An empty error means that the key is absent, since parseEvents() sets a reason whenever it
    // fails.
    return failed(error.empty() ? "the events are missing" : error);
  }
  if (j.contains("outcome") && !j["outcome"].is_null()) {
    r.outcome = parseOutcome(j["outcome"], error);
    if (!r.outcome) {
      return failed(error);
    }
  }
  return {std::move(r), {}};
}

ReplayRead readReplay(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return failed("cannot open " + path);
  }
  std::string text;
  std::array<char, 65536> chunk{};
  // The last read usually falls short and fails, and gcount() lets that part in: 70000 bytes
  // arrive as 65536 and then 4464. The read after it brings 0 bytes and ends the loop.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    // Tested after each chunk, so a huge file is given up soon after the limit and not read to its
    // end.
    if (text.size() > kMaxFileBytes) {
      return failed(path + " is too large to be a replay");
    }
  }
  ReplayRead r = parseReplay(text);
  if (!r.replay) {
    r.error = path + ": " + r.error;
  }
  return r;
}

// Puts the outer object together by hand, with each event on a line of its own, and leaves the
// quoting of strings to dump().
std::string formatReplay(const Replay& replay) {
  std::ostringstream out;
  Json saves = Json::object();
  for (const auto& [name, bytes] : replay.saves) {
    saves[name] = toHex(bytes);
  }
  out << R"({"vortelan": "replay", "version": )" << Replay::kVersion << ", \"seed\": " << replay.seed
      << ", \"language\": " << Json(replay.language).dump() << ", \"frames\": " << replay.frames << ",\n";
  out << " \"saves\": " << saves.dump() << ",\n";
  out << " \"events\": [";
  for (std::size_t i = 0; i < replay.events.size(); ++i) {
    // The comma goes before each row but the first, as JSON allows none after the last.
    out << (i == 0 ? "\n  " : ",\n  ") << eventJson(replay.events[i]).dump();
  }
  out << "\n ]";
  if (replay.outcome) {
    const Replay::Outcome& o = *replay.outcome;
    Json outcome = Json::object();
    outcome["trajectoryHash"] = hashText(o.trajectoryHash);
    outcome["fixedSteps"] = o.fixedSteps;
    Json distances = Json::array();
    for (float d : o.distances) {
      distances.push_back(floatJson(d));
    }
    outcome["distances"] = distances;
    outcome["finalDistance"] = o.finalDistance ? floatJson(*o.finalDistance) : Json(nullptr);
    out << ",\n \"outcome\": " << outcome.dump();
  }
  out << "}\n";
  return out.str();
}

bool writeReplay(const Replay& replay, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  out << formatReplay(replay);
  // Flushed before the test, because a full disk may show only when the buffered text is written
  // out.
  out.flush();
  if (!out) {
    error = "could not finish writing " + path;
    return false;
  }
  return true;
}

} // namespace app
