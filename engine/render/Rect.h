#pragma once

#include "engine/core/Vec2.h"

namespace eng {

// An axis-aligned rectangle: top-left corner and size, in pixels (y down) or reference pixels.
struct Rect {
  float x = 0.f;
  float y = 0.f;
  float w = 0.f;
  float h = 0.f;

  constexpr bool operator==(const Rect&) const = default;
  [[nodiscard]] constexpr float right() const { return x + w; }
  [[nodiscard]] constexpr float bottom() const { return y + h; }
  [[nodiscard]] constexpr Vec2 position() const { return {x, y}; }
  [[nodiscard]] constexpr Vec2 size() const { return {w, h}; }
  [[nodiscard]] constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Edges on the left and top count as inside, right and bottom do not, so that two
  // rectangles side by side never both claim the pixel between them.
  [[nodiscard]] constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  [[nodiscard]] constexpr bool empty() const { return w <= 0.f || h <= 0.f; }
};

} // namespace eng
