#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// Named custom events with optional values, recorded at fixed points of the game. They are
// kept in memory (tests and the autoplay bot read them) and written to the developer log; a
// network back end can replace the log line without the callers changing.
class Analytics : public eng::EngineService {
public:
  using Value = std::variant<std::int64_t, double, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  struct Event {
    std::string name;
    Values values;
  };

  explicit Analytics(eng::Engine& /*engine*/) {}

  void customEvent(std::string name, Values values = {});

  [[nodiscard]] const std::vector<Event>& events() const { return events_; }
  [[nodiscard]] int count(std::string_view name) const;
  // The last event of that name, or null.
  [[nodiscard]] const Event* last(std::string_view name) const;

private:
  std::vector<Event> events_;
};

} // namespace game
