#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// Sprites from assets/sprites/: "ui/button" is ui/button.svg, or ui/button.png when there is
// no SVG. Vector sprites are rasterised at the size they are drawn, rounded up to a few steps
// per doubling so that a sprite drawn at slowly changing sizes (a particle shrinking, a zoom)
// is rasterised a handful of times, not every frame. Each texture is kept until clear().
class SpriteCache {
public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  SpriteCache(SDL_Renderer* renderer, std::string spritesDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture to draw the sprite with at `drawnSize` output pixels; nullptr when there is no
  // such sprite (a warning is logged once per name).
  const Texture* get(std::string_view name, Vec2 drawnSize);
  // The sprite's own size (SVG width and height, PNG pixels); {0, 0} when missing.
  Vec2 naturalSize(std::string_view name);
  // Drops every rasterised texture (the output changed size); sources stay loaded.
  void clear();

  [[nodiscard]] int rasterisations() const { return rasterisations_; }
  [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
  // The side length, in pixels, a drawn size is rasterised at.
  [[nodiscard]] static int bucket(float pixels);

private:
  struct Source {
    bool found = false;
    bool svg = false;
    std::string data; // the SVG text
    Vec2 natural{};
    Texture png{};
  };
  Source& source(std::string_view name);
  void destroyTextures();

  SDL_Renderer* renderer_;
  std::string dir_;
  std::unordered_map<std::string, Source> sources_;
  std::map<std::pair<std::string, int>, Texture, std::less<>> textures_;
  int rasterisations_ = 0;
};

} // namespace eng::sdl
