/*
 * Scans the opening tag of an SVG's root element by hand and rewrites that tag to give the picture
 * another size. Both reading the size and resizing start from the same split into attributes, so
 * text the scanner rejects gives neither a size nor a resized copy. The attributes are views into
 * the caller's text and hold only as long as it does, while the resized picture is a new string.
 */
#include "engine/sdl/SvgRoot.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace eng::sdl {

namespace {

struct Attribute {
  std::string_view name;
  std::string_view value;
  char quote = '"';
};

// The root element's place in the text and its attributes.
struct RootTag {
  std::size_t begin = 0;    // at "<svg"
  std::size_t attrsEnd = 0; // at the "/>" or ">" that closes it
  std::vector<Attribute> attributes;
};

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Returns nothing when the tag is malformed or cut short, so callers never see a partial attribute
// list.
std::optional<RootTag> rootTag(std::string_view svg) {
  constexpr std::string_view kOpen = "<svg";
  std::size_t at = 0;
  while ((at = svg.find(kOpen, at)) != std::string_view::npos) {
    const std::size_t next = at + kOpen.size();
    // The character after the name must end it, so a longer element name that merely starts with
    // "<svg" is passed over and the search goes on.
    if (next < svg.size() && (isSpace(svg[next]) || svg[next] == '>' || svg[next] == '/')) {
      break;
    }
    at = next;
  }
  if (at == std::string_view::npos) {
    return std::nullopt;
  }
  RootTag tag;
  tag.begin = at;
  std::size_t i = at + kOpen.size();
  for (;;) {
    while (i < svg.size() && isSpace(svg[i])) {
      ++i;
    }
    if (i >= svg.size()) {
      return std::nullopt; // never closed
    }
    if (svg[i] == '>' || svg[i] == '/') {
      tag.attrsEnd = i;
      return tag;
    }
    const std::size_t nameBegin = i;
    while (i < svg.size() && !isSpace(svg[i]) && svg[i] != '=' && svg[i] != '>' && svg[i] != '/') {
      ++i;
    }
    Attribute a;
    a.name = svg.substr(nameBegin, i - nameBegin);
    while (i < svg.size() && isSpace(svg[i])) {
      ++i;
    }
    if (i >= svg.size() || svg[i] != '=') {
      return std::nullopt; // an attribute without a value is no XML
    }
    ++i;
    while (i < svg.size() && isSpace(svg[i])) {
      ++i;
    }
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) {
      return std::nullopt;
    }
    a.quote = svg[i];
    // Jumping to the matching quote lets a value hold '>', '/' or the other kind of quote without
    // ending the tag early.
    const std::size_t valueEnd = svg.find(a.quote, i + 1);
    if (valueEnd == std::string_view::npos) {
      return std::nullopt;
    }
    a.value = svg.substr(i + 1, valueEnd - i - 1);
    tag.attributes.push_back(a);
    i = valueEnd + 1;
  }
}

// A length in pixels: a plain number, or one in "px"; 0 for anything else (a percentage).
float pixels(std::string_view value) {
  // strtof needs a terminating null, which a view into the middle of the text does not have.
  const std::string s(value);
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  std::string_view rest(end);
  while (!rest.empty() && isSpace(rest.back())) {
    rest.remove_suffix(1);
  }
  // "24", "24px" and "24px " give 24; "100%" leaves "%" over and gives 0, as do "2em", an empty
  // value and a negative number.
  return (end != s.c_str() && (rest.empty() || rest == "px") && v > 0.f) ? v : 0.f;
}

} // namespace

std::optional<SvgRoot> SvgRoot::read(std::string_view svg) {
  const auto tag = rootTag(svg);
  if (!tag) {
    return std::nullopt;
  }
  SvgRoot root;
  float w = 0.f;
  float h = 0.f;
  for (const Attribute& a : tag->attributes) {
    if (a.name == "width") {
      w = pixels(a.value);
    } else if (a.name == "height") {
      h = pixels(a.value);
    } else if (a.name == "viewBox") {
      root.viewBox = true;
    }
  }
  // One usable dimension is not enough: the size stays {0, 0} unless both are positive.
  if (w > 0.f && h > 0.f) {
    root.size = {w, h};
  }
  return root;
}

std::string SvgRoot::resized(std::string_view svg, int width, int height) {
  const auto tag = rootTag(svg);
  if (!tag || width <= 0 || height <= 0) {
    return {};
  }
  std::string out(svg.substr(0, tag->begin));
  // With "none" the two axes scale independently, so the view box fills the new size even when the
  // proportions differ.
  out += R"(<svg width=")" + std::to_string(width) + R"(" height=")" + std::to_string(height) +
         R"(" preserveAspectRatio="none")";
  float w = 0.f;
  float h = 0.f;
  bool viewBox = false;
  // The old width, height and preserveAspectRatio are left out because a repeated attribute is not
  // well-formed XML; the first two are still parsed in case a view box must be made from them.
  for (const Attribute& a : tag->attributes) {
    if (a.name == "width") {
      w = pixels(a.value);
    } else if (a.name == "height") {
      h = pixels(a.value);
    } else if (a.name != "preserveAspectRatio") {
      viewBox = viewBox || a.name == "viewBox";
      out += ' ';
      out += a.name;
      out += '=';
      // The value is copied raw, so it needs its own quote character back: it may contain the
      // other one.
      out += a.quote;
      out += a.value;
      out += a.quote;
    }
  }
  if (!viewBox) {
    // The old size, in the old units, becomes the view box the new size stretches.
    if (w <= 0.f || h <= 0.f) {
      return {};
    }
    // A 24 by 24 picture without a view box, resized to 48 by 12, gets a view box of 24 by 24
    // units, drawn twice as wide and half as high.
    out += R"( viewBox="0 0 )" + std::to_string(w) + " " + std::to_string(h) + R"(")";
  }
  // The rest starts at the closing "/>" or ">", so a self-closing root stays self-closing.
  out += svg.substr(tag->attrsEnd);
  return out;
}

} // namespace eng::sdl
