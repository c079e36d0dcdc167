#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace eng {

// The game is laid out for a landscape reference screen of 1280 x 720. Any output (window
// size, aspect ratio, pixel density) shows that screen as large as it fits, centred, with bars
// on the two sides that are left over.
struct Letterbox {
  static constexpr Vec2 kReference{1280.f, 720.f};

  float scale = 1.f;                                   // output pixels per reference pixel
  Rect viewport{0.f, 0.f, kReference.x, kReference.y}; // where the reference screen lies, output pixels

  // A zero or negative output gives a zero scale and an empty viewport: nothing is drawn.
  [[nodiscard]] static Letterbox fit(Vec2 output, Vec2 reference = kReference);

  [[nodiscard]] Vec2 toOutput(Vec2 reference) const {
    return {viewport.x + reference.x * scale, viewport.y + reference.y * scale};
  }
  [[nodiscard]] Rect toOutput(const Rect& reference) const {
    const Vec2 p = toOutput(reference.position());
    return {p.x, p.y, reference.w * scale, reference.h * scale};
  }
  // Points on the bars map outside 0..1280 x 0..720 (see onScreen).
  [[nodiscard]] Vec2 toReference(Vec2 output) const {
    if (scale <= 0.f) {
      return {};
    }
    return {(output.x - viewport.x) / scale, (output.y - viewport.y) / scale};
  }
  // Whether a point of the reference screen is on it, not on the bars beside it.
  [[nodiscard]] static bool onScreen(Vec2 reference) {
    return reference.x >= 0.f && reference.y >= 0.f && reference.x < kReference.x && reference.y < kReference.y;
  }
};

} // namespace eng
