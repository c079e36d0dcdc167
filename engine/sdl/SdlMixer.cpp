#include "engine/sdl/SdlMixer.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/audio/NullMixer.h"
#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {
int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

#ifndef __EMSCRIPTEN__ // a browser plays through its own sound, never ALSA
void quietAlsa(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/, const char* /*fmt*/, ...) {}
#endif

// On a machine with no sound card, ALSA's library prints a dozen lines of its own while SDL
// tries it. We say it once, in our log: hush the library (SDL loads the same one).
void hushAlsa() {
#ifndef __EMSCRIPTEN__
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (lib == nullptr) {
    return;
  }
  void* set = dlsym(lib, "snd_lib_error_set_handler");
  if (set != nullptr) {
    reinterpret_cast<int (*)(Handler)>(set)(&quietAlsa);
  }
  // The library stays loaded: the handler must outlive every later use of it.
#endif
}
} // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(std::string& error) {
  hushAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // No format changes allowed: SDL converts for the hardware, and our chunks stay as made.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixer> m(new SdlMixer());
  const char* driver = SDL_GetCurrentAudioDriver();
  m->driver_ = driver != nullptr ? driver : "?";
  m->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), kNoVoice);
  return m;
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [id, c] : chunks_) {
    Mix_FreeChunk(c.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunkFor(const ClipRef& clip) {
  if (auto it = chunks_.find(clip->id()); it != chunks_.end()) {
    return it->second.chunk;
  }
  Chunk c{clip, {}, nullptr};
  std::span<const std::int16_t> pcm = clip->int16Samples();
  if (clip->channels() != 2 || clip->format() != AudioClip::Format::Int16 || pcm.empty()) {
    // Mono or float: a stereo copy. A 16-bit stereo clip (the tunes) is played where it lies.
    c.pcm = clip->toStereoInt16();
    pcm = c.pcm;
  }
  if (pcm.empty()) {
    return nullptr;
  }
  // SDL only reads a chunk it did not allocate.
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data())),
                              static_cast<Uint32>(pcm.size() * 2));
  if (c.chunk == nullptr) {
    return nullptr;
  }
  Mix_Chunk* made = c.chunk;
  chunks_.emplace(clip->id(), std::move(c)); // the vector's buffer moves with it, unchanged
  return made;
}

int SdlMixer::freeChannel() {
  for (std::size_t i = 0; i < channelVoice_.size(); ++i) {
    if (Mix_Playing(static_cast<int>(i)) == 0) {
      if (channelVoice_[i] != kNoVoice) {
        voices_.erase(channelVoice_[i]);
        channelVoice_[i] = kNoVoice;
      }
      return static_cast<int>(i);
    }
  }
  if (channelVoice_.size() >= static_cast<std::size_t>(kMaxChannels)) {
    return -1;
  }
  const std::size_t first = channelVoice_.size();
  channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))), kNoVoice);
  return channelVoice_.size() > first ? static_cast<int>(first) : -1;
}

bool SdlMixer::sounding(const Voice& v) {
  return v.channel < 0 || Mix_Playing(v.channel) != 0 || v.loopWhenDone;
}

bool SdlMixer::play(Voice& v) {
  Mix_Chunk* chunk = chunkFor(v.clip);
  const int channel = chunk != nullptr ? freeChannel() : -1;
  if (channel < 0) {
    return false;
  }
  // The volume goes on before the sound does, so not one buffer is heard at the old level.
  Mix_Volume(channel, mixVolume(v.volume));
  if (Mix_PlayChannel(channel, chunk, v.loop ? -1 : 0) < 0) {
    return false;
  }
  v.channel = channel;
  v.startedAt = clock_;
  return true;
}

VoiceId SdlMixer::start(ClipRef clip, float volume, bool loop) {
  if (!clip) {
    return kNoVoice;
  }
  Voice v{-1, std::move(clip), volume, loop, false, clock_};
  if (!v.clip->ready()) {
    v.clip->want();
  } else if (!play(v)) {
    return kNoVoice;
  }
  const VoiceId id = next_++;
  if (v.channel >= 0) {
    channelVoice_[static_cast<std::size_t>(v.channel)] = id;
  }
  voices_.emplace(id, std::move(v));
  return id;
}

void SdlMixer::startReadyVoices() {
  std::vector<VoiceId> ready;
  for (const auto& [id, v] : voices_) {
    if (v.channel < 0 && v.clip->ready()) {
      ready.push_back(id);
    }
  }
  // Made now: from the start, as if asked for this moment (freeChannel may let other voices go).
  for (const VoiceId id : ready) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
      continue;
    }
    if (play(it->second)) {
      channelVoice_[static_cast<std::size_t>(it->second.channel)] = id;
    } else {
      voices_.erase(it);
    }
  }
}

const SdlMixer::Voice* SdlMixer::find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void SdlMixer::stop(VoiceId voice) {
  if (const Voice* v = find(voice)) {
    if (v->channel >= 0) {
      Mix_HaltChannel(v->channel);
      channelVoice_[static_cast<std::size_t>(v->channel)] = kNoVoice;
    }
    voices_.erase(voice);
  }
}

void SdlMixer::stopAll() {
  Mix_HaltChannel(-1);
  voices_.clear();
  std::fill(channelVoice_.begin(), channelVoice_.end(), kNoVoice);
}

void SdlMixer::setVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) {
    return;
  }
  it->second.volume = volume;
  if (it->second.channel >= 0) {
    Mix_Volume(it->second.channel, mixVolume(volume));
  }
}

void SdlMixer::setLoop(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) {
    return;
  }
  Voice& v = it->second;
  if (v.channel < 0) {
    v.loop = loop; // it starts as it is told
    return;
  }
  if (loop) {
    v.loopWhenDone = !v.loop;
    return;
  }
  v.loopWhenDone = false;
  if (v.loop) {
    // A channel's loop count is fixed once it plays: end it where this pass of the clip ends.
    const double length = v.clip->length();
    const double into = length > 0.0 ? std::fmod(clock_ - v.startedAt, length) : 0.0;
    Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(std::lround((length - into) * 1000.0))));
    v.loop = false;
  }
}

bool SdlMixer::isPlaying(VoiceId voice) const {
  const Voice* v = find(voice);
  return v != nullptr && sounding(*v);
}

std::size_t SdlMixer::playingCount() const {
  std::size_t n = 0;
  for (const auto& [id, v] : voices_) {
    n += sounding(v) ? 1 : 0;
  }
  return n;
}

void SdlMixer::advance(float seconds) {
  clock_ += static_cast<double>(std::max(seconds, 0.f));
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (v.channel < 0 || Mix_Playing(v.channel) != 0) {
      ++it;
      continue;
    }
    if (v.loopWhenDone) {
      v.loopWhenDone = false;
      v.loop = true;
      v.startedAt = clock_;
      if (Mix_Chunk* chunk = chunkFor(v.clip); chunk != nullptr && Mix_PlayChannel(v.channel, chunk, -1) >= 0) {
        ++it;
        continue;
      }
    }
    channelVoice_[static_cast<std::size_t>(v.channel)] = kNoVoice;
    it = voices_.erase(it);
  }
  startReadyVoices();
  releaseUnusedChunks();
}

void SdlMixer::releaseUnusedChunks() {
  // A chunk whose clip nobody else holds any more (its voices are done) is let go.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.use_count() == 1) {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

std::unique_ptr<Mixer> openMixer() {
  std::string error;
  if (std::unique_ptr<SdlMixer> m = SdlMixer::open(error)) {
    log::info("Sound through SDL (" + m->driver() + ")");
    return m;
  }
  log::warning("No sound device (" + error + "): playing on without sound");
  return std::make_unique<NullMixer>();
}

} // namespace eng::sdl
