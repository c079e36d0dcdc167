#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace eng {

// One note of one voice, rendered mono: oscillator (with pitch curve, bend and vibrato), then
// vowel peaks, filter, envelope, tremolo, saturation and bit reduction, in that order.
class SynthVoice {
public:
  // `noteFreq` > 0 plays the voice at that pitch (a tune's note, an effect's run of notes);
  // 0 plays the voice's own frequency curve.
  SynthVoice(const VoiceDef& def, float noteFreq, float gate, float velocity, std::uint32_t seed);

  // Samples until the release has ended.
  [[nodiscard]] std::vector<float> render() const;
  [[nodiscard]] float length() const;

private:
  const VoiceDef& def_;
  float noteFreq_;
  float gate_;
  float velocity_;
  std::uint32_t seed_;
};

} // namespace eng
