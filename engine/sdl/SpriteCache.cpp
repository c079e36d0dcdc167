#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {
constexpr int kMinSide = 8;
constexpr int kMaxSide = 4096;
// More textures than this means sizes keep changing (a long zoom): start again.
constexpr std::size_t kMaxTextures = 768;

SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t != nullptr) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spritesDir)
    : renderer_(renderer), dir_(std::move(spritesDir)) {}

SpriteCache::~SpriteCache() {
  destroyTextures();
  for (auto& [name, s] : sources_) {
    if (s.png.texture != nullptr) {
      SDL_DestroyTexture(s.png.texture);
    }
  }
}

int SpriteCache::bucket(float pixels) {
  if (!(pixels > static_cast<float>(kMinSide))) {
    return kMinSide;
  }
  // Four steps per doubling: at most 19% larger than needed, drawn a little smaller.
  const float steps = std::ceil(4.f * std::log2(pixels / static_cast<float>(kMinSide)) - 1e-3f);
  const float side = static_cast<float>(kMinSide) * std::exp2(steps / 4.f);
  return std::clamp(static_cast<int>(std::ceil(side - 1e-3f)), kMinSide, kMaxSide);
}

SpriteCache::Source& SpriteCache::source(std::string_view name) {
  auto it = sources_.find(std::string(name));
  if (it != sources_.end()) {
    return it->second;
  }
  Source s;
  const std::string base = dir_ + "/" + std::string(name);
  if (readFile(base + ".svg", s.data)) {
    SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
    SDL_Surface* surf = rw != nullptr ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw != nullptr) {
      SDL_RWclose(rw);
    }
    if (surf != nullptr) {
      s.found = true;
      s.svg = true;
      s.natural = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
      SDL_FreeSurface(surf);
    }
  } else if (SDL_Surface* surf = IMG_Load((base + ".png").c_str())) {
    s.png.texture = upload(renderer_, surf);
    s.png.width = surf->w;
    s.png.height = surf->h;
    s.natural = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
    s.found = s.png.texture != nullptr;
    SDL_FreeSurface(surf);
  }
  if (!s.found) {
    log::warning("Sprite not found: " + std::string(name) + " (looked for " + base + ".svg and .png)");
  }
  return sources_.emplace(std::string(name), std::move(s)).first->second;
}

Vec2 SpriteCache::naturalSize(std::string_view name) {
  const Source& s = source(name);
  return s.found ? s.natural : Vec2{};
}

const SpriteCache::Texture* SpriteCache::get(std::string_view name, Vec2 drawnSize) {
  Source& s = source(name);
  if (!s.found) {
    return nullptr;
  }
  if (!s.svg) {
    return &s.png;
  }
  // The scale that covers the drawn size in both directions, as a side length.
  const float longest = std::max(s.natural.x, s.natural.y);
  const float k = std::max(drawnSize.x / std::max(s.natural.x, 1.f), drawnSize.y / std::max(s.natural.y, 1.f));
  const int side = bucket(longest * k);
  const std::pair<std::string, int> key{std::string(name), side};
  if (auto it = textures_.find(key); it != textures_.end()) {
    return &it->second;
  }
  if (textures_.size() >= kMaxTextures) {
    destroyTextures();
  }
  const float scale = static_cast<float>(side) / std::max(longest, 1.f);
  const int w = std::max(1, static_cast<int>(std::lround(s.natural.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(s.natural.y * scale)));
  SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
  SDL_Surface* surf = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw != nullptr) {
    SDL_RWclose(rw);
  }
  Texture t;
  if (surf != nullptr) {
    t.texture = upload(renderer_, surf);
    t.width = surf->w;
    t.height = surf->h;
    SDL_FreeSurface(surf);
    ++rasterisations_;
  }
  if (t.texture == nullptr) {
    log::warning("Sprite " + std::string(name) + " could not be rasterised: " + SDL_GetError());
    s.found = false;
    return nullptr;
  }
  return &textures_.emplace(key, t).first->second;
}

void SpriteCache::destroyTextures() {
  for (auto& [key, t] : textures_) {
    SDL_DestroyTexture(t.texture);
  }
  textures_.clear();
}

void SpriteCache::clear() {
  destroyTextures();
}

} // namespace eng::sdl
