/*
 * Builds a WAV image in memory, a 44-byte header followed by interleaved 16-bit samples, and
 * writes it to disk in one go. Numbers are split into bytes by shifting, low byte first, so the
 * result does not depend on the machine's byte order.
 */
#include "engine/audio/WavFile.h"

#include <fstream>

#include "engine/platform/Log.h"

namespace eng {

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Takes four-letter literals only; the fifth character is the terminator and is not written.
void tag(std::vector<std::uint8_t>& out, const char (&t)[5]) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(t[i]));
  }
}
} // namespace

std::vector<std::uint8_t> encodeWav(const AudioClip& clip) {
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  const auto dataBytes = static_cast<std::uint32_t>(clip.frames() * channels * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  tag(out, "RIFF");
  // This size counts what follows the field itself: the 44 header bytes less the first 8, plus the
  // samples.
  put32(out, 36 + dataBytes);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1); // PCM
  put16(out, channels);
  put32(out, AudioClip::kSampleRate);
  put32(out, AudioClip::kSampleRate * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  tag(out, "data");
  put32(out, dataBytes);
  for (std::size_t f = 0; f < clip.frames(); ++f) {
    for (int c = 0; c < clip.channels(); ++c) {
      // Stored 16-bit samples are copied untouched; other clips, length-only ones included, are
      // converted from sample().
      const std::int16_t s = clip.format() == AudioClip::Format::Int16 && !clip.lengthOnly()
                                 ? clip.int16Samples()[f * channels + static_cast<std::size_t>(c)]
                                 : floatToInt16(clip.sample(f, c));
      put16(out, static_cast<std::uint16_t>(s));
    }
  }
  return out;
}

bool writeWav(const std::string& path, const AudioClip& clip) {
  const std::vector<std::uint8_t> bytes = encodeWav(clip);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open ends here too, since writing to an unopened stream leaves it failed.
  if (!out) {
    log::warning("Cannot write the sound file " + path);
    return false;
  }
  return true;
}

} // namespace eng
