#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class ClipJob;

// A sound in memory: mono or stereo PCM at 44100 Hz, as floats or as 16-bit integers.
// Clips are shared (sources, voices and the sound bank hold them) and never change once made.
class AudioClip {
public:
  static constexpr int kSampleRate = 44100;
  enum class Format { Float32, Int16 };

  // Interleaved samples (left, right, left, ... for stereo). Floats are kept in [-1, 1].
  AudioClip(std::string name, int channels, std::vector<float> samples);
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples);
  // A clip of a length but without samples: it plays as silence. A run that plays no sound
  // (headless) needs only how long each clip lasts, not the work of making its samples.
  struct LengthOnly {
    std::size_t frames = 0;
  };
  AudioClip(std::string name, int channels, LengthOnly length);
  // A clip whose samples a job makes later (on a sound worker): its name, channels and length
  // are known at once. Everything that reads its samples makes or waits for them; a mixer that
  // must not wait asks ready() first.
  AudioClip(std::string name, int channels, LengthOnly length, std::shared_ptr<ClipJob> job);
  // A clip of silence (what a broken sound file becomes).
  static std::shared_ptr<const AudioClip> silence(std::string name, float seconds, int channels = 1);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int channels() const { return channels_; }
  [[nodiscard]] Format format() const { return job_ ? made().format_ : format_; }
  [[nodiscard]] std::size_t frames() const { return frames_; }
  [[nodiscard]] float length() const { return static_cast<float>(frames_) / static_cast<float>(kSampleRate); }
  // A process-wide number that no other clip shares (back ends cache by it).
  [[nodiscard]] std::uint64_t id() const { return id_; }
  // Made with its length only: no samples are kept.
  [[nodiscard]] bool lengthOnly() const { return !job_ && floats_.empty() && ints_.empty() && frames_ > 0; }
  // Its samples can be read without waiting (always, but while a job still makes them).
  [[nodiscard]] bool ready() const;
  // Someone waits to hear it: its job goes before the others.
  void want() const;

  // The sample of one channel at one frame, as a float in [-1, 1], whatever the format.
  [[nodiscard]] float sample(std::size_t frame, int channel = 0) const;
  [[nodiscard]] std::span<const float> floatSamples() const { return job_ ? made().floats_ : floats_; }
  [[nodiscard]] std::span<const std::int16_t> int16Samples() const { return job_ ? made().ints_ : ints_; }

  // The clip as interleaved 16-bit stereo (mono is copied to both sides): what the back end plays.
  [[nodiscard]] std::vector<std::int16_t> toStereoInt16() const;
  // The same sound stored as 16-bit integers, with a little dither so quiet tails do not buzz.
  [[nodiscard]] static std::shared_ptr<const AudioClip> toInt16(const AudioClip& clip);

private:
  // The clip its job made (made or waited for here).
  [[nodiscard]] const AudioClip& made() const;

  std::string name_;
  int channels_;
  Format format_;
  std::size_t frames_ = 0;
  std::uint64_t id_;
  std::vector<float> floats_;
  std::vector<std::int16_t> ints_;
  std::shared_ptr<ClipJob> job_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

// Float to 16-bit with rounding and clamping.
[[nodiscard]] std::int16_t floatToInt16(float v);

} // namespace eng
