/*
 * Cuts a nine-slice sprite into a 3 x 3 grid of ordinary sprite draws, row by row from the top
 * left, and passes the pieces that have a size to the back end's own drawSprite.
 */
#include "engine/render/DrawBackend.h"

#include <cmath>

namespace eng {

DrawBackend::~DrawBackend() = default;

std::array<SpriteDraw, 9> DrawBackend::slices(const SlicedDraw& s) {
  const Rect& d = s.dest;
  // Edges are rounded, not widths, so neighbours share the same edge. With x 10.4, width 100 and
  // corner 8 the edges are 10, 18, 102 and 110, and the middle is 84 wide.
  const std::array<float, 4> xs{std::round(d.x), std::round(d.x + s.corner.x), std::round(d.right() - s.corner.x),
                                std::round(d.right())};
  const std::array<float, 4> ys{std::round(d.y), std::round(d.y + s.corner.y), std::round(d.bottom() - s.corner.y),
                                std::round(d.bottom())};
  const std::array<float, 4> us{0.f, s.cornerFraction.x, 1.f - s.cornerFraction.x, 1.f};
  const std::array<float, 4> vs{0.f, s.cornerFraction.y, 1.f - s.cornerFraction.y, 1.f};
  std::array<SpriteDraw, 9> out{};
  for (std::size_t j = 0; j < 3; ++j) {
    for (std::size_t i = 0; i < 3; ++i) {
      SpriteDraw& p = out[j * 3 + i];
      p.sprite = s.sprite;
      p.rasterSize = s.rasterSize;
      p.color = s.color;
      p.dest = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      p.source = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
    }
  }
  return out;
}

void DrawBackend::drawSliced(const SlicedDraw& s) {
  for (const SpriteDraw& p : slices(s)) {
    if (!p.dest.empty() && !p.source.empty()) {
      drawSprite(p);
    }
  }
}

} // namespace eng
