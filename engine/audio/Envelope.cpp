/*
 * Computes a note's level piecewise: held() shapes attack, decay and sustain, and at() takes over
 * with a squared fall once the gate has passed.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>

namespace eng {

// held() reads the attack, decay and sustain members, so levelAtRelease_ must stay declared after
// them.
Envelope::Envelope(const EnvelopeDef& def, float gate)
    : attack_(std::max(def.attack, kMinAttack)), decay_(std::max(def.decay, 0.f)),
      sustain_(std::clamp(def.sustain, 0.f, 1.f)), release_(std::max(def.release, kMinRelease)),
      gate_(std::max(gate, 0.f)), levelAtRelease_(held(gate_)) {}

float Envelope::held(float t) const {
  if (t < attack_) {
    const float x = t / attack_;
    return x * x * (3.f - 2.f * x); // smooth start and arrival
  }
  t -= attack_;
  if (t < decay_) {
    const float x = 1.f - t / decay_;
    return sustain_ + (1.f - sustain_) * x * x;
  }
  return sustain_;
}

float Envelope::at(float t) const {
  if (t < 0.f) {
    return 0.f;
  }
  if (t < gate_) {
    return held(t);
  }
  const float r = (t - gate_) / release_;
  if (r >= 1.f) {
    return 0.f;
  }
  const float x = 1.f - r;
  // A gate of 0.05 in an attack of 0.1 releases from 0.5, not from full level.
  return levelAtRelease_ * x * x;
}

} // namespace eng
