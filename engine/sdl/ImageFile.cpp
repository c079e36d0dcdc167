/*
 * Moves pictures between SDL and files: one function reads back the renderer's pixels and saves
 * them as a PNG, the other decodes a file into a tightly packed buffer. Both go through an RGBA32
 * surface, whose bytes lie in the order R, G, B, A on any machine.
 */
#include "engine/sdl/ImageFile.h"

#include <cstddef>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"

namespace eng::sdl {

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path) {
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    log::warning(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) {
    log::warning(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  // Has to happen before the frame is presented, as SDL does not promise the contents afterwards.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (ok) {
    // The picture is opaque whatever the renderer kept in its alpha channel.
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped by pitch, which may be more than w * 4.
      std::uint8_t* row = px + static_cast<std::ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < w; ++x) {
        row[static_cast<std::ptrdiff_t>(x) * 4 + 3] = 255;
      }
    }
    ok = IMG_SavePNG(s, path.c_str()) == 0;
  }
  if (!ok) {
    log::warning("Screenshot " + path + " could not be written: " + SDL_GetError());
  }
  SDL_FreeSurface(s);
  return ok;
}

std::optional<RgbaImage> loadImage(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    return std::nullopt;
  }
  // The conversion makes a new surface, so the loaded one is freed whether or not it succeeded.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (s == nullptr) {
    return std::nullopt;
  }
  RgbaImage img;
  img.width = s->w;
  img.height = s->h;
  img.pixels.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Copying row by row leaves out padding, so RgbaImage::at can work from the width alone.
    std::memcpy(img.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4,
                static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

} // namespace eng::sdl
