#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawBackend.h"
#include "engine/render/Rect.h"
#include "engine/ui/RichText.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A piece of text placed in the output: its top-left corner and its size in output pixels.
struct PlacedText {
  std::string text;
  TextStyle style;
  int pixelSize = 0;
  Vec2 position;
  float width = 0.f;
};

struct TextBlock {
  std::vector<PlacedText> pieces;
  Vec2 size; // of all the lines, output pixels
  int lineCount = 0;
};

// Lays rich text out in a box: lines broken at line breaks (and between words when the box
// is too narrow, if wrapping), runs of one line sharing a baseline, lines aligned in the box.
// Sizes are reference pixels; `scale` turns them into output pixels, so text is rasterised at
// the size it is shown.
class TextLayout {
public:
  using Measure = std::function<TextMetrics(std::string_view utf8, int pixelSize, bool bold)>;

  struct Options {
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.f;
    float scale = 1.f;
  };

  [[nodiscard]] static TextBlock layout(const std::vector<TextRun>& runs, const Rect& box, const Options& options,
                                        const Measure& measure);
  [[nodiscard]] static int pixelSizeOf(int referenceSize, float scale);
};

} // namespace eng
