#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace eng::sdl {

// A picture in memory, 8-bit RGBA, rows top to bottom.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  [[nodiscard]] const std::uint8_t* at(int x, int y) const {
    return pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  }
};

// Saves what the renderer drew in its last frame as a PNG; false (and a warning) on failure.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path);
// Reads a PNG (or any picture SDL_image reads).
[[nodiscard]] std::optional<RgbaImage> loadImage(const std::string& path);

} // namespace eng::sdl
