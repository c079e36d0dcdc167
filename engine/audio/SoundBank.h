#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// The game's clips by name, made from the recipes of one folder ("boing" is boing.json). A
// clip is synthesized the first time it is asked for, or all at once with loadAll() at
// start-up; either way once. Clips are kept as 16-bit samples: half the memory of floats,
// and what the sound card plays anyway.
class SoundBank {
public:
  explicit SoundBank(std::string folder);

  [[nodiscard]] const std::string& folder() const { return folder_; }
  // The clip of that name; a missing or broken recipe gives one warning and a silent clip.
  [[nodiscard]] ClipRef get(std::string_view name);
  // Synthesizes every recipe of the folder that is not made yet.
  void loadAll();
  // The recipes in the folder, sorted.
  [[nodiscard]] std::vector<std::string> recipeNames() const;
  // Puts a clip made elsewhere under a name (replacing a recipe's).
  void add(std::string name, ClipRef clip);
  [[nodiscard]] bool loaded(std::string_view name) const { return clips_.find(name) != clips_.end(); }
  // For a run that plays no sound (headless, pictures): clips made from now on have their
  // length only (AudioClip::LengthOnly), which costs no synthesis. Made clips stay as they are.
  void setLengthsOnly(bool on) { lengthsOnly_ = on; }
  [[nodiscard]] bool lengthsOnly() const { return lengthsOnly_; }

private:
  [[nodiscard]] ClipRef fromRecipe(const SoundRecipe& recipe, const std::string& path) const;

  std::string folder_;
  bool lengthsOnly_ = false;
  std::map<std::string, ClipRef, std::less<>> clips_;
};

} // namespace eng
