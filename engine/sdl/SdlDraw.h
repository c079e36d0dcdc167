#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/DrawBackend.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// The draw back end on an SDL_Renderer: a window's (accelerated or software) or an offscreen
// surface's. The renderer is not owned and must outlive this.
class SdlDraw : public DrawBackend {
public:
  SdlDraw(SDL_Renderer* renderer, const std::string& assetsDir, FontFiles fonts = {});
  ~SdlDraw() override;

  [[nodiscard]] Vec2 outputSize() const override;
  void beginFrame(Color clear) override;
  void setClip(const Rect* clip) override;
  void fillRect(const Rect& r, Color c) override;
  void drawSprite(const SpriteDraw& s) override;
  // A panel or button drawn at the same size two frames running is assembled once into a
  // texture of its own and then drawn in one piece: one unscaled copy instead of nine scaled
  // ones, which is what the software renderer is slow at. A size that keeps changing (a bar
  // filling up) is drawn piece by piece.
  void drawSliced(const SlicedDraw& s) override;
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
  [[nodiscard]] std::size_t assembledCount() const { return assembled_.size(); }

private:
  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  bool assemble(const SlicedDraw& s, const std::string& key, int w, int h);
  void dropAssembled();

  Vec2 lastOutput_{};
  struct Assembled {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  std::unordered_map<std::string, Assembled> assembled_;
  std::unordered_set<std::string> seenOnce_;
  std::uint64_t frame_ = 0;
  std::string capturePath_;
};

} // namespace eng::sdl
