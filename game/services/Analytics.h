#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

class AnalyticsSink;

// Named custom events with optional values, recorded at fixed points of the game. They are
// kept in memory (tests and the autoplay bot read them), written to the developer log and
// handed to the back end the settings choose (a file of JSON lines, or none).
class Analytics : public eng::EngineService {
public:
  using Value = std::variant<std::int64_t, double, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  struct Event {
    std::string name;
    Values values;
  };

  explicit Analytics(eng::Engine& /*engine*/);
  ~Analytics() override;

  void customEvent(std::string name, Values values = {});

  // Null: the events stay in memory only.
  void setSink(std::unique_ptr<AnalyticsSink> sink);
  [[nodiscard]] AnalyticsSink* sink() const { return sink_.get(); }

  [[nodiscard]] const std::vector<Event>& events() const { return events_; }
  [[nodiscard]] int count(std::string_view name) const;
  // The last event of that name, or null.
  [[nodiscard]] const Event* last(std::string_view name) const;

private:
  std::vector<Event> events_;
  std::unique_ptr<AnalyticsSink> sink_;
};

// Where recorded events go beyond memory.
class AnalyticsSink {
public:
  virtual ~AnalyticsSink() = default;
  virtual void record(const Analytics::Event& event) = 0;
};

} // namespace game
