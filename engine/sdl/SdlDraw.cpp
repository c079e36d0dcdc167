#include "engine/sdl/SdlDraw.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"

namespace eng::sdl {

SdlDraw::SdlDraw(SDL_Renderer* renderer, const std::string& assetsDir, FontFiles fonts)
    : renderer_(renderer), sprites_(renderer, assetsDir + "/sprites"), texts_(renderer, std::move(fonts)) {}

SdlDraw::~SdlDraw() {
  dropAssembled();
}

Vec2 SdlDraw::outputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlDraw::beginFrame(Color clear) {
  const Vec2 size = outputSize();
  if (size != lastOutput_) {
    // A new window size: sprites are rasterised again at their new drawn size.
    sprites_.clear();
    dropAssembled();
    lastOutput_ = size;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
}

void SdlDraw::setClip(const Rect* clip) {
  if (clip == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                   static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDraw::fillRect(const Rect& r, Color c) {
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

void SdlDraw::drawSprite(const SpriteDraw& s) {
  const SpriteCache::Texture* t = sprites_.get(s.sprite, s.rasterSize);
  if (t == nullptr) {
    return;
  }
  const auto tw = static_cast<float>(t->width);
  const auto th = static_cast<float>(t->height);
  const SDL_Rect src{static_cast<int>(std::lround(s.source.x * tw)), static_cast<int>(std::lround(s.source.y * th)),
                     std::max(1, static_cast<int>(std::lround(s.source.w * tw))),
                     std::max(1, static_cast<int>(std::lround(s.source.h * th)))};
  const SDL_FRect dst{s.dest.x, s.dest.y, s.dest.w, s.dest.h};
  SDL_SetTextureColorMod(t->texture, s.color.r, s.color.g, s.color.b);
  SDL_SetTextureAlphaMod(t->texture, s.color.a);
  const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
  if (s.angle == 0.f && flip == 0) {
    SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, t->texture, &src, &dst, static_cast<double>(s.angle), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

namespace {
// Assembled pictures kept at most; a scene that goes past it starts again.
constexpr std::size_t kMaxAssembled = 160;
} // namespace

void SdlDraw::dropAssembled() {
  for (auto& [key, a] : assembled_) {
    SDL_DestroyTexture(a.texture);
  }
  assembled_.clear();
  seenOnce_.clear();
}

bool SdlDraw::assemble(const SlicedDraw& s, const std::string& key, int w, int h) {
  if (assembled_.size() >= kMaxAssembled) {
    dropAssembled();
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (t == nullptr) {
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    SDL_DestroyTexture(t);
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The pieces do not overlap: each is copied as it is, alpha included, so that the assembled
  // picture blends exactly as the pieces would.
  SlicedDraw local = s;
  local.dest = {0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
  for (const SpriteDraw& p : slices(local)) {
    if (p.dest.empty() || p.source.empty()) {
      continue;
    }
    const SpriteCache::Texture* piece = sprites_.get(p.sprite, p.rasterSize);
    if (piece == nullptr) {
      continue;
    }
    const auto tw = static_cast<float>(piece->width);
    const auto th = static_cast<float>(piece->height);
    const SDL_Rect src{static_cast<int>(std::lround(p.source.x * tw)), static_cast<int>(std::lround(p.source.y * th)),
                       std::max(1, static_cast<int>(std::lround(p.source.w * tw))),
                       std::max(1, static_cast<int>(std::lround(p.source.h * th)))};
    const SDL_FRect dst{p.dest.x, p.dest.y, p.dest.w, p.dest.h};
    SDL_SetTextureBlendMode(piece->texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(piece->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(piece->texture, 255);
    SDL_RenderCopyF(renderer_, piece->texture, &src, &dst);
    SDL_SetTextureBlendMode(piece->texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetRenderTarget(renderer_, previous);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  assembled_.emplace(key, Assembled{t, w, h});
  return true;
}

void SdlDraw::drawSliced(const SlicedDraw& s) {
  const int w = static_cast<int>(std::lround(s.dest.w));
  const int h = static_cast<int>(std::lround(s.dest.h));
  if (w <= 0 || h <= 0) {
    return;
  }
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "|%d|%d|%.2f|%.2f|%.1f", w, h, static_cast<double>(s.corner.x),
                static_cast<double>(s.corner.y), static_cast<double>(s.rasterSize.x));
  const std::string key = std::string(s.sprite) + buf.data();
  auto it = assembled_.find(key);
  if (it == assembled_.end()) {
    if (seenOnce_.insert(key).second || !assemble(s, key, w, h)) {
      DrawBackend::drawSliced(s);
      return;
    }
    it = assembled_.find(key);
  }
  SDL_SetTextureColorMod(it->second.texture, s.color.r, s.color.g, s.color.b);
  SDL_SetTextureAlphaMod(it->second.texture, s.color.a);
  const SDL_Rect dst{static_cast<int>(std::lround(s.dest.x)), static_cast<int>(std::lround(s.dest.y)), w, h};
  SDL_RenderCopy(renderer_, it->second.texture, nullptr, &dst);
}

void SdlDraw::drawTriangles(std::string_view sprite, Vec2 rasterSize, std::span<const SpriteVertex> vertices,
                            Color color) {
  const SpriteCache::Texture* t = sprites_.get(sprite, rasterSize);
  if (t == nullptr || vertices.empty()) {
    return;
  }
  std::vector<SDL_Vertex> v;
  v.reserve(vertices.size());
  for (const SpriteVertex& p : vertices) {
    v.push_back({{p.position.x, p.position.y}, {color.r, color.g, color.b, color.a}, {p.uv.x, p.uv.y}});
  }
  SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, 255);
  SDL_RenderGeometry(renderer_, t->texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

Vec2 SdlDraw::spriteSize(std::string_view sprite) {
  return sprites_.naturalSize(sprite);
}

TextMetrics SdlDraw::measureText(std::string_view utf8, int pixelSize, bool bold) {
  return texts_.measure(utf8, pixelSize, bold);
}

void SdlDraw::drawText(std::string_view utf8, int pixelSize, bool bold, Vec2 topLeft, Color color) {
  const TextCache::Texture* t = texts_.get(utf8, pixelSize, bold);
  if (t == nullptr) {
    return;
  }
  SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t->texture, color.a);
  // Whole pixels: text is rasterised at its final size and must not be resampled.
  const SDL_Rect dst{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), t->width,
                     t->height};
  SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

void SdlDraw::endFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!capturePath_.empty()) {
    if (saveRendererPng(renderer_, capturePath_)) {
      log::info("Screenshot saved: " + capturePath_);
    }
    capturePath_.clear();
  }
  SDL_RenderPresent(renderer_);
  texts_.endFrame();
  // Sizes seen once long ago are forgotten, so that the set stays small.
  if (++frame_ % 300 == 0) {
    seenOnce_.clear();
  }
}

} // namespace eng::sdl
