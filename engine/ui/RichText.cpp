#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace eng {

namespace {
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
    if (ec != std::errc{} || ptr != v.data() + v.size() || n < 1 || n > kMaxTextSize) {
      return std::nullopt;
    }
    tag.kind = Tag::Kind::Size;
    tag.size = n;
    return tag;
  }
  if (body.starts_with("color=")) {
    std::string_view v = body.substr(6);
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
} // namespace

std::vector<TextRun> parseRichText(std::string_view text, const TextStyle& base) {
  std::vector<TextRun> runs;
  RunBuilder builder(runs);
  std::vector<int> sizes;
  std::vector<Color> colors;
  int boldDepth = 0;
  auto style = [&] {
    TextStyle s = base;
    if (!sizes.empty()) {
      s.size = sizes.back();
    }
    if (!colors.empty()) {
      s.color = colors.back();
    }
    s.bold = base.bold || boldDepth > 0;
    return s;
  };

  std::size_t i = 0;
  std::size_t plainStart = 0;
  auto flush = [&](std::size_t upTo) { builder.add(text.substr(plainStart, upTo - plainStart), style()); };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      flush(i);
      builder.lineBreak(style());
      plainStart = ++i;
      continue;
    }
    if (c == '<') {
      if (const auto tag = readTag(text.substr(i))) {
        bool applied = true;
        switch (tag->kind) {
        case Tag::Kind::Size:
          if (tag->closing) {
            applied = !sizes.empty();
          }
          break;
        case Tag::Kind::Color:
          if (tag->closing) {
            applied = !colors.empty();
          }
          break;
        case Tag::Kind::Bold:
          if (tag->closing) {
            applied = boldDepth > 0;
          }
          break;
        }
        if (applied) {
          flush(i);
          switch (tag->kind) {
          case Tag::Kind::Size:
            tag->closing ? sizes.pop_back() : sizes.push_back(tag->size);
            break;
          case Tag::Kind::Color:
            tag->closing ? colors.pop_back() : colors.push_back(tag->color);
            break;
          case Tag::Kind::Bold:
            boldDepth += tag->closing ? -1 : 1;
            break;
          }
          i += tag->length;
          plainStart = i;
          continue;
        }
      }
    }
    ++i;
  }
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
