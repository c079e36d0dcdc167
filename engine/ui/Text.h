#pragma once

#include <string>

#include "engine/render/Letterbox.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widget.h"

namespace eng {

// A text label: rich-text tags (<size=N>, <b>, <color=...>), "\n" line breaks, wrapping at the
// rectangle's width, alignment in it, an optional drop shadow. Sizes are reference pixels.
class Text : public Widget {
public:
  Text() = default;
  Text(std::string t, UiRect r, int size = 24) : Widget(r), text(std::move(t)), fontSize(size) {}

  std::string text;
  int fontSize = 24;
  Color color = Color::white();
  bool bold = false;
  HAlign align = HAlign::Center;
  VAlign valign = VAlign::Middle;
  bool wrap = true;
  float lineSpacing = 1.f;
  Color shadowColor{0, 0, 0, 0}; // alpha 0: no shadow
  Vec2 shadowOffset{2.f, 2.f};   // reference pixels

  // The laid-out text for a back end and a letterbox; kept until something changes.
  const TextBlock& layoutFor(DrawBackend& out, const Letterbox& lb, const Rect& referenceRect);

  void draw(UiPainter& painter, const Rect& referenceRect) override;

private:
  struct Key {
    std::string text;
    int fontSize;
    Color color;
    bool bold;
    HAlign align;
    VAlign valign;
    bool wrap;
    float lineSpacing;
    Rect box;
    float scale;
    const DrawBackend* backend;
    bool operator==(const Key&) const = default;
  };
  Key key_{};
  bool laidOut_ = false;
  TextBlock block_;
};

} // namespace eng
