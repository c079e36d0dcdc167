/*
 * Turns drawing calls given in reference pixels into backend calls in output pixels. A piece's
 * colour is first multiplied by the current tint, and one that ends up fully transparent is
 * dropped; its rectangle then goes through the letterbox. Text differs: it arrives already laid
 * out in output pixels, so it gets only its colour and an offset.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

Color UiPainter::multiply(Color a, Color b) {
  // Adding 127 rounds to the nearest step, so white changes nothing (200 * 255 gives 200) and 128
  // * 128 gives 64.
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
  // The size of the whole sprite, not of the part: a source 0.25 wide shown 50 px wide asks for
  // 200 px.
  d.rasterSize = {d.dest.w / source.w, d.dest.h / source.h};
  d.source = source;
  d.color = col;
  out_.drawSprite(d);
  ++drawn_;
}

void UiPainter::sliced(std::string_view name, const Rect& reference, float border, Color c) {
  const Vec2 natural = out_.spriteSize(name);
  if (border <= 0.f || natural.x <= 0.f || natural.y <= 0.f) {
    // Passes c untinted, since sprite() applies the tint itself.
    sprite(name, reference, c);
    return;
  }
  const Color col = multiply(c, tint_);
  if (col.a == 0 || reference.empty()) {
    return;
  }
  SlicedDraw d;
  d.sprite = name;
  d.dest = lb_.toOutput(reference);
  // Corners as large as the sprite's border on the reference screen, smaller if they would
  // not fit.
  d.corner = {std::min(border * lb_.scale, d.dest.w * 0.5f), std::min(border * lb_.scale, d.dest.h * 0.5f)};
  // The border as a share of the sprite, at most half: 16 units of a 64-unit sprite give 0.25.
  d.cornerFraction = {std::min(border / natural.x, 0.5f), std::min(border / natural.y, 0.5f)};
  d.rasterSize = {natural.x * lb_.scale, natural.y * lb_.scale};
  d.color = col;
  out_.drawSliced(d);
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
    // The fraction f is both the place in the rectangle and the sprite coordinate.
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
  // A block counts as one piece, however many runs it holds.
  ++drawn_;
}

} // namespace eng
