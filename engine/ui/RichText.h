#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {

struct TextStyle {
  int size = 24; // reference pixels
  Color color = Color::white();
  bool bold = false;
  constexpr bool operator==(const TextStyle&) const = default;
};

// A piece of text in one style, or a line break.
struct TextRun {
  std::string text;
  TextStyle style;
  bool lineBreak = false;
  bool operator==(const TextRun&) const = default;
};

// The rich-text tags of the game's labels:
//   <size=N>...</size>        N in reference pixels, 1 to kMaxTextSize
//   <b>...</b>                bold
//   <color=#RRGGBB>...</color> or #RRGGBBAA, or a name: black, blue, green, grey, orange, red,
//                             white, yellow
// Tags nest. A "\n" is a line break. Anything that is not one of these tags (a stray '<', an
// unknown tag, a size out of range, a closing tag with nothing open) is shown as it is written;
// a tag left open applies to the end of the text.
inline constexpr int kMaxTextSize = 400;
[[nodiscard]] std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base);

// The text with its tags taken out (what a player reads), line breaks kept.
[[nodiscard]] std::string plainText(std::string_view text);

} // namespace eng
