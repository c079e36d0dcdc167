/*
 * Draws a label from a layout kept between calls. draw asks layoutFor for the block, which is
 * parsed and laid out again only when its inputs differ from the last ones.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiPainter.h"

namespace eng {

const TextBlock& Text::layoutFor(DrawBackend& out, const Letterbox& lb, const Rect& referenceRect) {
  const Rect box = lb.toOutput(referenceRect);
  // Whatever the layout depends on must be in the key, or a change to it would leave the old block
  // showing.
  Key key{text, fontSize, color, bold, align, valign, wrap, lineSpacing, box, lb.scale, &out};
  if (!laidOut_ || !(key == key_)) {
    const auto runs = parseRichText(text, TextStyle{fontSize, color, bold});
    TextLayout::Options o{align, valign, wrap, lineSpacing, lb.scale};
    block_ = TextLayout::layout(runs, box, o,
                                [&out](std::string_view s, int px, bool b) { return out.measureText(s, px, b); });
    key_ = std::move(key);
    laidOut_ = true;
  }
  return block_;
}

void Text::draw(UiPainter& painter, const Rect& referenceRect) {
  if (text.empty()) {
    return;
  }
  const TextBlock& block = layoutFor(painter.backend(), painter.letterbox(), referenceRect);
  if (shadowColor.a > 0) {
    // The block is in output pixels, so the offset is scaled too: 2 at scale 1.5 is 3.
    const float s = painter.letterbox().scale;
    painter.text(block, {shadowOffset.x * s, shadowOffset.y * s}, shadowColor);
  }
  painter.text(block, {}, Color::white());
}

} // namespace eng
