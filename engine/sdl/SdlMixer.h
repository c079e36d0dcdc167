#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Mixer.h"

struct Mix_Chunk;

namespace eng::sdl {

// The mixer heard through the sound card, on SDL2_mixer: each voice is a mixer channel, each
// clip a chunk made once from our PCM (16-bit stereo at 44100 Hz, the format the device is
// opened with, so SDL converts for the hardware and the chunks need no conversion). A clip
// whose samples are still being made is waited for, never on the frame: its voice plays (from
// the start) on the first advance() after they are ready, and counts as playing meanwhile.
class SdlMixer : public Mixer {
public:
  static constexpr int kFirstChannels = 32;
  static constexpr int kMaxChannels = 128;

  // Opens the sound device; nullptr, with the reason in `error`, when there is none.
  static std::unique_ptr<SdlMixer> open(std::string& error);
  ~SdlMixer() override;

  VoiceId start(ClipRef clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void stopAll() override;
  void setVolume(VoiceId voice, float volume) override;
  void setLoop(VoiceId voice, bool loop) override;
  [[nodiscard]] bool isPlaying(VoiceId voice) const override;
  [[nodiscard]] std::size_t playingCount() const override;
  void advance(float seconds) override;
  [[nodiscard]] std::string_view name() const override { return "sdl"; }

  [[nodiscard]] const std::string& driver() const { return driver_; }

private:
  SdlMixer() = default;
  struct Chunk {
    ClipRef clip;
    std::vector<std::int16_t> pcm; // the chunk points into this, or into a 16-bit stereo clip
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1; // -1 while its clip is being made
    ClipRef clip;
    float volume = 1.f;
    bool loop = false;
    bool loopWhenDone = false; // asked to loop after it started: restarted when it ends
    double startedAt = 0.0;    // on this mixer's clock
  };
  Mix_Chunk* chunkFor(const ClipRef& clip);
  int freeChannel();
  // Puts the voice on a channel; false when it cannot play.
  bool play(Voice& v);
  void startReadyVoices();
  [[nodiscard]] static bool sounding(const Voice& v);
  void releaseUnusedChunks();
  [[nodiscard]] const Voice* find(VoiceId voice) const;

  std::string driver_;
  std::unordered_map<std::uint64_t, Chunk> chunks_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelVoice_;
  VoiceId next_ = 1;
  double clock_ = 0.0;
};

// The mixer for the window: SDL's when a sound device opens, otherwise a NullMixer and one
// warning in the developer log (no sound card, or SDL_AUDIODRIVER naming a driver that is
// not there). The game plays the same either way.
[[nodiscard]] std::unique_ptr<Mixer> openMixer();

} // namespace eng::sdl
