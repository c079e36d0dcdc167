/*
 * Tracks voices in a map by number and makes no sound. Being in the map is what playing means:
 * start() adds an entry, while stop() and advance() erase it. A stale number therefore finds
 * nothing, and calls with it do nothing.
 */
#include "engine/audio/NullMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

VoiceId NullMixer::start(ClipRef clip, float volume, bool loop) {
  // A null clip must not get in, since advance() reads each voice's clip unchecked.
  if (!clip || voices_.size() >= kMaxVoices) {
    return kNoVoice;
  }
  const VoiceId id = next_++;
  voices_.emplace(id, Voice{std::move(clip), std::clamp(volume, 0.f, 1.f), loop, 0.0});
  return id;
}

void NullMixer::stop(VoiceId voice) {
  voices_.erase(voice);
}
void NullMixer::stopAll() {
  voices_.clear();
}

void NullMixer::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.volume = std::clamp(volume, 0.f, 1.f);
  }
}

void NullMixer::setLoop(VoiceId voice, bool loop) {
  if (auto it = voices_.find(voice); it != voices_.end()) {
    it->second.loop = loop;
  }
}

bool NullMixer::isPlaying(VoiceId voice) const {
  return voices_.contains(voice);
}

void NullMixer::advance(float seconds) {
  if (!(seconds > 0.f)) {
    return;
  }
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    const double length = v.clip->length();
    v.position += static_cast<double>(seconds);
    if (v.position >= length && v.loop && length > 0.0) {
      // A 2 s loop at 1.9 moved by 0.5 reaches 2.4 and wraps to 0.4; fmod also covers steps of
      // several lengths.
      v.position = std::fmod(v.position, length);
    }
    // A clip of zero length goes here even when it loops.
    it = v.position < length ? std::next(it) : voices_.erase(it);
  }
}

float NullMixer::volume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.f : it->second.volume;
}

double NullMixer::position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? -1.0 : it->second.position;
}

const AudioClip* NullMixer::clip(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : it->second.clip.get();
}

} // namespace eng
