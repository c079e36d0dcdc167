#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/DrawBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
// SDL_ttf's own declaration, so that this header needs no SDL header.
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier,modernize-use-using)

namespace eng::sdl {

// The font files: DejaVu Sans from Debian's fonts-dejavu-core unless the settings say otherwise.
struct FontFiles {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The first of `choices` whose regular face SDL_ttf can open, or nothing. (A missing bold face
// is no fault: the regular one is emboldened.)
[[nodiscard]] std::optional<FontFiles> firstUsableFont(const std::vector<FontFiles>& choices);

// Fonts by pixel size and rendered lines of text, kept while they are used: a label that shows
// the same string frame after frame is rasterised once; a texture not drawn for a few seconds
// (a distance readout that moved on) is dropped.
class TextCache {
public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
  };

  TextCache(SDL_Renderer* renderer, FontFiles files);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  [[nodiscard]] TextMetrics measure(std::string_view utf8, int pixelSize, bool bold);
  // White text, to be tinted when drawn; nullptr for empty text or with no font.
  const Texture* get(std::string_view utf8, int pixelSize, bool bold);
  void endFrame();

  [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
  [[nodiscard]] int renders() const { return renders_; }
  [[nodiscard]] bool hasFont() { return font(16, false) != nullptr; }

private:
  TTF_Font* font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;
  FontFiles files_;
  bool ttfReady_ = false;
  bool warned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<int, bool, std::string>, Texture, std::less<>> textures_;
  std::uint64_t frame_ = 0;
  int renders_ = 0;
};

} // namespace eng::sdl
