#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"

namespace eng {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), mixer_(std::make_unique<NullMixer>()) {}

AudioSystem::~AudioSystem() {
  // Sources that are still enabled hold voice numbers of this mixer: let them go first.
  for (AudioSource* s : sources_) {
    s->forgetVoices();
  }
  mixer_->stopAll();
}

void AudioSystem::setMixer(std::unique_ptr<Mixer> mixer) {
  mixer_->stopAll();
  for (AudioSource* s : sources_) {
    s->forgetVoices();
  }
  mixer_ = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
}

SoundBank& AudioSystem::sounds() {
  if (!sounds_) {
    sounds_ = std::make_unique<SoundBank>(engine_.platform().assetPath("sounds"));
    sounds_->setLengthsOnly(lengthsOnly_);
  }
  return *sounds_;
}

void AudioSystem::keepLengthsOnly() {
  lengthsOnly_ = true;
  if (sounds_) {
    sounds_->setLengthsOnly(true);
  }
}

void AudioSystem::frame(float /*dt*/) {
  // The frame's dt is game time; sound follows the unscaled clock.
  mixer_->advance(engine_.time().unscaledDeltaTime);
  if (sounds_) {
    sounds_->update();
  }
}

void AudioSystem::addSource(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
    sources_.push_back(source);
  }
}

void AudioSystem::removeSource(AudioSource* source) {
  std::erase(sources_, source);
}

} // namespace eng
