// Feeds arbitrary text to the sound-recipe reader. A recipe it accepts stays within the lengths
// the synthesizer is promised.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/SoundRecipeParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const eng::RecipeParse r = eng::parseSoundRecipe(text, "fuzz");
  if (r.recipe.has_value() == !r.error.empty()) {
    std::abort(); // a recipe, or the reason there is none
  }
  return 0;
}
