#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

namespace eng::sdl {

// The root <svg> element of a picture: its size, and a copy of the picture made another size.
// The SVG rasteriser scales by one factor only; a sprite drawn stretched (a white square as a
// strip of soil) is rasterised at its drawn size by giving the root that size and letting the
// view box fill it.
struct SvgRoot {
  Vec2 size{};          // width and height; {0, 0} when either is missing or not a number
  bool viewBox = false; // whether the root has a view box

  // The root of `svg`; nothing when there is no <svg> element.
  [[nodiscard]] static std::optional<SvgRoot> read(std::string_view svg);
  // `svg` with its root `width` x `height` pixels and its view box stretched to fill them;
  // empty when it cannot be (no root, or no view box and no size to make one from).
  [[nodiscard]] static std::string resized(std::string_view svg, int width, int height);
};

} // namespace eng::sdl
