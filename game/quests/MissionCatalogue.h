#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// What a mission counts: notifications with a counter kept from game to game, the metres of
// every game added up, or one game's metres or coins alone.
enum class MissionKind { Event, Cumulative, PerGame };

// One mission of the catalogue, as assets/quests/missions.json gives it.
struct Mission {
  std::int32_t number = 0;
  MissionKind kind = MissionKind::Event;
  std::string counter; // an event counter, "metrosQuest", "metrosPartida" or "monedasPartida"
  std::int32_t target = 0;
  std::string es;
  std::string en;
  bool showsCount = true; // false: the text alone, with no count after it
  std::string separatorEs = "/";
  std::string separatorEn = "/";

  // The text a slot shows with the counter at `value`: the mission's words, then, unless it is
  // judged on one game alone, the value and its target ("Take a dip \n 5 times \n2/5").
  [[nodiscard]] std::string text(bool english, double value) const;
};

// The ordered catalogue: every mission from 1 up, and the text of a slot past the last one.
struct MissionCatalogue {
  std::vector<Mission> missions; // missions[i] is number i + 1
  std::string noMoreEs;
  std::string noMoreEn;

  [[nodiscard]] const Mission* find(std::int32_t number) const;
  [[nodiscard]] const std::string& noMore(bool english) const { return english ? noMoreEn : noMoreEs; }
  [[nodiscard]] std::int32_t last() const { return static_cast<std::int32_t>(missions.size()); }
};

struct MissionCatalogueResult {
  std::optional<MissionCatalogue> catalogue;
  std::string error; // names the entry that is wrong ("missions[11] (mission 12): ...")
};

// The event counters by name, in the controller's order.
[[nodiscard]] const std::vector<std::string_view>& questCounterNames();

[[nodiscard]] MissionCatalogueResult parseMissionCatalogue(std::string_view text);
[[nodiscard]] MissionCatalogueResult readMissionCatalogue(const std::string& path);
// Empty when the file is sound; otherwise what is wrong, naming the file and the entry.
[[nodiscard]] std::string checkMissionCatalogue(const std::string& path);

// The catalogue the game plays with, read once from the assets when first asked for. A broken
// file is refused at start (app), so here it only leaves the catalogue empty.
class MissionCatalogueStore : public eng::EngineService {
public:
  explicit MissionCatalogueStore(eng::Engine& engine);
  [[nodiscard]] const MissionCatalogue& catalogue();
  // For a test or a tool that plays with a catalogue of its own.
  void set(MissionCatalogue catalogue) { catalogue_ = std::move(catalogue); }

  static constexpr std::string_view kFile = "quests/missions.json";

private:
  eng::Engine& engine_;
  std::optional<MissionCatalogue> catalogue_;
};

} // namespace game
