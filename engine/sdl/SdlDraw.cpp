#include "engine/sdl/SdlDraw.h"

#include <cmath>
#include <vector>

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"

namespace eng::sdl {

SdlDraw::SdlDraw(SDL_Renderer* renderer, const std::string& assetsDir, FontFiles fonts)
    : renderer_(renderer), sprites_(renderer, assetsDir + "/sprites"), texts_(renderer, std::move(fonts)) {}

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
}

} // namespace eng::sdl
