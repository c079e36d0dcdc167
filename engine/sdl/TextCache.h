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
    SDL_Texture* texture = nullptr; // white, tinted as it is drawn
    int width = 0;
    int height = 0;
    std::uint64_t lastUsed = 0;
    // The same text in the one colour it has kept for a few frames, drawn untinted: a tinted
    // copy costs the software renderer several times a plain one.
    SDL_Texture* coloured = nullptr;
    Color colour = Color::white();
    // The colour asked for last, and since which frame it has been asked for without a break.
    Color asked = Color::white();
    std::uint64_t askedSince = 0;
    std::uint64_t askedLast = 0;
    // The picture to draw in `c` (its alpha aside), and whether it still needs the tint.
    [[nodiscard]] bool hasColour(Color c) const {
      return coloured != nullptr && colour.r == c.r && colour.g == c.g && colour.b == c.b;
    }
  };
  // A colour asked for on this many frames running gets its own picture.
  static constexpr int kSteadyFrames = 3;

  TextCache(SDL_Renderer* renderer, FontFiles files);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  [[nodiscard]] TextMetrics measure(std::string_view utf8, int pixelSize, bool bold);
  // The text's pictures, for drawing it in `colour`: white to be tinted, and in that colour
  // once it has held for a few frames; nullptr for empty text or with no font.
  const Texture* get(std::string_view utf8, int pixelSize, bool bold, Color colour = Color::white());
  void endFrame();

  [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
  [[nodiscard]] int renders() const { return renders_; }
  [[nodiscard]] bool hasFont() { return font(16, false) != nullptr; }

private:
  TTF_Font* font(int pixelSize, bool bold);
  SDL_Texture* render(TTF_Font* f, const std::string& utf8, Color colour, int& w, int& h);
  void askColour(Texture& t, TTF_Font* f, const std::string& utf8, Color colour);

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
