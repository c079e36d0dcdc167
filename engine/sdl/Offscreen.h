#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::sdl {

// A picture drawn with SDL's software renderer into memory: no window, no display, no video
// driver. How screenshots are taken on machines without a screen (CI) and how the benchmark
// draws.
class Offscreen {
public:
  // nullptr (and a warning) if SDL cannot make the surface or the renderer.
  static std::unique_ptr<Offscreen> open(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  bool savePng(const std::string& path) const;

private:
  Offscreen() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

} // namespace eng::sdl
