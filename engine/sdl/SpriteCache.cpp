/*
 * Turns named sprite files into textures for the renderer and keeps the rasterised ones within a
 * byte budget. A PNG has one texture for every drawn size. An SVG's text is kept and rasterised on
 * demand: at the exact pixel size when exact sizes are on and that size is the sprite's first or
 * has held for enough frames, otherwise at a stepped size that many drawn sizes share. The frame
 * counter dates pictures for eviction and measures those runs, so endFrame has to be called once
 * per frame.
 */
#include "engine/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"
#include "engine/sdl/SvgRoot.h"

namespace eng::sdl {

namespace {
constexpr int kMinSide = 8;
constexpr int kMaxSide = 4096;

// In the pixel layout of the software renderer's own pictures, so that copying one is a
// straight blend, not a conversion of every pixel.
SDL_Texture* upload(SDL_Renderer* r, SDL_Surface* s) {
  // The surface stays the caller's to free, whether or not a texture comes back.
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t != nullptr) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

// Whether every pixel of a 32-bit surface is the same; its colour if so.
bool flatColour(SDL_Surface* s, Color& out) {
  // The lock comes last, so a surface refused by the earlier tests is never left locked.
  if (s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) {
    return false;
  }
  const auto* rows = static_cast<const unsigned char*>(s->pixels);
  Uint32 first = 0;
  std::memcpy(&first, rows, 4);
  bool flat = true;
  for (int y = 0; y < s->h && flat; ++y) {
    // Rows are stepped by pitch, not width * 4, because a surface may pad its rows.
    const unsigned char* row = rows + static_cast<std::ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = 0;
      std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
      if (p != first) {
        flat = false;
        break;
      }
    }
  }
  SDL_UnlockSurface(s);
  if (flat) {
    SDL_GetRGBA(first, s->format, &out.r, &out.g, &out.b, &out.a);
  }
  return flat;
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

// Whole pixels of a drawn length; 0 when it has none or too many to rasterise.
int wholePixels(float length) {
  // Written as a negated test so that NaN gives 0 too. A length of 0.5 rounds up to 1 pixel.
  if (!(length >= 0.5f) || length > static_cast<float>(kMaxSide)) {
    return 0;
  }
  return static_cast<int>(std::lround(length));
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

bool SpriteCache::fits(const Texture& t, Vec2 drawnSize) {
  return wholePixels(drawnSize.x) == t.width && wholePixels(drawnSize.y) == t.height;
}

SpriteCache::Source& SpriteCache::source(std::string_view name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) {
    return it->second;
  }
  Source s;
  const std::string base = dir_ + "/" + std::string(name);
  // An .svg that opens wins: if it yields no usable size, the .png is not tried.
  if (readFile(base + ".svg", s.data)) {
    // The size the root states is the sprite's size, as the rasteriser would make it.
    const auto root = SvgRoot::read(s.data);
    if (root && root->size.x > 0.f && root->size.y > 0.f) {
      s.natural = {std::ceil(root->size.x), std::ceil(root->size.y)};
    } else {
      SDL_RWops* rw = SDL_RWFromConstMem(s.data.data(), static_cast<int>(s.data.size()));
      if (SDL_Surface* surf = rw != nullptr ? IMG_LoadSVG_RW(rw) : nullptr) {
        s.natural = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
        SDL_FreeSurface(surf);
      }
      if (rw != nullptr) {
        SDL_RWclose(rw);
      }
    }
    s.found = s.natural.x > 0.f && s.natural.y > 0.f;
    s.svg = true;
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
  // A missing sprite is stored as well, so it costs one disk search and one warning, not one per
  // frame.
  return sources_.emplace(std::string(name), std::move(s)).first->second;
}

Vec2 SpriteCache::naturalSize(std::string_view name) {
  const Source& s = source(name);
  return s.found ? s.natural : Vec2{};
}

SpriteCache::Texture* SpriteCache::find(Source& s, int w, int h) {
  for (Sized& z : s.textures) {
    if (z.w == w && z.h == h) {
      // Finding a picture counts as using it, which moves it to the back of the queue for
      // eviction.
      z.t.lastUsed = frame_;
      return &z.t;
    }
  }
  return nullptr;
}

bool SpriteCache::steady(std::string_view name, int w, int h) {
  std::string key(name);
  key += '|' + std::to_string(w) + '|' + std::to_string(h);
  auto [it, added] = wanted_.try_emplace(std::move(key), Wanted{frame_, frame_});
  Wanted& r = it->second;
  // Several requests in one frame count once. Asked for in frames 10 and 11, a size has a run of
  // 2.
  if (!added && r.last != frame_) {
    if (r.last + 1 != frame_) {
      r.first = frame_; // a run broken: it starts again
    }
    r.last = frame_;
  }
  return frame_ - r.first + 1 >= static_cast<std::uint64_t>(kSteadyFrames);
}

// The result stays the cache's: a later get, a smaller budget or clear() may destroy an SVG's
// texture, so it should not be kept across those calls.
const SpriteCache::Texture* SpriteCache::get(std::string_view name, Vec2 drawnSize) {
  Source& s = source(name);
  if (!s.found) {
    return nullptr;
  }
  if (!s.svg) {
    return &s.png;
  }
  const int w = wholePixels(drawnSize.x);
  const int h = wholePixels(drawnSize.y);
  if (drawnSizes_ && w > 0 && h > 0) {
    if (Texture* t = find(s, w, h)) {
      return t;
    }
    // A sprite seen for the first time is most likely drawn at that size from now on.
    if (s.textures.empty() || steady(name, w, h)) {
      return rasterise(name, s, w, h);
    }
  }
  // A size on the move: the rounded-up size that covers it in both directions, kept to the
  // sprite's own proportions.
  const float longest = std::max(s.natural.x, s.natural.y);
  // The larger ratio makes the picture cover both directions. A 100x50 sprite drawn at 30x20 gives
  // k = 0.4, a longest side of 40, bucket 46, and so a 46x23 picture.
  const float k = std::max(drawnSize.x / s.natural.x, drawnSize.y / s.natural.y);
  const float scale = static_cast<float>(bucket(longest * k)) / longest;
  const int bw = std::max(1, static_cast<int>(std::lround(s.natural.x * scale)));
  const int bh = std::max(1, static_cast<int>(std::lround(s.natural.y * scale)));
  if (Texture* t = find(s, bw, bh)) {
    return t;
  }
  return rasterise(name, s, bw, bh);
}

SpriteCache::Texture* SpriteCache::rasterise(std::string_view name, Source& s, int w, int h) {
  const std::string sized = SvgRoot::resized(s.data, w, h);
  // The stream reads this text in place, so it has to live until the stream is closed.
  const std::string& text = sized.empty() ? s.data : sized;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* raw = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw != nullptr) {
    SDL_RWclose(rw);
  }
  SDL_Surface* surf = raw != nullptr ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw != nullptr) {
    SDL_FreeSurface(raw);
  }
  Texture t;
  if (surf != nullptr) {
    t.flat = flatColour(surf, t.flatColor);
    // Room is made before the upload and before the new picture is listed, so it cannot evict
    // itself.
    makeRoom(static_cast<std::size_t>(surf->w) * static_cast<std::size_t>(surf->h) * 4);
    t.texture = upload(renderer_, surf);
    t.width = surf->w;
    t.height = surf->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(surf);
  }
  if (t.texture == nullptr) {
    log::warning("Sprite " + std::string(name) + " could not be rasterised: " + SDL_GetError());
    // A failure is remembered: later requests return null at once, with no new attempt or warning.
    s.found = false;
    return nullptr;
  }
  ++rasterisations_;
  ++count_;
  bytes_ += t.bytes();
  // Filed under the size asked for, even if the surface came out different, so the next find with
  // that size hits.
  s.textures.push_back({w, h, t});
  return &s.textures.back().t;
}

void SpriteCache::makeRoom(std::size_t incoming) {
  // A picture larger than the whole budget empties the cache and is still let in. count_ must
  // match the listed pictures exactly, or this loop could run with nothing to remove.
  while (bytes_ + incoming > budget_ && count_ > 0) {
    // The least recently drawn pictures go (those drawn this frame only when nothing else is
    // left: the frame has to be drawn).
    std::uint64_t oldest = ~std::uint64_t{0};
    for (auto& [name, s] : sources_) {
      for (const Sized& z : s.textures) {
        oldest = std::min(oldest, z.t.lastUsed);
      }
    }
    for (auto& [name, s] : sources_) {
      std::erase_if(s.textures, [&](const Sized& z) {
        // The budget is tested again for each picture, so among those equally old only as many go
        // as needed.
        if (z.t.lastUsed != oldest || bytes_ + incoming <= budget_) {
          return false;
        }
        bytes_ -= z.t.bytes();
        --count_;
        SDL_DestroyTexture(z.t.texture);
        return true;
      });
    }
  }
}

void SpriteCache::setByteBudget(std::size_t bytes) {
  budget_ = bytes;
  makeRoom(0);
}

void SpriteCache::endFrame() {
  // Runs not continued this frame are dropped. This has to happen before the counter moves, or
  // every run would look broken.
  std::erase_if(wanted_, [this](const auto& entry) { return entry.second.last < frame_; });
  ++frame_;
}

// PNG textures are outside the budget and stay; only the destructor frees them.
void SpriteCache::destroyTextures() {
  for (auto& [name, s] : sources_) {
    for (Sized& z : s.textures) {
      SDL_DestroyTexture(z.t.texture);
    }
    s.textures.clear();
  }
  bytes_ = 0;
  count_ = 0;
}

void SpriteCache::clear() {
  // Sources stay loaded, so the next get rasterises again without reading the disk.
  destroyTextures();
  wanted_.clear();
}

} // namespace eng::sdl
