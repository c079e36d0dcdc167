#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// Sprites from assets/sprites/: "ui/button" is ui/button.svg, or ui/button.png when there is
// no SVG. Vector sprites are rasterised at the whole-pixel size they are drawn, so that drawing
// them is a plain copy, not a resampling (a software renderer spends most of a frame scaling).
// A sprite whose size keeps changing (a particle shrinking, a zoom, a panel popping up) would
// be rasterised every frame at its exact size, so a new size of a sprite already at hand gets
// its own picture only once it holds for a few frames running; until then the sprite is drawn
// scaled from a picture rounded up to one of a few sizes per doubling.
// The pictures are bounded in bytes: the least recently drawn go first.
class SpriteCache {
public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Every pixel is the same colour (a plain white square tinted): a filled rectangle draws
    // it for a fraction of the cost of a copy.
    bool flat = false;
    Color flatColor{};
    std::uint64_t lastUsed = 0;
    [[nodiscard]] std::size_t bytes() const {
      return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
  };

  // A size asked for on this many frames running is rasterised exactly.
  static constexpr int kSteadyFrames = 3;
  static constexpr std::size_t kDefaultByteBudget = std::size_t{32} << 20;

  SpriteCache(SDL_Renderer* renderer, std::string spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture to draw the sprite with at `drawnSize` output pixels; nullptr when there is no
  // such sprite (a warning is logged once per name). The pointer holds until the next call.
  const Texture* get(std::string_view name, Vec2 drawnSize);
  // True when the texture is the drawn size (to the pixel it was rasterised at): it is copied
  // one to one, not scaled.
  [[nodiscard]] static bool fits(const Texture& t, Vec2 drawnSize);
  // The sprite's own size (SVG width and height, PNG pixels); {0, 0} when missing.
  Vec2 naturalSize(std::string_view name);
  // The end of a frame: sizes not asked for in it are no longer steady.
  void endFrame();
  // Drops every rasterised texture (the output changed size); sources stay loaded.
  void clear();

  // Bytes of rasterised pictures held at most; going past it drops the least recently drawn.
  void setByteBudget(std::size_t bytes);
  [[nodiscard]] std::size_t byteBudget() const { return budget_; }
  [[nodiscard]] std::size_t bytes() const { return bytes_; }

  // Off, every sprite is drawn resampled from a rounded-up picture, as a cache of a few sizes
  // per doubling would: the baseline the benchmarks measure drawing at the drawn size against.
  void setDrawnSizes(bool on) { drawnSizes_ = on; }
  [[nodiscard]] bool drawnSizes() const { return drawnSizes_; }

  [[nodiscard]] int rasterisations() const { return rasterisations_; }
  [[nodiscard]] std::size_t textureCount() const { return count_; }
  // The side length, in pixels, a changing size is rasterised at.
  [[nodiscard]] static int bucket(float pixels);

private:
  struct Sized {
    int w = 0; // the size asked for (the picture is that size unless the SVG could not be resized)
    int h = 0;
    Texture t;
  };
  struct Source {
    bool found = false;
    bool svg = false;
    std::string data; // the SVG text
    Vec2 natural{};
    Texture png{};
    std::list<Sized> textures; // rasterised, a few sizes each
  };
  struct Wanted {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
  };
  Source& source(std::string_view name);
  Texture* find(Source& s, int w, int h);
  Texture* rasterise(std::string_view name, Source& s, int w, int h);
  bool steady(std::string_view name, int w, int h);
  void makeRoom(std::size_t incoming);
  void destroyTextures();

  SDL_Renderer* renderer_;
  std::string dir_;
  std::map<std::string, Source, std::less<>> sources_;
  std::map<std::string, Wanted, std::less<>> wanted_; // "name|w|h" of sizes not yet rasterised
  std::uint64_t frame_ = 1;
  std::size_t budget_ = kDefaultByteBudget;
  std::size_t bytes_ = 0;
  std::size_t count_ = 0;
  int rasterisations_ = 0;
  bool drawnSizes_ = true;
};

} // namespace eng::sdl
