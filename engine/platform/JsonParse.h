#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Every JSON file the game reads from outside (settings, sound recipes, world files, replays)
// goes through parseJson. The game's own files nest a handful of levels (the world's deepest
// nine); past kMaxJsonDepth the text is refused before any of it is built. A built value that
// deep cannot be kept: copying or comparing one recurses once per level, and a file of a few
// hundred kilobytes nested 60,000 deep overflows the stack.
inline constexpr int kMaxJsonDepth = 32;

template <class Json> struct JsonParse {
  Json doc = Json(Json::value_t::discarded);
  bool syntaxError = false; // not JSON at all
  bool tooDeep = false;     // JSON, nested past kMaxJsonDepth

  [[nodiscard]] bool ok() const { return !syntaxError && !tooDeep; }
  // Why it was refused, for a message that goes on to name the file.
  [[nodiscard]] std::string error() const {
    if (tooDeep) {
      return "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
    }
    return syntaxError ? "not valid JSON" : "";
  }
};

// The parser walks its input without recursing; the callback stops it from building anything
// past the depth, and the value is then thrown away.
template <class Json> [[nodiscard]] JsonParse<Json> parseJson(std::string_view text) {
  JsonParse<Json> out;
  bool tooDeep = false;
  const auto refuseDeep = [&tooDeep](int depth, typename Json::parse_event_t event, Json& /*value*/) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  Json doc = Json::parse(text.begin(), text.end(), refuseDeep, /*allow_exceptions=*/false);
  if (tooDeep) {
    out.tooDeep = true;
  } else if (doc.is_discarded()) {
    out.syntaxError = true;
  } else {
    out.doc = std::move(doc);
  }
  return out;
}

} // namespace eng
