#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Behaviour;
class Engine;
} // namespace eng

namespace app {

// What happened in each game of a run, as the notifications tell it: every notification by
// name with its count, when the chicken was fired and when its flight ended, and the distance
// the controller measured. A game runs from one load of "GameScene" to the next (the first
// one from the start of the run). It listens to every post of the hub.
class GameTally : public eng::EngineService {
public:
  struct Game {
    std::map<std::string, int, std::less<>> events;
    double startTime = 0.0;         // game time, seconds
    double startUnscaledTime = 0.0; // the same, counting paused time too
    std::uint64_t startFrame = 0;
    std::optional<double> launchTime;    // "cannonDisparado"
    std::optional<double> flightEndTime; // "partidaTerminada"
    std::optional<float> distance;       // measured at the end of the flight
    std::int32_t distanceWhole = 0;
  };

  explicit GameTally(eng::Engine& engine);
  ~GameTally() override;

  [[nodiscard]] const std::vector<Game>& games() const { return games_; }
  [[nodiscard]] const Game& current() const { return games_.back(); }
  [[nodiscard]] int count(std::string_view name) const;

  void sceneUnloading() override;

private:
  void posted(std::string_view name, const eng::Behaviour* sender);
  void beginGame();

  eng::Engine& engine_;
  std::vector<Game> games_;
};

} // namespace app
