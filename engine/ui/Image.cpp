/*
 * Draws a sprite or a plain colour over a rectangle, whole or cut to the fill amount. draw passes
 * the image's colour to drawImage, which fits the rectangle to the sprite's shape if asked and
 * then takes the shown part from linearFill or radialFill, in fractions of that rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiPainter.h"

namespace eng {

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

// Vertical at 0.25, not from the end, gives {0, 0.75, 1, 0.25}: the bottom quarter, as y runs
// down.
Rect Image::linearFill(FillMethod method, bool fromEnd, float amount) {
  const float a = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
  switch (method) {
  case FillMethod::Horizontal:
    return fromEnd ? Rect{1.f - a, 0.f, a, 1.f} : Rect{0.f, 0.f, a, 1.f};
  case FillMethod::Vertical:
    // Bottom up unless filled from the end (the top).
    return fromEnd ? Rect{0.f, 0.f, 1.f, a} : Rect{0.f, 1.f - a, 1.f, a};
  case FillMethod::None:
  case FillMethod::Radial:
    break;
  }
  return {0.f, 0.f, 1.f, 1.f};
}

std::vector<Vec2> Image::radialFill(bool counterClockwise, float amount) {
  const float a = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
  std::vector<Vec2> tris;
  if (a <= 0.f) {
    return tris;
  }
  // Points on the square's edge where a hand at `angle` (0 = up, clockwise on the screen) meets it.
  auto edge = [counterClockwise](float angle) {
    const float s = std::sin(angle) * (counterClockwise ? -1.f : 1.f);
    const float c = -std::cos(angle);
    // Scales the direction until its longer part is 0.5, which puts the point on the square: 45
    // degrees clockwise lands on the corner (1, 0).
    const float k = 0.5f / std::max(std::abs(s), std::abs(c));
    return Vec2{0.5f + s * k, 0.5f + c * k};
  };
  const float end = a * 2.f * kPi;
  const Vec2 centre{0.5f, 0.5f};
  // Break the sweep at the corners (45, 135, 225, 315 degrees) so that each triangle lies on one edge.
  float from = 0.f;
  // An amount of 0.4 ends at 144 degrees and gives three triangles, cut at 45 and 135.
  for (int corner = 0; corner < 4 && from < end; ++corner) {
    const float to = std::min(end, (static_cast<float>(corner) * 0.5f + 0.25f) * kPi);
    if (to > from) {
      tris.insert(tris.end(), {centre, edge(from), edge(to)});
    }
    from = to;
  }
  // Past the last corner, at 315 degrees, one more triangle leads back towards twelve o'clock; a
  // full sweep has five.
  if (from < end) {
    tris.insert(tris.end(), {centre, edge(from), edge(end)});
  }
  return tris;
}

void Image::draw(UiPainter& painter, const Rect& referenceRect) {
  drawImage(painter, referenceRect, drawColor());
}

void Image::drawImage(UiPainter& painter, const Rect& referenceRect, Color c) const {
  Rect r = referenceRect;
  if (preserveAspect && !sprite.empty()) {
    const Vec2 n = painter.backend().spriteSize(sprite);
    if (n.x > 0.f && n.y > 0.f && r.w > 0.f && r.h > 0.f) {
      // A 50 x 50 sprite in a 200 x 100 rectangle takes the smaller factor, 2, and is centred as
      // 100 x 100.
      const float k = std::min(r.w / n.x, r.h / n.y);
      const Vec2 s{n.x * k, n.y * k};
      r = {r.x + (r.w - s.x) * 0.5f, r.y + (r.h - s.y) * 0.5f, s.x, s.y};
    }
  }
  if (fillMethod == FillMethod::None || fillAmount_ >= 1.f) {
    if (sprite.empty()) {
      painter.fill(r, c);
    } else if (sliceBorder > 0.f) {
      painter.sliced(sprite, r, sliceBorder, c);
    } else {
      painter.sprite(sprite, r, c);
    }
    return;
  }
  if (fillAmount_ <= 0.f) {
    return;
  }
  if (fillMethod == FillMethod::Radial) {
    const std::vector<Vec2> tris = radialFill(fillFromEnd, fillAmount_);
    painter.triangles(sprite.empty() ? std::string_view("ui/white") : std::string_view(sprite), r, tris, c);
    return;
  }
  // The same fractions go to the sprite call, so that the picture is cut with the rectangle, not
  // squeezed into it.
  const Rect part = linearFill(fillMethod, fillFromEnd, fillAmount_);
  const Rect shown{r.x + part.x * r.w, r.y + part.y * r.h, part.w * r.w, part.h * r.h};
  if (sprite.empty()) {
    painter.fill(shown, c);
  } else {
    painter.sprite(sprite, shown, c, part);
  }
}

} // namespace eng
