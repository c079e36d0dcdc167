#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// Reads a sound recipe from its JSON text. Any mistake that would make a wrong sound (a value
// out of range, a note that cannot be read, an unknown wave) is an error naming the place;
// an unknown key is only a warning, so that a typo is noticed but the sound still plays.
struct RecipeParse {
  std::optional<SoundRecipe> recipe;
  std::string error;
  std::vector<std::string> warnings;
};

[[nodiscard]] RecipeParse parseSoundRecipe(std::string_view jsonText, std::string name);

} // namespace eng
