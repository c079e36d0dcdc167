/*
 * Opens fonts with SDL_ttf and turns lines of text into textures that are reused from frame to
 * frame. A lookup finds or renders a white picture, then notes the colour asked for; a colour that
 * holds long enough gets a second picture next to the white one. Both steps depend on the frame
 * counter, so endFrame() has to be called once per frame: without it no colour becomes steady and
 * no old texture is dropped.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {
constexpr int kMaxPixelSize = 1600;
constexpr std::uint64_t kKeepFrames = 180; // three seconds at 60 frames per second
} // namespace

// Needs no TextCache: it starts SDL_ttf itself and ends with a matching TTF_Quit. SDL_ttf counts
// its initialisations, so a cache that is already alive keeps working.
std::optional<FontFiles> firstUsableFont(const std::vector<FontFiles>& choices) {
  if (TTF_Init() != 0) {
    log::warning(std::string("Text is not available: ") + TTF_GetError());
    return std::nullopt;
  }
  std::optional<FontFiles> found;
  for (const FontFiles& f : choices) {
    if (TTF_Font* font = TTF_OpenFont(f.regular.c_str(), 16)) {
      TTF_CloseFont(font);
      found = f;
      break;
    }
  }
  TTF_Quit();
  return found;
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) {
    log::warning(std::string("Text is not available: ") + TTF_GetError());
  }
}

// Fonts are closed before TTF_Quit, which must come last, and it is called only if this object's
// own TTF_Init succeeded.
TextCache::~TextCache() {
  for (auto& [key, t] : textures_) {
    SDL_DestroyTexture(t.texture);
    if (t.coloured != nullptr) {
      SDL_DestroyTexture(t.coloured);
    }
  }
  for (auto& [key, f] : fonts_) {
    // A font that failed to open is kept in the map as null.
    if (f != nullptr) {
      TTF_CloseFont(f);
    }
  }
  if (ttfReady_) {
    TTF_Quit();
  }
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  if (!ttfReady_) {
    return nullptr;
  }
  // The clamp comes before the key is made, so sizes beyond the limit share one font: 2000 and
  // 1600 are the same entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    return it->second;
  }
  TTF_Font* f = TTF_OpenFont((bold ? files_.bold : files_.regular).c_str(), pixelSize);
  if (f == nullptr && bold) {
    // No bold file: the regular face, emboldened.
    f = TTF_OpenFont(files_.regular.c_str(), pixelSize);
    if (f != nullptr) {
      TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
  }
  if (f == nullptr && !warned_) {
    warned_ = true;
    log::warning("Font not found: " + files_.regular + " (" + TTF_GetError() + "); text is not drawn");
  }
  if (f != nullptr) {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  // A failure is stored too, so a missing file is not looked for again at each call.
  fonts_.emplace(key, f);
  return f;
}

TextMetrics TextCache::measure(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* f = font(pixelSize, bold);
  if (f == nullptr) {
    const auto s = static_cast<float>(pixelSize);
    // With no font, layout still gets a plausible size: 5 bytes at 20 pixels measure 55 wide, with
    // a line height of 24 and an ascent of 18.
    return {0.55f * s * static_cast<float>(utf8.size()), 1.2f * s, 0.9f * s};
  }
  int w = 0;
  int h = 0;
  if (!utf8.empty()) {
    const std::string s(utf8);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
  }
  // The height is the font's line skip, not the height of this text, so empty text still has a
  // full line's height and zero width.
  return {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(f)), static_cast<float>(TTF_FontAscent(f))};
}

// Returns a texture the caller must destroy, or null on failure. The size is taken from the
// surface, so it must be read before the surface is freed.
SDL_Texture* TextCache::render(TTF_Font* f, const std::string& utf8, Color colour, int& w, int& h) {
  SDL_Surface* surf = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
  if (surf == nullptr) {
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
  w = surf->w;
  h = surf->h;
  SDL_FreeSurface(surf);
  if (t != nullptr) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++renders_;
  }
  return t;
}

void TextCache::askColour(Texture& t, TTF_Font* f, const std::string& utf8, Color colour) {
  // Alpha is left out of the comparison, so text that fades in or out still counts as keeping its
  // colour.
  colour.a = 255;
  if (colour == Color::white() || t.hasColour(colour)) {
    return;
  }
  // A different colour, or a frame in which this one was not asked for, starts the count again.
  // Several requests in the same frame do not advance it.
  if (t.asked != colour || t.askedLast + 1 < frame_) {
    t.asked = colour;
    t.askedSince = frame_;
  }
  t.askedLast = frame_;
  // Asked for in frames 10, 11 and 12, a colour reaches 12 - 10 + 1 = 3 and is rendered in frame
  // 12.
  if (frame_ - t.askedSince + 1 < static_cast<std::uint64_t>(kSteadyFrames)) {
    return;
  }
  int w = 0;
  int h = 0;
  // The old coloured picture is destroyed only once the new one exists, so a failed render leaves
  // it in place.
  if (SDL_Texture* c = render(f, utf8, colour, w, h)) {
    if (t.coloured != nullptr) {
      SDL_DestroyTexture(t.coloured);
    }
    t.coloured = c;
    t.colour = colour;
  }
}

// The entry belongs to the cache and may be destroyed by a later endFrame(), so callers should ask
// again each frame. Its coloured picture may still be in an earlier colour, which hasColour()
// tells.
const TextCache::Texture* TextCache::get(std::string_view utf8, int pixelSize, bool bold, Color colour) {
  if (utf8.empty()) {
    return nullptr;
  }
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_tuple(pixelSize, bold, std::string(utf8));
  TTF_Font* f = font(pixelSize, bold);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    if (f != nullptr) {
      askColour(it->second, f, std::get<2>(it->first), colour);
    }
    return &it->second;
  }
  if (f == nullptr) {
    return nullptr;
  }
  Texture t;
  t.texture = render(f, std::get<2>(key), Color::white(), t.width, t.height);
  if (t.texture == nullptr) {
    return nullptr;
  }
  t.lastUsed = frame_;
  const auto added = textures_.emplace(std::move(key), t).first;
  // The key has been moved into the map, so the text is read from the stored entry.
  askColour(added->second, f, std::get<2>(added->first), colour);
  return &added->second;
}

void TextCache::endFrame() {
  ++frame_;
  // The sweep runs on every 60th frame only. A text last drawn in frame 10 survives the sweep at
  // 180, being 170 frames old, and goes at 240.
  if (frame_ % 60 != 0) {
    return;
  }
  std::erase_if(textures_, [this](auto& entry) {
    if (frame_ - entry.second.lastUsed <= kKeepFrames) {
      return false;
    }
    SDL_DestroyTexture(entry.second.texture);
    if (entry.second.coloured != nullptr) {
      SDL_DestroyTexture(entry.second.coloured);
    }
    return true;
  });
}

} // namespace eng::sdl
