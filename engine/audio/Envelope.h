#pragma once

#include "engine/audio/SoundRecipe.h"

namespace eng {

// The loudness of a note over time: attack, decay to the sustain level while held for `gate`
// seconds, then release to exactly zero. The shortest attack and release are a few
// milliseconds, however the recipe is written, so that no note starts or stops with a click.
class Envelope {
public:
  static constexpr float kMinAttack = 0.002f;
  static constexpr float kMinRelease = 0.005f;

  Envelope(const EnvelopeDef& def, float gate);

  // The level at `t` seconds after the note starts.
  [[nodiscard]] float at(float t) const;
  // The note's whole length, release included.
  [[nodiscard]] float length() const { return gate_ + release_; }

private:
  [[nodiscard]] float held(float t) const;

  float attack_;
  float decay_;
  float sustain_;
  float release_;
  float gate_;
  float levelAtRelease_;
};

} // namespace eng
