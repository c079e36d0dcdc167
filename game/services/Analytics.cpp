/*
 * Keeps the custom events of the run in memory in the order they came, writes each one to the log,
 * hands it to an optional sink, and answers queries by name by scanning that list.
 */
#include "game/services/Analytics.h"

#include <utility>

#include "engine/platform/Log.h"

namespace game {

namespace {
std::string describe(const Analytics::Value& v) {
  struct Visit {
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return std::to_string(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visit{}, v);
}
} // namespace

Analytics::Analytics(eng::Engine& /*engine*/) {}

Analytics::~Analytics() = default;

void Analytics::setSink(std::unique_ptr<AnalyticsSink> sink) {
  sink_ = std::move(sink);
}

void Analytics::customEvent(std::string name, Values values) {
  std::string line = "Analytics event \"" + name + "\"";
  for (const auto& [key, value] : values) {
    line += " [" + key + "=" + describe(value) + "]";
  }
  eng::log::info(line);
  // The log line is built first because the name and the values are moved away here. The reference
  // the sink gets holds only until a later event makes the vector grow.
  events_.push_back(Event{std::move(name), std::move(values)});
  if (sink_) {
    sink_->record(events_.back());
  }
}

int Analytics::count(std::string_view name) const {
  int n = 0;
  for (const Event& e : events_) {
    n += e.name == name ? 1 : 0;
  }
  return n;
}

const Analytics::Event* Analytics::last(std::string_view name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->name == name) {
      return &*it;
    }
  }
  return nullptr;
}

} // namespace game
