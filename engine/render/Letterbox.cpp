#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::fit(Vec2 output, Vec2 reference) {
  Letterbox lb;
  if (output.x <= 0.f || output.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) {
    lb.scale = 0.f;
    lb.viewport = {};
    return lb;
  }
  lb.scale = std::min(output.x / reference.x, output.y / reference.y);
  const float w = reference.x * lb.scale;
  const float h = reference.y * lb.scale;
  // Whole-pixel offsets keep text and outlines from blurring across two pixels.
  lb.viewport = {std::floor((output.x - w) * 0.5f), std::floor((output.y - h) * 0.5f), w, h};
  return lb;
}

} // namespace eng
