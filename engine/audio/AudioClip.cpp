#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/ClipJob.h"

namespace eng {

namespace {
std::uint64_t nextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

int validChannels(int channels) {
  return channels == 2 ? 2 : 1;
}
} // namespace

std::int16_t floatToInt16(float v) {
  if (!std::isfinite(v)) {
    return 0;
  }
  const float scaled = std::clamp(v, -1.f, 1.f) * 32767.f;
  return static_cast<std::int16_t>(std::lround(scaled));
}

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(validChannels(channels)), format_(Format::Float32), id_(nextClipId()),
      floats_(std::move(samples)) {
  // A stray odd sample in stereo would shift every later frame: drop it.
  floats_.resize(floats_.size() - floats_.size() % static_cast<std::size_t>(channels_));
  for (float& s : floats_) {
    s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
  }
  frames_ = floats_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(validChannels(channels)), format_(Format::Int16), id_(nextClipId()),
      ints_(std::move(samples)) {
  ints_.resize(ints_.size() - ints_.size() % static_cast<std::size_t>(channels_));
  frames_ = ints_.size() / static_cast<std::size_t>(channels_);
}

AudioClip::AudioClip(std::string name, int channels, LengthOnly length)
    : name_(std::move(name)), channels_(validChannels(channels)), format_(Format::Int16), frames_(length.frames),
      id_(nextClipId()) {}

AudioClip::AudioClip(std::string name, int channels, LengthOnly length, std::shared_ptr<ClipJob> job)
    : name_(std::move(name)), channels_(validChannels(channels)), format_(Format::Int16), frames_(length.frames),
      id_(nextClipId()), job_(std::move(job)) {}

bool AudioClip::ready() const {
  return !job_ || job_->done();
}

void AudioClip::want() const {
  if (job_) {
    job_->want();
  }
}

const AudioClip& AudioClip::made() const {
  return job_->made();
}

std::shared_ptr<const AudioClip> AudioClip::silence(std::string name, float seconds, int channels) {
  const auto frames = static_cast<std::size_t>(std::max(0.f, seconds) * static_cast<float>(kSampleRate));
  return std::make_shared<const AudioClip>(
      std::move(name), channels, std::vector<float>(frames * static_cast<std::size_t>(validChannels(channels))));
}

float AudioClip::sample(std::size_t frame, int channel) const {
  if (job_) {
    return made().sample(frame, channel);
  }
  if (frame >= frames_ || lengthOnly()) {
    return 0.f;
  }
  const std::size_t i =
      frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(std::clamp(channel, 0, channels_ - 1));
  return format_ == Format::Float32 ? floats_[i] : static_cast<float>(ints_[i]) / 32768.f;
}

std::vector<std::int16_t> AudioClip::toStereoInt16() const {
  if (job_) {
    return made().toStereoInt16();
  }
  std::vector<std::int16_t> out(frames_ * 2);
  for (std::size_t f = 0; f < frames_ && !lengthOnly(); ++f) {
    for (int c = 0; c < 2; ++c) {
      const std::size_t src =
          f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(std::min(c, channels_ - 1));
      out[f * 2 + static_cast<std::size_t>(c)] = format_ == Format::Int16 ? ints_[src] : floatToInt16(floats_[src]);
    }
  }
  return out;
}

std::shared_ptr<const AudioClip> AudioClip::toInt16(const AudioClip& clip) {
  if (clip.job_) {
    return toInt16(clip.made());
  }
  if (clip.lengthOnly()) {
    return std::make_shared<const AudioClip>(clip.name_, clip.channels_, LengthOnly{clip.frames_});
  }
  const std::size_t n = clip.frames_ * static_cast<std::size_t>(clip.channels_);
  std::vector<std::int16_t> out(n);
  if (clip.format_ == Format::Int16) {
    out = clip.ints_;
  } else {
    // Triangular dither of one step from a fixed generator: the same clip gives the same bytes.
    std::uint32_t state = 0x9E3779B9u;
    auto uniform = [&state] {
      state = state * 1664525u + 1013904223u;
      return static_cast<float>(state >> 8) / 16777216.f;
    };
    for (std::size_t i = 0; i < n; ++i) {
      const float s = clip.floats_[i];
      const float dither = s == 0.f ? 0.f : (uniform() - uniform()) / 32767.f; // true silence stays silent
      out[i] = floatToInt16(s + dither);
    }
  }
  return std::make_shared<const AudioClip>(clip.name_, clip.channels_, std::move(out));
}

} // namespace eng
