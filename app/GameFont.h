#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/TextCache.h"

namespace app {

struct GameFont {
  std::optional<eng::sdl::FontFiles> files; // nothing: no text could be drawn
  std::string warning;                      // the settings' font could not be read
  std::string error;                        // set when files is empty
};

// The font the game's text is drawn in: the settings' fontPath when SDL_ttf can read it (its
// bold face "Font-Bold.ttf" beside "Font.ttf", when there is one), otherwise the first of
// `fallbacks` that can be read (Debian's DejaVu Sans). A game without text cannot be played:
// with no font at all it does not start.
[[nodiscard]] GameFont chooseGameFont(const std::string& fontPath,
                                      const std::vector<eng::sdl::FontFiles>& fallbacks = {eng::sdl::FontFiles{}});

} // namespace app
