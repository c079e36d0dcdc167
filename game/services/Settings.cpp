/*
 * Turns a JSON text into a Settings value, checking types, ranges and allowed words on the way.
 * loadSettings reads the file and hands its text to parseSettings, which runs one Reader over the
 * document, entry by entry. The Reader holds on to an error, and if there is one the half-filled
 * Settings is dropped and only the message is returned.
 */
#include "game/services/Settings.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonParse.h"

namespace game {

namespace {
using nlohmann::json;

// Walks "a.b" into the document; the error names the entry as the file spells it.
struct Reader {
  // Only a reference: the parsed document must outlive the Reader and the pointers that at
  // returns.
  const json& root;
  std::string file;
  std::string error;

  // For "ads.gameId" the first round finds the dot at 3, takes "ads" and goes on from 4; the
  // second finds no dot, takes "gameId" and returns its node. A missing key and a parent that is
  // not an object give the same error and null.
  const json* at(const std::string& dotted) {
    const json* node = &root;
    std::size_t from = 0;
    while (true) {
      const auto dot = dotted.find('.', from);
      const std::string key = dotted.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
      if (!node->is_object() || !node->contains(key)) {
        fail(dotted, "is missing");
        return nullptr;
      }
      node = &(*node)[key];
      if (dot == std::string::npos) {
        return node;
      }
      from = dot + 1;
    }
  }
  // Keeps the first error only; later ones are dropped.
  void fail(const std::string& key, const std::string& why) {
    if (error.empty()) {
      error = file + ": '" + key + "' " + why;
    }
  }
  void text(const std::string& key, std::string& out, bool mayBeEmpty = false) {
    if (const json* n = at(key)) {
      if (!n->is_string() || (!mayBeEmpty && n->get<std::string>().empty())) {
        fail(key, mayBeEmpty ? "must be a string" : "must be a non-empty string");
        return;
      }
      out = n->get<std::string>();
    }
  }
  void address(const std::string& key, std::string& out) {
    text(key, out);
    // Tested only while no error stands, since after a failed read out holds no text from the
    // file.
    if (error.empty() && out.rfind("https://", 0) != 0 && out.rfind("http://", 0) != 0) {
      fail(key, "must be a web address (http:// or https://)");
    }
  }
  void choice(const std::string& key, std::string& out, std::initializer_list<const char*> allowed) {
    text(key, out);
    if (error.empty() && std::ranges::none_of(allowed, [&](const char* a) { return out == a; })) {
      std::string names;
      for (const char* a : allowed) {
        // For ads.backend this builds "house" or "none", quotes included.
        names += (names.empty() ? "" : " or ") + std::string("\"") + a + "\"";
      }
      fail(key, "must be " + names);
    }
  }
  void seconds(const std::string& key, float& out) {
    if (const json* n = at(key)) {
      if (!n->is_number() || n->get<double>() < 0.0 || n->get<double>() > 86400.0) {
        fail(key, "must be a number of seconds from 0 to 86400");
        return;
      }
      out = n->get<float>();
    }
  }
  void bytes(const std::string& key, std::int64_t& out) {
    if (const json* n = at(key)) {
      // Both limits are allowed values, and 1 << 30 is the 1073741824 of the message. A number
      // written as 2048.0 is refused, as it is not stored as an integer.
      if (!n->is_number_integer() || n->get<std::int64_t>() < 1024 ||
          n->get<std::int64_t>() > (std::int64_t{1} << 30)) {
        fail(key, "must be a whole number of bytes from 1024 to 1073741824");
        return;
      }
      out = n->get<std::int64_t>();
    }
  }
  void flag(const std::string& key, bool& out) {
    if (const json* n = at(key)) {
      if (!n->is_boolean()) {
        fail(key, "must be true or false");
        return;
      }
      out = n->get<bool>();
    }
  }
};
} // namespace

// Every entry read here must be present. All the reads run even after a failure, and the message
// names the first in this order: with ads.testMode missing and store.pageUrl wrong, it speaks of
// ads.testMode alone.
SettingsResult parseSettings(const std::string& jsonText, const std::string& nameForErrors) {
  const eng::JsonParse<json> parsed = eng::parseJson<json>(jsonText);
  if (!parsed.ok()) {
    return {std::nullopt, nameForErrors + ": " + parsed.error()};
  }
  const json& doc = parsed.doc;
  if (!doc.is_object()) {
    return {std::nullopt, nameForErrors + ": must hold one JSON object"};
  }
  Settings s;
  Reader r{doc, nameForErrors, {}};
  r.text("ads.gameId", s.adsGameId);
  r.flag("ads.testMode", s.adsTestMode);
  r.text("ads.rewardedPlacement", s.rewardedPlacement);
  r.text("ads.skipPlacement", s.skipPlacement);
  r.choice("ads.backend", s.adsBackend, {"house", "none"});
  r.seconds("ads.interstitialGapSeconds", s.interstitialGapSeconds);
  r.address("store.pageUrl", s.storePageUrl);
  r.text("leaderboard.bestFlyersId", s.leaderboardId);
  r.choice("leaderboard.backend", s.leaderboardBackend, {"local", "none"});
  r.seconds("leaderboard.signInSeconds", s.signInSeconds);
  r.address("social.shareUrl", s.shareUrl);
  r.address("social.pictureUrl", s.sharePictureUrl);
  r.flag("social.autoLogin", s.socialAutoLogin);
  r.choice("social.backend", s.socialBackend, {"local", "none"});
  r.flag("analytics.enabled", s.analyticsEnabled);
  r.bytes("analytics.maxBytes", s.analyticsMaxBytes);
  // May be empty, but the key must still be there.
  r.text("fontPath", s.fontPath, true);
  if (!r.error.empty()) {
    return {std::nullopt, r.error};
  }
  return {s, {}};
}

SettingsResult loadSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return {std::nullopt, path + ": cannot be read"};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseSettings(text.str(), path);
}

} // namespace game
