#pragma once

#include <map>

#include "engine/audio/Mixer.h"

namespace eng {

// The mixer of headless runs and machines with no sound card: nothing is heard, but every
// voice keeps its play position, so a clip stops "playing" once its length has passed on the
// stepped clock, exactly as it would on a sound card.
class NullMixer : public Mixer {
public:
  // Past this many voices new ones are refused, as a real mixer runs out of channels.
  static constexpr std::size_t kMaxVoices = 256;

  VoiceId start(ClipRef clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void stopAll() override;
  void setVolume(VoiceId voice, float volume) override;
  void setLoop(VoiceId voice, bool loop) override;
  [[nodiscard]] bool isPlaying(VoiceId voice) const override;
  [[nodiscard]] std::size_t playingCount() const override { return voices_.size(); }
  void advance(float seconds) override;
  [[nodiscard]] std::string_view name() const override { return "null"; }

  // What tests look at: the voice's volume and position in seconds (-1 when not playing).
  [[nodiscard]] float volume(VoiceId voice) const;
  [[nodiscard]] double position(VoiceId voice) const;
  [[nodiscard]] const AudioClip* clip(VoiceId voice) const;

private:
  struct Voice {
    ClipRef clip;
    float volume = 1.f;
    bool loop = false;
    double position = 0.0;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

} // namespace eng
