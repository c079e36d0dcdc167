#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/services/Analytics.h"

namespace game {

// The local analytics back end: each event becomes one line of JSON appended to a file in the
// data folder, {"event": name, "parameters": {...}, "time": "2026-12-25T03:40:12.123Z"}. Past
// `maxBytes` the file moves to "<name>.1" (replacing the older one) and a new one starts, so
// the two together never hold much more than twice the limit.
class AnalyticsFile : public AnalyticsSink {
public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // The wall-clock time of an event, as text (tests fix it).
  using Clock = std::function<std::string()>;

  AnalyticsFile(std::string path, std::int64_t maxBytes, Clock clock = {});

  void record(const Analytics::Event& event) override;

  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] std::string rotatedPath() const { return path_ + ".1"; }
  [[nodiscard]] static std::string lineOf(const Analytics::Event& event, const std::string& time);
  // Now in UTC, to the millisecond, in ISO 8601.
  [[nodiscard]] static std::string utcNow();

private:
  // Drops a last line that a crash cut short, so every line of the file stays whole.
  void mendTornTail(int fd);

  std::string path_;
  std::int64_t maxBytes_;
  Clock clock_;
  bool checkedTail_ = false;
  bool warned_ = false;
};

} // namespace game
