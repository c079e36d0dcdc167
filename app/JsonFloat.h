#pragma once

#include <array>
#include <charconv>
#include <cstdlib>

namespace app {

// The double whose shortest text reads back as the same float: JSON then shows 12.3 and not
// the 12.300000190734863 a plain widening prints, and reading it back gives the float exactly.
inline double shortestDouble(float v) {
  std::array<char, 32> text{};
  auto [end, ec] = std::to_chars(text.data(), text.data() + text.size() - 1, v);
  if (ec != std::errc{}) {
    return static_cast<double>(v);
  }
  *end = '\0';
  return std::strtod(text.data(), nullptr);
}

} // namespace app
