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
    // A new window size: sprites are rasterised again at their new drawn size, and the
    // pictures kept are bounded by screens of that size.
    sprites_.clear();
    sprites_.setByteBudget(spriteBudget(size));
    dropAssembled();
    lastOutput_ = size;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  counts_ = {};
  clear_ = clear;
  clearPending_ = true;
}

std::size_t SdlDraw::spriteBudget(Vec2 output) {
  const auto screen =
      static_cast<std::size_t>(std::max(output.x, 1.f)) * static_cast<std::size_t>(std::max(output.y, 1.f)) * 4;
  return std::max(kMinSpriteBytes, kSpriteScreens * screen);
}

// The picture is cleared when the first thing is drawn: a frame that starts by filling the
// whole output (the letterboxed view of a 16:9 window) clears with that colour instead, one
// pass over the pixels instead of two.
void SdlDraw::clearIfPending() {
  if (!clearPending_) {
    return;
  }
  clearPending_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
  SDL_RenderClear(renderer_);
}

void SdlDraw::setClip(const Rect* clip) {
  clearIfPending();
  if (clip == nullptr) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                   static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDraw::fillRect(const Rect& r, Color c) {
  if (clearPending_ && c.a == 255) {
    const Vec2 out = outputSize();
    if (r.x <= 0.f && r.y <= 0.f && r.right() >= out.x && r.bottom() >= out.y) {
      clear_ = c;
      clearIfPending();
      return;
    }
  }
  clearIfPending();
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_FRect f{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &f);
}

namespace {
Color multiply(Color a, Color b) {
  auto m = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

SDL_Rect sourcePixels(const Rect& fraction, const SpriteCache::Texture& t) {
  const auto tw = static_cast<float>(t.width);
  const auto th = static_cast<float>(t.height);
  return {static_cast<int>(std::lround(fraction.x * tw)), static_cast<int>(std::lround(fraction.y * th)),
          std::max(1, static_cast<int>(std::lround(fraction.w * tw))),
          std::max(1, static_cast<int>(std::lround(fraction.h * th)))};
}
} // namespace

void SdlDraw::drawSprite(const SpriteDraw& s) {
  const SpriteCache::Texture* t = sprites_.get(s.sprite, s.rasterSize);
  if (t == nullptr) {
    return;
  }
  clearIfPending();
  if (t->flat && s.angle == 0.f && sprites_.drawnSizes()) {
    fillRect(s.dest, multiply(t->flatColor, s.color));
    ++counts_.filled;
    return;
  }
  const SDL_Rect src = sourcePixels(s.source, *t);
  SDL_SetTextureColorMod(t->texture, s.color.r, s.color.g, s.color.b);
  SDL_SetTextureAlphaMod(t->texture, s.color.a);
  const int flip = (s.flipX ? SDL_FLIP_HORIZONTAL : 0) | (s.flipY ? SDL_FLIP_VERTICAL : 0);
  if (SpriteCache::fits(*t, s.rasterSize) && std::abs(static_cast<float>(src.w) - s.dest.w) < 1.f &&
      std::abs(static_cast<float>(src.h) - s.dest.h) < 1.f) {
    // Rasterised at this size and not stretched: copied pixel for pixel, centred where it was
    // asked for. The corner stays where it falls between pixels: the software renderer puts it
    // on a whole pixel, an accelerated one keeps a slow drift smooth.
    const auto w = static_cast<float>(src.w);
    const auto h = static_cast<float>(src.h);
    const SDL_FRect dst{s.dest.x + 0.5f * (s.dest.w - w), s.dest.y + 0.5f * (s.dest.h - h), w, h};
    if (s.angle == 0.f && flip == 0) {
      SDL_RenderCopyF(renderer_, t->texture, &src, &dst);
    } else {
      SDL_RenderCopyExF(renderer_, t->texture, &src, &dst, static_cast<double>(s.angle), nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    }
    ++counts_.copied;
    return;
  }
  ++counts_.scaled;
  const SDL_FRect dst{s.dest.x, s.dest.y, s.dest.w, s.dest.h};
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
  // picture blends exactly as the pieces would. Their tint is put into the picture: a tinted
  // copy costs the software renderer several times a plain one.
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
    const SDL_Rect src = sourcePixels(p.source, *piece);
    const SDL_FRect dst{p.dest.x, p.dest.y, p.dest.w, p.dest.h};
    SDL_SetTextureBlendMode(piece->texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(piece->texture, s.color.r, s.color.g, s.color.b);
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
  clearIfPending();
  const int w = static_cast<int>(std::lround(s.dest.w));
  const int h = static_cast<int>(std::lround(s.dest.h));
  if (w <= 0 || h <= 0) {
    return;
  }
  std::array<char, 64> buf{};
  std::snprintf(buf.data(), buf.size(), "|%d|%d|%.2f|%.2f|%.1f|%02x%02x%02x", w, h, static_cast<double>(s.corner.x),
                static_cast<double>(s.corner.y), static_cast<double>(s.rasterSize.x), s.color.r, s.color.g, s.color.b);
  const std::string key = std::string(s.sprite) + buf.data();
  auto it = assembled_.find(key);
  if (it == assembled_.end()) {
    if (seenOnce_.insert(key).second || !assemble(s, key, w, h)) {
      DrawBackend::drawSliced(s);
      return;
    }
    it = assembled_.find(key);
  }
  SDL_SetTextureColorMod(it->second.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(it->second.texture, s.color.a);
  const SDL_Rect dst{static_cast<int>(std::lround(s.dest.x)), static_cast<int>(std::lround(s.dest.y)), w, h};
  SDL_RenderCopy(renderer_, it->second.texture, nullptr, &dst);
  ++counts_.copied;
}

void SdlDraw::drawTriangles(std::string_view sprite, Vec2 rasterSize, std::span<const SpriteVertex> vertices,
                            Color color) {
  const SpriteCache::Texture* t = sprites_.get(sprite, rasterSize);
  if (t == nullptr || vertices.empty()) {
    return;
  }
  clearIfPending();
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
  const TextCache::Texture* t = texts_.get(utf8, pixelSize, bold, color);
  if (t == nullptr) {
    return;
  }
  clearIfPending();
  SDL_Texture* picture = t->texture;
  if (t->hasColour(color)) {
    picture = t->coloured;
    SDL_SetTextureColorMod(picture, 255, 255, 255);
  } else {
    SDL_SetTextureColorMod(picture, color.r, color.g, color.b);
  }
  SDL_SetTextureAlphaMod(picture, color.a);
  // Whole pixels: text is rasterised at its final size and must not be resampled.
  const SDL_Rect dst{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), t->width,
                     t->height};
  SDL_RenderCopy(renderer_, picture, nullptr, &dst);
}

void SdlDraw::endFrame() {
  clearIfPending();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!capturePath_.empty()) {
    if (saveRendererPng(renderer_, capturePath_)) {
      log::info("Screenshot saved: " + capturePath_);
    }
    capturePath_.clear();
  }
  SDL_RenderPresent(renderer_);
  texts_.endFrame();
  sprites_.endFrame();
  // Sizes seen once long ago are forgotten, so that the set stays small.
  if (++frame_ % 300 == 0) {
    seenOnce_.clear();
  }
}

} // namespace eng::sdl
