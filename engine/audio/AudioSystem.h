#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/EngineService.h"

namespace eng {

class AudioSource;
class Engine;

// The sound of one engine: owns the mixer (a NullMixer until the window sets a real one) and
// the bank of synthesized clips, and moves the mixer's clock on every frame in unscaled time,
// so that music and effects play on while the game is paused.
class AudioSystem : public EngineService {
public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // Replaces the mixer (nullptr: back to a NullMixer). Whatever played on the old one stops.
  void setMixer(std::unique_ptr<Mixer> mixer);
  [[nodiscard]] Mixer& mixer() { return *mixer_; }

  // The clips made from the recipes in the assets' "sounds" folder, by file name without
  // ".json" ("boing"). A missing or broken recipe gives a warning and a silent clip.
  [[nodiscard]] SoundBank& sounds();
  [[nodiscard]] ClipRef clip(std::string_view name) { return sounds().get(name); }
  // A run that will never play a sound (headless, pictures) asks for clips with their lengths
  // only: no synthesis at start-up (SoundBank::setLengthsOnly).
  void keepLengthsOnly();

  void frame(float dt) override;

  // Called by the sources as they are enabled and disabled.
  void addSource(AudioSource* source);
  void removeSource(AudioSource* source);

private:
  Engine& engine_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<SoundBank> sounds_;
  bool lengthsOnly_ = false;
  std::vector<AudioSource*> sources_;
};

} // namespace eng
