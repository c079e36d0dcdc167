#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {

// A bar whose value always lies between its minimum and maximum, drawn as a background with a
// fill over the part the value reaches. The game's power, energy and level bars.
class Slider : public Widget {
public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() { raycastTarget = true; }
  explicit Slider(UiRect r) : Widget(r) { raycastTarget = true; }

  std::string backgroundSprite = "ui/bar_back";
  Color backgroundColor = Color::white();
  std::string fillSprite = "ui/bar_fill";
  Color fillColor = Color::white();
  float sliceBorder = 0.f;  // nine-slice corners of both sprites, sprite units
  float fillInset = 0.f;    // reference pixels between the background's edge and the fill
  std::string handleSprite; // empty: no handle
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false; // values are rounded to whole numbers

  [[nodiscard]] float minValue() const { return min_; }
  [[nodiscard]] float maxValue() const { return max_; }
  [[nodiscard]] float value() const { return value_; }
  // The value is kept between the two bounds, whichever is the larger; changing a bound
  // clamps the value again. A value that is not a number is ignored.
  void setValue(float v);
  void setMinValue(float v);
  void setMaxValue(float v);
  // Where the value lies between the bounds, 0..1 (0 when they are equal).
  [[nodiscard]] float normalizedValue() const;
  void setNormalizedValue(float t);

  // The part of a rectangle the fill covers at the current value.
  [[nodiscard]] Rect fillRect(const Rect& referenceRect) const;

  void draw(UiPainter& painter, const Rect& referenceRect) override;

private:
  [[nodiscard]] float clamped(float v) const;
  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
};

} // namespace eng
