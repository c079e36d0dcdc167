#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace eng {

// One sprite, or a part of it, drawn into a rectangle of the output.
struct SpriteDraw {
  std::string_view sprite;         // asset name: "ui/button" is assets/sprites/ui/button.svg (or .png)
  Vec2 rasterSize{};               // output pixels the whole sprite covers: vector art is rasterised at it
  Rect source{0.f, 0.f, 1.f, 1.f}; // the part of the sprite, in fractions of its size
  Rect dest{};                     // output pixels
  float angle = 0.f;               // degrees, clockwise on the screen, about the centre of dest
  bool flipX = false;
  bool flipY = false;
  Color color = Color::white(); // multiplies the sprite's own colours
};

// A nine-slice sprite: the corners keep their size, the edges and the middle stretch.
struct SlicedDraw {
  std::string_view sprite;
  Rect dest{};           // output pixels
  Vec2 rasterSize{};     // output pixels the whole sprite is rasterised at
  Vec2 corner{};         // size of a corner, output pixels
  Vec2 cornerFraction{}; // size of a corner, fractions of the sprite
  Color color = Color::white();
};

// A corner of a textured triangle: output pixels and a point of the sprite in fractions.
struct SpriteVertex {
  Vec2 position;
  Vec2 uv;
};

struct TextMetrics {
  float width = 0.f;      // of the string, output pixels
  float lineHeight = 0.f; // distance from one baseline to the next
  float ascent = 0.f;     // from the top of a line to its baseline
};

// What the renderer needs of a back end. The SDL back end draws with SDL_Renderer; the null
// back end draws nothing and serves headless runs and tests. Everything is in output pixels:
// the render and UI systems do the layout and letterboxing before they call it.
class DrawBackend {
public:
  DrawBackend() = default;
  DrawBackend(const DrawBackend&) = delete;
  DrawBackend& operator=(const DrawBackend&) = delete;
  virtual ~DrawBackend();

  [[nodiscard]] virtual Vec2 outputSize() const = 0;
  virtual void beginFrame(Color clear) = 0;
  // Limits drawing to a rectangle; nullptr draws everywhere again.
  virtual void setClip(const Rect* clip) = 0;
  virtual void fillRect(const Rect& r, Color c) = 0;
  virtual void drawSprite(const SpriteDraw& s) = 0;
  // Draws the nine pieces; a back end may keep the assembled picture instead.
  virtual void drawSliced(const SlicedDraw& s);
  // Triangles of one sprite (three vertices each): the shapes a radial fill needs.
  virtual void drawTriangles(std::string_view sprite, Vec2 rasterSize, std::span<const SpriteVertex> vertices,
                             Color color) = 0;
  // The sprite's own size in its file's units; {0, 0} when there is no such sprite.
  [[nodiscard]] virtual Vec2 spriteSize(std::string_view sprite) = 0;
  [[nodiscard]] virtual TextMetrics measureText(std::string_view utf8, int pixelSize, bool bold) = 0;
  // One line of text whose top-left corner is at `topLeft`.
  virtual void drawText(std::string_view utf8, int pixelSize, bool bold, Vec2 topLeft, Color color) = 0;
  virtual void endFrame() = 0;

  // The nine pieces of a sliced sprite, with whole-pixel edges so that they meet without
  // seams; pieces of no size are left empty.
  [[nodiscard]] static std::array<SpriteDraw, 9> slices(const SlicedDraw& s);
};

} // namespace eng
