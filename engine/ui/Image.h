#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace eng {

// How much of an image is shown by its fill amount.
enum class FillMethod {
  None,       // all of it
  Horizontal, // from the left (or the right, when filled from the end)
  Vertical,   // from the bottom (or the top)
  Radial,     // a clock hand from twelve o'clock, clockwise (or counter-clockwise)
};

// A sprite (or a plain colour, when it has no sprite) stretched over its rectangle.
class Image : public Widget {
public:
  Image() { raycastTarget = true; }
  explicit Image(std::string spriteName, UiRect r = {}) : Widget(r), sprite(std::move(spriteName)) {
    raycastTarget = true;
  }

  std::string sprite;
  Color color = Color::white();
  float sliceBorder = 0.f;     // nine-slice corners, sprite units; 0 stretches the whole sprite
  bool preserveAspect = false; // fits the sprite's own shape inside the rectangle
  FillMethod fillMethod = FillMethod::None;
  bool fillFromEnd = false;

  // Always within 0..1 (a value that is not a number counts as 0).
  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  // The shown part of a rectangle for a linear fill, in fractions of it (y down).
  [[nodiscard]] static Rect linearFill(FillMethod method, bool fromEnd, float amount);
  // The shown part for a radial fill: triangles (three corners each) in fractions (y down).
  [[nodiscard]] static std::vector<Vec2> radialFill(bool counterClockwise, float amount);

  void draw(UiPainter& painter, const Rect& referenceRect) override;

protected:
  // The colour the image is drawn with (a button tints it by its state).
  [[nodiscard]] virtual Color drawColor() const { return color; }
  void drawImage(UiPainter& painter, const Rect& referenceRect, Color c) const;

private:
  float fillAmount_ = 1.f;
};

} // namespace eng
