#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"

namespace eng {

// Makes clips from recipes: every effect and tune of the game is synthesized as it starts
// (on the sound workers, SynthWorkers) from a few lines of JSON, so there are no recorded
// samples to ship. Output is mastered here: no offset, the loudest 50 ms at the recipe's
// loudness, peaks below -0.5 dBFS, one-shots ending on zero, loops without a seam.
class Synth {
public:
  static constexpr float kCeiling = 0.944f; // -0.5 dBFS

  // The mastered samples, interleaved, and how many channels they have.
  struct Rendered {
    std::vector<float> samples;
    int channels = 1;
    bool silent = false; // the recipe made no sound at all
  };
  [[nodiscard]] static Rendered render(const SoundRecipe& recipe);
  // The frames a rendering of the recipe holds, known without rendering it.
  [[nodiscard]] static std::size_t framesOf(const SoundRecipe& recipe);
  // A clip as long as the recipe's rendering, with no samples: what a run that plays nothing
  // needs (its voices end when they would have).
  [[nodiscard]] static ClipRef lengthOnly(const SoundRecipe& recipe);
  [[nodiscard]] static ClipRef makeClip(const SoundRecipe& recipe);

  // Reads a recipe; `where` names it in the log (the file). A broken recipe writes one warning
  // and gives nothing; unknown keys are warned about. Writes to the log: main thread only.
  [[nodiscard]] static std::optional<SoundRecipe> read(std::string_view json, std::string name, std::string_view where);
  [[nodiscard]] static std::optional<SoundRecipe> readFile(const std::string& path, std::string name);
  // The warning for a rendering that came out silent. Writes to the log: main thread only.
  static void warnSilent(std::string_view where);
  // The clip of a rendering (a warning if it came out silent).
  [[nodiscard]] static ClipRef toClip(std::string name, Rendered rendered, std::string_view where);
  // All three steps: what a broken recipe gives is a short silent clip.
  [[nodiscard]] static ClipRef fromText(std::string_view json, std::string name, std::string_view where);
  [[nodiscard]] static ClipRef fromFile(const std::string& path, std::string name);
  [[nodiscard]] static ClipRef silence(std::string name);

private:
  static Rendered renderEffect(const SoundRecipe& recipe);
  static Rendered renderTune(const SoundRecipe& recipe);
};

} // namespace eng
