/*
 * Turns the JSON text of the missions into a checked MissionCatalogue, or into one error that
 * names the wrong entry. readMissionCatalogue loads the bytes, parseMissionCatalogue checks the
 * frame of the document and readMission checks one entry; on the way back the outer two put their
 * own place in front of a mission's error. Reading stops at the first fault, so a catalogue comes
 * out only when the whole text has passed. MissionCatalogueStore keeps the outcome for the game,
 * while checkMissionCatalogue takes the same path and returns the error alone.
 */
#include "game/quests/MissionCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"
#include "game/quests/QuestCounters.h"

namespace game {

namespace {

using Json = nlohmann::json;

struct KindName {
  std::string_view name;
  MissionKind kind;
};
// readMission looks a kind up here by its exact spelling. Its error message lists the same three
// names, so a new kind needs both, and a case in knownCounter.
constexpr std::array<KindName, 3> kKinds{{
    {"event", MissionKind::Event},
    {"cumulative", MissionKind::Cumulative},
    {"per-game", MissionKind::PerGame},
}};

// A text of the file: present, a string, not empty.
std::string textOf(const Json& entry, const char* key, std::string& error) {
  const auto it = entry.find(key);
  // get_ref throws on a value of another type, so is_string has to be tested before it.
  if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    error = std::string("\"") + key + "\" must be a text that is not empty";
    return {};
  }
  return it->get<std::string>();
}

// Reads m.kind and m.counter, so both must be filled before the call. "metrosPartida" passes for
// PerGame but is refused for Cumulative.
bool knownCounter(const Mission& m) {
  switch (m.kind) {
  case MissionKind::Event:
    return std::ranges::find(questCounterNames(), m.counter) != questCounterNames().end();
  case MissionKind::Cumulative:
    return m.counter == "metrosQuest";
  case MissionKind::PerGame:
    return m.counter == "metrosPartida" || m.counter == "monedasPartida";
  }
  return false;
}

// One mission, or why it is wrong.
std::optional<Mission> readMission(const Json& entry, std::int32_t expected, std::string& error) {
  if (!entry.is_object()) {
    error = "must be an object";
    return std::nullopt;
  }
  Mission m;
  const auto number = entry.find("number");
  // Compared as 64 bits, before any narrowing: 4294967297 cut to 32 bits would pass for 1.
  if (number == entry.end() || !number->is_number_integer() || number->get<std::int64_t>() != expected) {
    error = "\"number\" must be " + std::to_string(expected) + ": the missions are numbered from 1, in order";
    return std::nullopt;
  }
  m.number = expected;
  const std::string kind = textOf(entry, "kind", error);
  const auto* const k = std::ranges::find(kKinds, kind, &KindName::name);
  if (k == kKinds.end()) {
    error = R"("kind" must be "event", "cumulative" or "per-game")";
    return std::nullopt;
  }
  m.kind = k->kind;
  m.counter = textOf(entry, "counter", error);
  // This test relies on error being empty at entry; a bad "kind" has already returned, so what it
  // finds comes from "counter".
  if (!error.empty()) {
    return std::nullopt;
  }
  if (!knownCounter(m)) {
    error = R"("counter" ")" + m.counter + R"(" is not a counter a mission of kind ")" + kind + R"(" can count)";
    return std::nullopt;
  }
  const auto target = entry.find("target");
  // The type is tested first because get throws on a value that is no number; 5.0 is refused too,
  // being a float. The upper bound, 2147483647, lets the narrowing below keep the value whole.
  if (target == entry.end() || !target->is_number_integer() || target->get<std::int64_t>() < 1 ||
      target->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
    error = "\"target\" must be a whole number from 1 up";
    return std::nullopt;
  }
  m.target = target->get<std::int32_t>();
  m.es = textOf(entry, "es", error);
  // Skipped after a bad "es", since a second failure would overwrite the first message.
  if (error.empty()) {
    m.en = textOf(entry, "en", error);
  }
  if (!error.empty()) {
    return std::nullopt;
  }
  if (const auto shows = entry.find("showsCount"); shows != entry.end()) {
    if (!shows->is_boolean()) {
      error = "\"showsCount\" must be true or false";
      return std::nullopt;
    }
    m.showsCount = shows->get<bool>();
  }
  for (const auto& [key, separator] : {std::pair{"separatorEs", &m.separatorEs}, {"separatorEn", &m.separatorEn}}) {
    if (const auto it = entry.find(key); it != entry.end()) {
      *separator = textOf(entry, key, error);
      if (!error.empty()) {
        return std::nullopt;
      }
    }
  }
  return m;
}

} // namespace

const std::vector<std::string_view>& questCounterNames() {
#define VORTELAN_NAME(name, notification) #name,
  // Built once, on the first call; the views point at string literals, so they stay valid for the
  // whole run.
  static const std::vector<std::string_view> names{VORTELAN_QUEST_COUNTERS(VORTELAN_NAME)};
#undef VORTELAN_NAME
  return names;
}

// For an Event or Cumulative mission with target 5, the default separator and showsCount on, a
// value of 2.4 adds "2/5" to the words.
std::string Mission::text(bool english, double value) const {
  std::string out = english ? en : es;
  if (kind == MissionKind::PerGame || !showsCount) {
    return out;
  }
  // The distance counts in fractions of a metre; a slot shows whole ones.
  out += std::to_string(std::llround(value));
  out += english ? separatorEn : separatorEs;
  out += std::to_string(target);
  return out;
}

const Mission* MissionCatalogue::find(std::int32_t number) const {
  // last() is 0 for an empty catalogue, so every number gives null there. The pointer returned
  // otherwise leads into `missions` and does not survive a change to that vector.
  if (number < 1 || number > last()) {
    return nullptr;
  }
  return &missions[static_cast<std::size_t>(number - 1)];
}

MissionCatalogueResult parseMissionCatalogue(std::string_view text) {
  const auto parsed = eng::parseJson<Json>(text);
  if (!parsed.ok()) {
    return {std::nullopt, parsed.error()};
  }
  const Json& doc = parsed.doc;
  if (!doc.is_object()) {
    return {std::nullopt, "must be a JSON object"};
  }
  MissionCatalogue out;
  const auto noMore = doc.find("noMoreMissions");
  std::string error;
  if (noMore == doc.end() || !noMore->is_object()) {
    return {std::nullopt, R"(noMoreMissions: must be an object with "es" and "en")"};
  }
  out.noMoreEs = textOf(*noMore, "es", error);
  if (error.empty()) {
    out.noMoreEn = textOf(*noMore, "en", error);
  }
  if (!error.empty()) {
    return {std::nullopt, "noMoreMissions: " + error};
  }
  const auto missions = doc.find("missions");
  if (missions == doc.end() || !missions->is_array() || missions->empty()) {
    return {std::nullopt, "missions: must be a list of missions that is not empty"};
  }
  for (std::size_t i = 0; i < missions->size(); ++i) {
    // Index 11 must hold mission 12, so that find can go straight from a number to its index.
    const auto expected = static_cast<std::int32_t>(i + 1);
    std::optional<Mission> m = readMission((*missions)[i], expected, error);
    if (!m) {
      return {std::nullopt, "missions[" + std::to_string(i) + "] (mission " + std::to_string(expected) + "): " + error};
    }
    out.missions.push_back(std::move(*m));
  }
  return {std::move(out), {}};
}

MissionCatalogueResult readMissionCatalogue(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return {std::nullopt, path + ": cannot be read"};
  }
  std::ostringstream text;
  text << in.rdbuf();
  MissionCatalogueResult result = parseMissionCatalogue(text.str());
  if (!result.catalogue) {
    result.error = path + ": " + result.error;
  }
  return result;
}

std::string checkMissionCatalogue(const std::string& path) {
  return readMissionCatalogue(path).error;
}

MissionCatalogueStore::MissionCatalogueStore(eng::Engine& engine) : engine_(engine) {}

const MissionCatalogue& MissionCatalogueStore::catalogue() {
  if (!catalogue_) {
    MissionCatalogueResult read = readMissionCatalogue(engine_.platform().assetPath(std::string(kFile)));
    if (!read.catalogue) {
      eng::log::warning("no missions: " + read.error);
      // The empty catalogue is stored like a good one, so the file is not tried again on the next
      // call and the warning is not repeated.
      read.catalogue.emplace();
    }
    catalogue_ = std::move(read.catalogue);
  }
  return *catalogue_;
}

} // namespace game
