#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning };

struct Line {
  Level level;
  std::string text;
};

// The developer log: information and warning lines. They go to standard error (unless quiet)
// and are kept in memory so that tests can read what was written.
void info(std::string_view text);
void warning(std::string_view text);

[[nodiscard]] const std::vector<Line>& lines();
[[nodiscard]] bool contains(std::string_view fragment);
void clear();
// Keeps the lines in memory only (tests and headless runs that print JSON).
void setQuiet(bool quiet);

} // namespace eng::log
