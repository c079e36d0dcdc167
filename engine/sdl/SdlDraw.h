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

  // How the sprites of the frame being drawn (or of the last one, after endFrame) went out:
  // copied pixel for pixel, resampled to another size, or filled as one colour.
  struct SpriteCounts {
    int copied = 0;
    int scaled = 0;
    int filled = 0;
  };
  [[nodiscard]] const SpriteCounts& spriteCounts() const { return counts_; }

  // Sprite pictures are kept up to this many screens of the output's size, and never less
  // than the minimum (a small window still holds a scene's sprites).
  static constexpr std::size_t kSpriteScreens = 8;
  static constexpr std::size_t kMinSpriteBytes = std::size_t{16} << 20;
  [[nodiscard]] static std::size_t spriteBudget(Vec2 output);

private:
  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextCache texts_;
  bool assemble(const SlicedDraw& s, const std::string& key, int w, int h);
  void dropAssembled();
  void clearIfPending();

  Vec2 lastOutput_{};
  SpriteCounts counts_;
  Color clear_{};
  bool clearPending_ = false;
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
