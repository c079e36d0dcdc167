/*
 * Pairs a surface in memory with a software renderer drawing into it. open() hands out the pair
 * only when both exist, and the destructor destroys the renderer before the surface it draws into.
 */
#include "engine/sdl/Offscreen.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/sdl/ImageFile.h"

namespace eng::sdl {

std::unique_ptr<Offscreen> Offscreen::open(int width, int height) {
  std::unique_ptr<Offscreen> o(new Offscreen);
  o->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (o->surface_ != nullptr) {
    o->renderer_ = SDL_CreateSoftwareRenderer(o->surface_);
  }
  // Covers both failures: without a surface the renderer stays null too.
  if (o->renderer_ == nullptr) {
    log::warning(std::string("Offscreen drawing is not available: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  return o;
}

Offscreen::~Offscreen() {
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_ != nullptr) {
    SDL_FreeSurface(surface_);
  }
}

bool Offscreen::savePng(const std::string& path) const {
  return saveRendererPng(renderer_, path);
}

} // namespace eng::sdl
