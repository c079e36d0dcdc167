/*
 * Breaks styled runs into lines and places them in a box, in output pixels. layout feeds the runs
 * to LineBuilder, which measures text through the caller's function, closes a line at a line break
 * or when the next word would not fit, and hands over the lines from finish. Alignment needs the
 * total height and the finished line widths, so the pieces are placed in a second pass.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A stretch of one style within a line; its width counts trailing spaces.
struct Segment {
  std::string text;
  TextStyle style;
  int pixelSize;
  float width;
  float ascent;
  float lineHeight;
};

struct Line {
  std::vector<Segment> segments;
  float width = 0.f;
  float ascent = 0.f;
  float height = 0.f;
};

// Splits "one two  three" into "one ", "two  ", "three": each word keeps the spaces after it.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ') {
      ++j;
    }
    while (j < s.size() && s[j] == ' ') {
      ++j;
    }
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') {
    s.remove_suffix(1);
  }
  return s;
}

// Holds the options and the measure function by reference, so both must outlive it. finish moves
// the lines out and has to come last.
class LineBuilder {
public:
  LineBuilder(const TextLayout::Options& o, float maxWidth, const TextLayout::Measure& m)
      : opt_(o), maxWidth_(maxWidth), measure_(m) {}

  void add(const TextRun& run) {
    const int px = TextLayout::pixelSizeOf(run.style.size, opt_.scale);
    if (run.lineBreak) {
      noteStyle(run.style, px);
      finishLine();
      return;
    }
    if (!opt_.wrap || maxWidth_ <= 0.f) {
      append(run.text, run.style, px);
      return;
    }
    // Words are split run by run, so a line may also break where the style changes inside a word.
    for (std::string_view w : words(run.text)) {
      const float lineW = lineWidthWith(w, run.style, px);
      // A word wider than the box gets a line of its own and sticks out; the test for segments
      // keeps a blank line from being put before it. Half a pixel of overrun is allowed.
      if (!current_.segments.empty() && lineW > maxWidth_ + 0.5f) {
        finishLine();
      }
      append(w, run.style, px);
    }
  }

  std::vector<Line> finish(const TextStyle& base) {
    // The last line is kept even when empty: a text ending in a line break has one more line.
    noteStyle(base, TextLayout::pixelSizeOf(base.size, opt_.scale));
    finishLine();
    return std::move(lines_);
  }

private:
  // The width of the current line if `w` were added to it, trailing spaces left out.
  float lineWidthWith(std::string_view w, const TextStyle& style, int px) {
    float width = 0.f;
    for (std::size_t i = 0; i + 1 < current_.segments.size(); ++i) {
      width += current_.segments[i].width;
    }
    if (!current_.segments.empty() && current_.segments.back().style == style) {
      // Text that append would join to the last segment is measured together with it, since the
      // width of joined text need not be the sum of its parts.
      const std::string joined = current_.segments.back().text + std::string(w);
      return width + measure_(trimRight(joined), px, style.bold).width;
    }
    if (!current_.segments.empty()) {
      width += current_.segments.back().width;
    }
    return width + measure_(trimRight(w), px, style.bold).width;
  }

  void append(std::string_view s, const TextStyle& style, int px) {
    if (s.empty()) {
      return;
    }
    if (!current_.segments.empty() && current_.segments.back().style == style) {
      Segment& seg = current_.segments.back();
      seg.text += s;
      seg.width = measure_(seg.text, px, style.bold).width;
    } else {
      const TextMetrics m = measure_(s, px, style.bold);
      current_.segments.push_back({std::string(s), style, px, m.width, m.ascent, m.lineHeight});
    }
    noteStyle(style, px);
  }

  // An empty line still takes the height of the style it is in.
  void noteStyle(const TextStyle& style, int px) {
    const TextMetrics m = measure_("", px, style.bold);
    current_.ascent = std::max(current_.ascent, m.ascent);
    current_.height = std::max(current_.height, m.lineHeight);
  }

  void finishLine() {
    for (const Segment& s : current_.segments) {
      current_.ascent = std::max(current_.ascent, s.ascent);
      current_.height = std::max(current_.height, s.lineHeight);
    }
    // Alignment ignores the spaces at the end of a line.
    float width = 0.f;
    for (std::size_t i = 0; i < current_.segments.size(); ++i) {
      const Segment& s = current_.segments[i];
      // Only the last segment is trimmed, and it is measured again only if that took something
      // off.
      if (i + 1 == current_.segments.size()) {
        const std::string_view t = trimRight(s.text);
        width += t.size() == s.text.size() ? s.width : measure_(t, s.pixelSize, s.style.bold).width;
      } else {
        width += s.width;
      }
    }
    current_.width = width;
    lines_.push_back(std::move(current_));
    // The move leaves the numbers in current_ as they were; without this reset a tall line would
    // pass its height on to the next.
    current_ = Line{};
  }

  const TextLayout::Options& opt_;
  float maxWidth_;
  const TextLayout::Measure& measure_;
  std::vector<Line> lines_;
  Line current_;
};
} // namespace

int TextLayout::pixelSizeOf(int referenceSize, float scale) {
  // Size 24 at scale 1.5 is 36; a tiny scale still gives 1.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(referenceSize) * scale)));
}

TextBlock TextLayout::layout(const std::vector<TextRun>& runs, const Rect& box, const Options& options,
                             const Measure& measure) {
  // With no runs there is still one line, as high as the default style.
  const TextStyle base = runs.empty() ? TextStyle{} : runs.front().style;
  LineBuilder builder(options, box.w, measure);
  for (const TextRun& r : runs) {
    builder.add(r);
  }
  const std::vector<Line> lines = builder.finish(runs.empty() ? base : runs.back().style);

  TextBlock block;
  block.lineCount = static_cast<int>(lines.size());
  float total = 0.f;
  for (const Line& l : lines) {
    total += l.height * options.lineSpacing;
    block.size.x = std::max(block.size.x, l.width);
  }
  block.size.y = total;

  const float vFactor = options.valign == VAlign::Top ? 0.f : options.valign == VAlign::Middle ? 0.5f : 1.f;
  const float hFactor = options.align == HAlign::Left ? 0.f : options.align == HAlign::Center ? 0.5f : 1.f;
  // Two lines of 30 in a box 100 high start 20 down when centred; text taller than the box starts
  // above it and sticks out on both sides.
  float y = box.y + (box.h - total) * vFactor;
  for (const Line& l : lines) {
    const float lineH = l.height * options.lineSpacing;
    // Extra spacing is split above and below: a height of 20 at spacing 1.5 takes 30, with the
    // text 5 down.
    const float baseline = y + (lineH - l.height) * 0.5f + l.ascent;
    float x = box.x + (box.w - l.width) * hFactor;
    for (const Segment& s : l.segments) {
      // The segments of a line share its baseline, so one with a smaller ascent starts lower. Only
      // the stored position is rounded; x and y go on unrounded, so rounding errors do not add up.
      block.pieces.push_back({s.text, s.style, s.pixelSize, {std::round(x), std::round(baseline - s.ascent)}, s.width});
      x += s.width;
    }
    y += lineH;
  }
  return block;
}

} // namespace eng
