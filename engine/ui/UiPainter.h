#pragma once

#include <span>
#include <string_view>

#include "engine/render/DrawBackend.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/TextLayout.h"

namespace eng {

// What a widget draws with: reference-pixel rectangles turned into output pixels through the
// letterbox, and colours multiplied by the tint of the buttons above it (dimmed, pressed).
class UiPainter {
public:
  UiPainter(DrawBackend& out, const Letterbox& lb) : out_(out), lb_(lb) {}

  [[nodiscard]] DrawBackend& backend() { return out_; }
  [[nodiscard]] const Letterbox& letterbox() const { return lb_; }
  [[nodiscard]] Color tint() const { return tint_; }
  void setTint(Color t) { tint_ = t; }
  [[nodiscard]] int drawn() const { return drawn_; }

  void fill(const Rect& reference, Color c);
  // The part `source` (fractions) of a sprite stretched over a reference rectangle; the whole
  // sprite is rasterised at the size it would have if drawn entire.
  void sprite(std::string_view name, const Rect& reference, Color c, const Rect& source = {0.f, 0.f, 1.f, 1.f});
  // A nine-slice sprite: corners of `border` sprite units keep their size (1 unit = 1 reference
  // pixel), edges and middle stretch; a rectangle smaller than two corners shrinks them.
  void sliced(std::string_view name, const Rect& reference, float border, Color c);
  // Triangles with corners in fractions of the rectangle (and of the sprite).
  void triangles(std::string_view name, const Rect& reference, std::span<const Vec2> corners, Color c);
  void text(const TextBlock& block, Vec2 offset, Color multiply);

  [[nodiscard]] static Color multiply(Color a, Color b);

private:
  DrawBackend& out_;
  const Letterbox& lb_;
  Color tint_ = Color::white();
  int drawn_ = 0;
};

} // namespace eng
