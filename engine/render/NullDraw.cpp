/*
 * Turns each drawing request into a Call record and answers questions about sizes from a list of
 * registered sprites and a fixed rule for text. beginFrame empties the records, so they can be
 * inspected after endFrame until the next frame begins.
 */
#include "engine/render/NullDraw.h"

#include <algorithm>

namespace eng {

// Names are not checked for duplicates: spriteSize returns the first match, so adding a name again
// does not change its size.
void NullDraw::addSprite(std::string name, Vec2 size) {
  sprites_.emplace_back(std::move(name), size);
}

void NullDraw::beginFrame(Color clear) {
  calls_.clear();
  clear_ = clear;
}

// The clip is not recorded, so calls outside it are listed like the others.
void NullDraw::setClip(const Rect* /*clip*/) {}

void NullDraw::fillRect(const Rect& r, Color c) {
  calls_.push_back({Call::Kind::Rect, {}, r, c});
}

void NullDraw::drawSprite(const SpriteDraw& s) {
  calls_.push_back({Call::Kind::Sprite, std::string(s.sprite), s.dest, s.color});
}

void NullDraw::drawTriangles(std::string_view sprite, Vec2 /*rasterSize*/, std::span<const SpriteVertex> vertices,
                             Color color) {
  Rect bounds{};
  if (!vertices.empty()) {
    // The box grows from the first vertex; starting from zero would wrongly take in the output's
    // origin.
    float x0 = vertices[0].position.x;
    float y0 = vertices[0].position.y;
    float x1 = x0;
    float y1 = y0;
    for (const SpriteVertex& v : vertices) {
      x0 = std::min(x0, v.position.x);
      y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x);
      y1 = std::max(y1, v.position.y);
    }
    bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  calls_.push_back({Call::Kind::Triangles, std::string(sprite), bounds, color, 0, static_cast<int>(vertices.size())});
}

Vec2 NullDraw::spriteSize(std::string_view sprite) {
  for (const auto& [name, size] : sprites_) {
    if (name == sprite) {
      return size;
    }
  }
  return {};
}

int NullDraw::codePoints(std::string_view utf8) {
  // Continuation bytes (10xxxxxx) do not start a character.
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

// Four characters at 20 pixels measure 44 wide, with a line height of 24 and an ascent of 18; bold
// makes no difference.
TextMetrics NullDraw::measureText(std::string_view utf8, int pixelSize, bool /*bold*/) {
  const auto size = static_cast<float>(pixelSize);
  return {0.55f * size * static_cast<float>(codePoints(utf8)), 1.2f * size, 0.9f * size};
}

void NullDraw::drawText(std::string_view utf8, int pixelSize, bool /*bold*/, Vec2 topLeft, Color color) {
  calls_.push_back({Call::Kind::Text, std::string(utf8), Rect{topLeft.x, topLeft.y, 0.f, 0.f}, color, pixelSize});
}

// Returns copies, which stay valid when the next frame clears the records; the pointers from
// findText and findSprite do not.
std::vector<NullDraw::Call> NullDraw::callsOf(Call::Kind kind) const {
  std::vector<Call> out;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [kind](const Call& c) { return c.kind == kind; });
  return out;
}

const NullDraw::Call* NullDraw::findText(std::string_view text) const {
  for (const Call& c : calls_) {
    if (c.kind == Call::Kind::Text && c.name == text) {
      return &c;
    }
  }
  return nullptr;
}

// Triangles count too, so a sprite drawn as a radial fill is found by its name.
const NullDraw::Call* NullDraw::findSprite(std::string_view name) const {
  for (const Call& c : calls_) {
    if ((c.kind == Call::Kind::Sprite || c.kind == Call::Kind::Triangles) && c.name == name) {
      return &c;
    }
  }
  return nullptr;
}

} // namespace eng
