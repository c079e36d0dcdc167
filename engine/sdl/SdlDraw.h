#pragma once

#include <string>

#include "engine/render/DrawBackend.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

struct SDL_Renderer;

namespace eng::sdl {

// The draw back end on an SDL_Renderer: a window's (accelerated or software) or an offscreen
// surface's. The renderer is not owned and must outlive this.
class SdlDraw : public DrawBackend {
public:
  SdlDraw(SDL_Renderer* renderer, const std::string& assetsDir, FontFiles fonts = {});

  [[nodiscard]] Vec2 outputSize() const override;
  void beginFrame(Color clear) override;
  void setClip(const Rect* clip) override;
  void fillRect(const Rect& r, Color c) override;
  void drawSprite(const SpriteDraw& s) override;
  void drawTriangles(std::string_view sprite, Vec2 rasterSize, std::span<const SpriteVertex> vertices,
                     Color color) override;
  [[nodiscard]] Vec2 spriteSize(std::string_view sprite) override;
  [[nodiscard]] TextMetrics measureText(std::string_view utf8, int pixelSize, bool bold) override;
  void drawText(std::string_view utf8, int pixelSize, bool bold, Vec2 topLeft, Color color) override;
  void endFrame() override;

  // Saves the next finished picture as a PNG (read before it is presented, while the
  // renderer still holds it).
  void captureNextFrame(std::string path) { capturePath_ = std::move(path); }

  [[nodiscard]] SpriteCache& sprites() { return sprites_; }
  [[nodiscard]] TextCache& texts() { return texts_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

private:
  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  Vec2 lastOutput_{};
  std::string capturePath_;
};

} // namespace eng::sdl
