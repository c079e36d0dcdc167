/*
 * Turns a label's tagged text into runs of one style each. parseRichText walks the text once; at a
 * '<' readTag decides whether a known tag starts there, StyleStack keeps the styles open at that
 * point and RunBuilder collects the text between tags. A tag that readTag or StyleStack turns down
 * stays in the text as ordinary characters. plainText uses the same parser and drops the styles.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace eng {

namespace {
// size and color are set only by an opening tag of their kind; a closing tag pops its stack
// without using them.
struct Tag {
  enum class Kind { Size, Bold, Color } kind;
  bool closing = false;
  int size = 0;
  Color color{};
  std::size_t length = 0; // characters the tag takes, '<' to '>'
};

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}

// Accepts one of the names, in lower case, or '#' with six or eight hex digits in either case.
std::optional<Color> parseColor(std::string_view v) {
  static constexpr std::array<std::pair<std::string_view, Color>, 8> kNames{{
      {"black", {0, 0, 0, 255}},
      {"blue", {0, 0, 255, 255}},
      {"green", {0, 128, 0, 255}},
      {"grey", {128, 128, 128, 255}},
      {"orange", {255, 165, 0, 255}},
      {"red", {255, 0, 0, 255}},
      {"white", {255, 255, 255, 255}},
      {"yellow", {255, 255, 0, 255}},
  }};
  for (const auto& [name, c] : kNames) {
    if (v == name) {
      return c;
    }
  }
  if (v.size() != 7 && v.size() != 9) {
    return std::nullopt;
  }
  if (v[0] != '#') {
    return std::nullopt;
  }
  // Alpha stays 255 unless the nine-character form replaces it: #FF8000 gives 255, 128, 0, 255.
  std::array<unsigned char, 4> ch{0, 0, 0, 255};
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    const auto hi = hexDigit(v[i + 1]);
    const auto lo = hexDigit(v[i + 2]);
    if (!hi || !lo) {
      return std::nullopt;
    }
    ch[i / 2] = static_cast<unsigned char>(*hi * 16 + *lo);
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

// Reads the tag that starts at text[0] == '<', if it is one of ours.
std::optional<Tag> readTag(std::string_view text) {
  const std::size_t end = text.find('>');
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  // The body ends at the nearest '>', so "<3 <b>" is read as "3 <b" and refused; the parser then
  // moves on by one character and still finds the <b>.
  std::string_view body = text.substr(1, end - 1);
  Tag tag{};
  tag.length = end + 1;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "size") {
      tag.kind = Tag::Kind::Size;
    } else if (body == "b") {
      tag.kind = Tag::Kind::Bold;
    } else if (body == "color") {
      tag.kind = Tag::Kind::Color;
    } else {
      return std::nullopt;
    }
    return tag;
  }
  if (body == "b") {
    tag.kind = Tag::Kind::Bold;
    return tag;
  }
  if (body.starts_with("size=")) {
    const std::string_view v = body.substr(5);
    int n = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole value must be a number: 24px leaves characters over and is refused, as are 0 and
    // 401.
    if (ec != std::errc{} || ptr != v.data() + v.size() || n < 1 || n > kMaxTextSize) {
      return std::nullopt;
    }
    tag.kind = Tag::Kind::Size;
    tag.size = n;
    return tag;
  }
  if (body.starts_with("color=")) {
    std::string_view v = body.substr(6);
    // Quotes around the colour are optional and are taken off only as a pair.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
      v = v.substr(1, v.size() - 2);
    }
    const auto c = parseColor(v);
    if (!c) {
      return std::nullopt;
    }
    tag.kind = Tag::Kind::Color;
    tag.color = *c;
    return tag;
  }
  return std::nullopt;
}

// Appends to the caller's vector, which has to outlive it. Neighbouring text of equal style is
// merged, so "A<b></b>B" gives the single run "AB"; a line break is never merged into.
class RunBuilder {
public:
  explicit RunBuilder(std::vector<TextRun>& out) : out_(out) {}
  void add(std::string_view s, const TextStyle& style) {
    if (s.empty()) {
      return;
    }
    if (!out_.empty() && !out_.back().lineBreak && out_.back().style == style) {
      out_.back().text += s;
    } else {
      out_.push_back({std::string(s), style, false});
    }
  }
  void lineBreak(const TextStyle& style) { out_.push_back({{}, style, true}); }

private:
  std::vector<TextRun>& out_;
};

// The tags open at a point of the text, innermost last for each kind.
class StyleStack {
public:
  explicit StyleStack(const TextStyle& base) : base_(base) {}

  // The innermost size and colour win over the base. Bold can only be added: no tag turns off a
  // bold base.
  [[nodiscard]] TextStyle current() const {
    TextStyle s = base_;
    if (!sizes_.empty()) {
      s.size = sizes_.back();
    }
    if (!colors_.empty()) {
      s.color = colors_.back();
    }
    s.bold = base_.bold || boldDepth_ > 0;
    return s;
  }

  // False, and nothing changes, for a closing tag with nothing of its kind open.
  bool apply(const Tag& tag) {
    // Each kind is tracked apart, so tags of different kinds may close in any order: in
    // <b><size=30>x</b>y</size> the y is still 30 but no longer bold by a tag.
    switch (tag.kind) {
    case Tag::Kind::Size:
      return step(sizes_, tag.closing, tag.size);
    case Tag::Kind::Color:
      return step(colors_, tag.closing, tag.color);
    case Tag::Kind::Bold:
      if (tag.closing && boldDepth_ == 0) {
        return false;
      }
      boldDepth_ += tag.closing ? -1 : 1;
      return true;
    }
    return false;
  }

private:
  template <class T> static bool step(std::vector<T>& stack, bool closing, const T& value) {
    if (!closing) {
      stack.push_back(value);
      return true;
    }
    if (stack.empty()) {
      return false;
    }
    stack.pop_back();
    return true;
  }

  TextStyle base_;
  std::vector<int> sizes_;
  std::vector<Color> colors_;
  int boldDepth_ = 0;
};
} // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  RunBuilder builder(runs);
  StyleStack styles(base);
  std::size_t i = 0;
  // The first character not yet handed to the builder.
  std::size_t plainStart = 0;
  auto flush = [&](std::size_t upTo) { builder.add(text.substr(plainStart, upTo - plainStart), styles.current()); };
  while (i < text.size()) {
    if (text[i] == '\n') {
      flush(i);
      builder.lineBreak(styles.current());
      plainStart = ++i;
      continue;
    }
    if (text[i] == '<') {
      const auto tag = readTag(text.substr(i));
      // The text before the tag takes the style from before it.
      const TextStyle before = styles.current();
      if (tag && styles.apply(*tag)) {
        // apply has already changed the style, so flush would give this text the new one.
        builder.add(text.substr(plainStart, i - plainStart), before);
        i += tag->length;
        plainStart = i;
        continue;
      }
    }
    ++i;
  }
  // Takes what follows the last tag or line break; an empty rest adds no run.
  flush(text.size());
  return runs;
}

std::string plainText(std::string_view text) {
  std::string out;
  for (const TextRun& r : parseRichText(text, {})) {
    out += r.lineBreak ? std::string("\n") : r.text;
  }
  return out;
}

} // namespace eng
