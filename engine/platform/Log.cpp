/*
 * Keeps the developer log in one State that is built on first use and shared by the functions
 * here. Both levels pass through write, which stores the line first and prints it only when the
 * log is not quiet.
 */
#include "engine/platform/Log.h"

#include <iostream>

namespace eng::log {

namespace {
struct State {
  std::vector<Line> lines;
  bool quiet = false;
};
State& state() {
  static State s;
  return s;
}
// Old lines go once the log is long: a long session must not grow without bound.
constexpr std::size_t kMaxLines = 10000;

void write(Level level, std::string_view text) {
  State& s = state();
  // At 10000 lines the oldest 5000 go in one erase, so the costly shift happens once per 5000
  // writes. References and iterators into lines() do not survive it.
  if (s.lines.size() >= kMaxLines) {
    s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(kMaxLines / 2));
  }
  s.lines.push_back(Line{level, std::string(text)});
  if (!s.quiet) {
    std::cerr << (level == Level::Warning ? "[warning] " : "[info] ") << text << '\n';
  }
}
} // namespace

void info(std::string_view text) {
  write(Level::Info, text);
}
void warning(std::string_view text) {
  write(Level::Warning, text);
}
const std::vector<Line>& lines() {
  return state().lines;
}
bool contains(std::string_view fragment) {
  for (const Line& l : state().lines) {
    if (l.text.find(fragment) != std::string::npos) {
      return true;
    }
  }
  return false;
}
void clear() {
  state().lines.clear();
}
void setQuiet(bool quiet) {
  state().quiet = quiet;
}

} // namespace eng::log
