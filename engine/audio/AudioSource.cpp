#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSource::AudioSource(ClipRef clip, float volume, bool loop)
    : clip_(std::move(clip)), volume_(std::clamp(volume, 0.f, 1.f)), loop_(loop) {}

Mixer* AudioSource::mixer() const {
  return live_ ? &engine().service<AudioSystem>().mixer() : nullptr;
}

void AudioSource::setClip(ClipRef clip) {
  if (clip == clip_) {
    return;
  }
  clip_ = std::move(clip);
  if (Mixer* m = mixer(); m != nullptr && main_ != kNoVoice) {
    m->stop(main_);
  }
  main_ = kNoVoice;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  applyVolume();
}

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  applyVolume();
}

void AudioSource::setLoop(bool loop) {
  if (loop == loop_) {
    return;
  }
  loop_ = loop;
  Mixer* m = mixer();
  if (m == nullptr || !m->isPlaying(main_)) {
    return;
  }
  // "Play, then set it to loop" is the usual order. Within the frame of the start the voice is
  // simply started again as a loop: some back ends cannot turn a playing voice into a loop.
  if (engine().time().frameCount == mainStartFrame_) {
    m->stop(main_);
    main_ = m->start(clip_, heardVolume(1.f), loop_);
  } else {
    m->setLoop(main_, loop_);
  }
}

void AudioSource::play() {
  Mixer* m = mixer();
  if (m == nullptr || !clip_) {
    return;
  }
  if (main_ != kNoVoice) {
    m->stop(main_);
  }
  main_ = m->start(clip_, heardVolume(1.f), loop_);
  mainStartFrame_ = engine().time().frameCount;
}

void AudioSource::stop() {
  if (Mixer* m = mixer()) {
    m->stop(main_);
    for (const OneShot& s : oneShots_) {
      m->stop(s.voice);
    }
  }
  main_ = kNoVoice;
  oneShots_.clear();
}

void AudioSource::playOneShot(ClipRef clip, float volumeScale) {
  Mixer* m = mixer();
  if (m == nullptr || !clip) {
    return;
  }
  pruneOneShots();
  const float scale = std::clamp(volumeScale, 0.f, 1.f);
  const VoiceId v = m->start(std::move(clip), heardVolume(scale), false);
  if (v != kNoVoice) {
    oneShots_.push_back({v, scale});
  }
}

bool AudioSource::isPlaying() const {
  const Mixer* m = mixer();
  if (m == nullptr) {
    return false;
  }
  return m->isPlaying(main_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(), [m](const OneShot& s) { return m->isPlaying(s.voice); });
}

void AudioSource::applyVolume() {
  Mixer* m = mixer();
  if (m == nullptr) {
    return;
  }
  pruneOneShots();
  m->setVolume(main_, heardVolume(1.f));
  for (const OneShot& s : oneShots_) {
    m->setVolume(s.voice, heardVolume(s.scale));
  }
}

void AudioSource::pruneOneShots() {
  if (const Mixer* m = mixer()) {
    std::erase_if(oneShots_, [m](const OneShot& s) { return !m->isPlaying(s.voice); });
  }
}

void AudioSource::onEnable() {
  live_ = true;
  engine().service<AudioSystem>().addSource(this);
  if (playOnEnable) {
    play();
  }
}

void AudioSource::onDisable() {
  stop();
  live_ = false;
  engine().service<AudioSystem>().removeSource(this);
}

void AudioSource::onDestroy() {
  if (live_) {
    onDisable();
  }
}

void AudioSource::forgetVoices() {
  main_ = kNoVoice;
  oneShots_.clear();
}

} // namespace eng
