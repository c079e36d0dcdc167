/*
 * Keeps a value between two bounds and draws it as a bar. The setters of the value and the bounds
 * go through clamped, so value_ fits the bounds of that moment; draw gets the fill from fillRect,
 * which uses normalizedValue, and puts the handle on the fill's moving end.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiPainter.h"

namespace eng {

float Slider::clamped(float v) const {
  // The bounds may be set in reverse, and std::clamp needs the lower one first.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  if (wholeNumbers) {
    v = std::round(v);
  }
  return std::clamp(v, lo, hi);
}

void Slider::setValue(float v) {
  if (!std::isnan(v)) {
    value_ = clamped(v);
  }
}

void Slider::setMinValue(float v) {
  if (!std::isnan(v)) {
    min_ = wholeNumbers ? std::round(v) : v;
    value_ = clamped(value_);
  }
}

void Slider::setMaxValue(float v) {
  if (!std::isnan(v)) {
    max_ = wholeNumbers ? std::round(v) : v;
    value_ = clamped(value_);
  }
}

float Slider::normalizedValue() const {
  const float span = max_ - min_;
  if (span == 0.f) {
    return 0.f;
  }
  // The signs cancel for reversed bounds: min 10, max 0 and value 2.5 give -7.5 / -10 = 0.75.
  return std::clamp((value_ - min_) / span, 0.f, 1.f);
}

void Slider::setNormalizedValue(float t) {
  if (!std::isnan(t)) {
    // With wholeNumbers the result may move: 0.25 of 0 to 10 is 2.5, stored as 3 and read back as
    // 0.3.
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f));
  }
}

Rect Slider::fillRect(const Rect& referenceRect) const {
  // An inset of 3 leaves 94 x 14 of a 100 x 20 bar; one too large for the bar gives size 0, not a
  // negative size.
  const Rect r{referenceRect.x + fillInset, referenceRect.y + fillInset,
               std::max(0.f, referenceRect.w - 2.f * fillInset), std::max(0.f, referenceRect.h - 2.f * fillInset)};
  const float t = normalizedValue();
  switch (direction) {
  case Direction::LeftToRight:
    return {r.x, r.y, r.w * t, r.h};
  case Direction::RightToLeft:
    return {r.right() - r.w * t, r.y, r.w * t, r.h};
  case Direction::BottomToTop:
    return {r.x, r.bottom() - r.h * t, r.w, r.h * t};
  case Direction::TopToBottom:
    return {r.x, r.y, r.w, r.h * t};
  }
  return r;
}

void Slider::draw(UiPainter& painter, const Rect& referenceRect) {
  auto image = [&](const std::string& sprite, const Rect& r, Color c) {
    if (sprite.empty()) {
      painter.fill(r, c);
    } else if (sliceBorder > 0.f) {
      painter.sliced(sprite, r, sliceBorder, c);
    } else {
      painter.sprite(sprite, r, c);
    }
  };
  image(backgroundSprite, referenceRect, backgroundColor);
  const Rect f = fillRect(referenceRect);
  if (!f.empty()) {
    image(fillSprite, f, fillColor);
  }
  if (!handleSprite.empty()) {
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float d = horizontal ? referenceRect.h * 1.3f : referenceRect.w * 1.3f;
    Vec2 c = referenceRect.center();
    if (horizontal) {
      // At value 0 the fill has no size but still a place, so the handle sits at the starting end.
      c.x = direction == Direction::LeftToRight ? f.right() : f.x;
    } else {
      c.y = direction == Direction::BottomToTop ? f.y : f.bottom();
    }
    painter.sprite(handleSprite, {c.x - d * 0.5f, c.y - d * 0.5f, d, d}, Color::white());
  }
}

} // namespace eng
