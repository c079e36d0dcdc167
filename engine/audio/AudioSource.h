#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Behaviour.h"

namespace eng {

// Plays clips from an object: one main clip (play, stop, loop) and any number of one-shots
// on top of it. A muted source keeps playing silently, so "is it playing?" means the same
// with or without sound. Everything stops when the object is deactivated or destroyed.
class AudioSource : public Behaviour {
public:
  AudioSource() = default;
  explicit AudioSource(ClipRef clip, float volume = 1.f, bool loop = false);

  // Starts the main clip whenever the source becomes enabled on an active object (a looping
  // engine or hum that is switched on by enabling its source).
  bool playOnEnable = false;

  [[nodiscard]] const ClipRef& clip() const { return clip_; }
  // A different clip stops the main clip that plays (one-shots go on).
  void setClip(ClipRef clip);
  [[nodiscard]] float volume() const { return volume_; }
  void setVolume(float volume); // clamped to 0..1
  [[nodiscard]] bool loop() const { return loop_; }
  void setLoop(bool loop);
  [[nodiscard]] bool mute() const { return mute_; }
  void setMute(bool mute);

  // Plays the main clip from its start (restarting it if it plays). Nothing happens on a
  // source that is disabled or on an inactive object, or without a clip.
  void play();
  // Stops the main clip and every one-shot.
  void stop();
  // Plays a clip once at volume x volumeScale, over whatever this source already plays.
  void playOneShot(ClipRef clip, float volumeScale = 1.f);
  // The main clip or any one-shot is still playing (muted or not).
  [[nodiscard]] bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Called by the audio system when it changes mixers: the old voices are gone.
  void forgetVoices();

private:
  struct OneShot {
    VoiceId voice = kNoVoice;
    float scale = 1.f;
  };
  [[nodiscard]] Mixer* mixer() const;
  [[nodiscard]] float heardVolume(float scale) const { return mute_ ? 0.f : volume_ * scale; }
  void applyVolume();
  void pruneOneShots();

  ClipRef clip_;
  float volume_ = 1.f;
  bool loop_ = false;
  bool mute_ = false;
  bool live_ = false;
  VoiceId main_ = kNoVoice;
  std::uint64_t mainStartFrame_ = 0;
  std::vector<OneShot> oneShots_;
};

} // namespace eng
