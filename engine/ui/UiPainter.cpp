#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace eng {

Color UiPainter::multiply(Color a, Color b) {
  auto m = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void UiPainter::fill(const Rect& reference, Color c) {
  const Color col = multiply(c, tint_);
  if (col.a == 0) {
    return;
  }
  out_.fillRect(lb_.toOutput(reference), col);
  ++drawn_;
}

void UiPainter::sprite(std::string_view name, const Rect& reference, Color c, const Rect& source) {
  const Color col = multiply(c, tint_);
  if (name.empty() || col.a == 0 || reference.empty() || source.empty()) {
    return;
  }
  SpriteDraw d;
  d.sprite = name;
  d.dest = lb_.toOutput(reference);
  d.rasterSize = {d.dest.w / source.w, d.dest.h / source.h};
  d.source = source;
  d.color = col;
  out_.drawSprite(d);
  ++drawn_;
}

void UiPainter::sliced(std::string_view name, const Rect& reference, float border, Color c) {
  const Vec2 natural = out_.spriteSize(name);
  if (border <= 0.f || natural.x <= 0.f || natural.y <= 0.f) {
    sprite(name, reference, c);
    return;
  }
  const Color col = multiply(c, tint_);
  if (col.a == 0 || reference.empty()) {
    return;
  }
  const Rect dest = lb_.toOutput(reference);
  // Corners as large as the sprite's border on the reference screen, smaller if they would
  // not fit.
  const float bx = std::min(border * lb_.scale, dest.w * 0.5f);
  const float by = std::min(border * lb_.scale, dest.h * 0.5f);
  const float ux = std::min(border / natural.x, 0.5f);
  const float uy = std::min(border / natural.y, 0.5f);
  // Whole-pixel edges so that the nine pieces meet without seams.
  const std::array<float, 4> xs{std::round(dest.x), std::round(dest.x + bx), std::round(dest.right() - bx),
                                std::round(dest.right())};
  const std::array<float, 4> ys{std::round(dest.y), std::round(dest.y + by), std::round(dest.bottom() - by),
                                std::round(dest.bottom())};
  const std::array<float, 4> us{0.f, ux, 1.f - ux, 1.f};
  const std::array<float, 4> vs{0.f, uy, 1.f - uy, 1.f};
  SpriteDraw d;
  d.sprite = name;
  d.rasterSize = {natural.x * lb_.scale, natural.y * lb_.scale};
  d.color = col;
  for (std::size_t j = 0; j < 3; ++j) {
    for (std::size_t i = 0; i < 3; ++i) {
      d.dest = {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      d.source = {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      if (!d.dest.empty() && !d.source.empty()) {
        out_.drawSprite(d);
      }
    }
  }
  ++drawn_;
}

void UiPainter::triangles(std::string_view name, const Rect& reference, std::span<const Vec2> corners, Color c) {
  const Color col = multiply(c, tint_);
  if (name.empty() || col.a == 0 || corners.empty() || reference.empty()) {
    return;
  }
  const Rect dest = lb_.toOutput(reference);
  std::vector<SpriteVertex> v;
  v.reserve(corners.size());
  for (Vec2 f : corners) {
    v.push_back({{dest.x + f.x * dest.w, dest.y + f.y * dest.h}, f});
  }
  out_.drawTriangles(name, dest.size(), v, col);
  ++drawn_;
}

void UiPainter::text(const TextBlock& block, Vec2 offset, Color mul) {
  for (const PlacedText& p : block.pieces) {
    const Color col = multiply(multiply(p.style.color, mul), tint_);
    if (col.a == 0 || p.text.empty()) {
      continue;
    }
    out_.drawText(p.text, p.pixelSize, p.style.bold, p.position + offset, col);
  }
  ++drawn_;
}

} // namespace eng
