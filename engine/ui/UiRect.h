#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace eng {

// Where a widget sits inside its parent's rectangle, in reference pixels (y down).
// The anchors are fractions of the parent (0,0 its top-left corner, 1,1 its bottom-right);
// with both anchors at one point the widget keeps its size, with anchors apart it stretches
// with the parent and `size` is added to the anchors' span. `position` moves the pivot away
// from the anchor point.
struct UiRect {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100.f, 100.f};

  // A fixed-size widget whose pivot is the anchor: at({0, 0}, {20, 20}, size) puts its top-left
  // corner 20 px from the parent's; at({0.5f, 0.5f}, {}, size) centres it.
  [[nodiscard]] static constexpr UiRect at(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  // Fills the parent, less a margin on every side.
  [[nodiscard]] static constexpr UiRect fill(float margin = 0.f) {
    return {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {}, {-2.f * margin, -2.f * margin}};
  }

  [[nodiscard]] constexpr Rect resolve(const Rect& parent) const {
    const Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    const Vec2 s{hi.x - lo.x + size.x, hi.y - lo.y + size.y};
    const Vec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    return {anchorPoint.x + position.x - s.x * pivot.x, anchorPoint.y + position.y - s.y * pivot.y, s.x, s.y};
  }
};

} // namespace eng
