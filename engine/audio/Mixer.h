#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

// A playing clip, as the mixer knows it. 0 is never a voice.
using VoiceId = std::uint64_t;
constexpr VoiceId kNoVoice = 0;

// Plays voices: clips started with a volume and a loop flag. The null mixer only keeps time;
// the SDL one is heard. Voice numbers are never reused by one mixer, so a stale number is
// simply "not playing".
class Mixer {
public:
  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  virtual ~Mixer() = default;

  // Starts the clip from its beginning; kNoVoice when it cannot (no clip, no free voice).
  virtual VoiceId start(ClipRef clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void stopAll() = 0;
  // Volume 0..1 (0 still plays, silently).
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // A voice that stops looping plays on to the end of its clip.
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  [[nodiscard]] virtual bool isPlaying(VoiceId voice) const = 0;
  // Voices still playing.
  [[nodiscard]] virtual std::size_t playingCount() const = 0;
  // Moves the mixer's clock on by real seconds: finished voices are let go here.
  virtual void advance(float seconds) = 0;
  // "null" or the back end's name, for the log.
  [[nodiscard]] virtual std::string_view name() const = 0;
};

} // namespace eng
