/*
 * Finishes interleaved buffers after rendering: echo, loop joining, offset removal, fades and
 * loudness. The functions keep no state between calls, so the caller sets the order. Room for the
 * echo must already be in the buffer, because addEcho does not grow it, and both loop functions
 * need the frames past the loop end before they cut them off. normalise() takes its gain from
 * loudestRms() and peak().
 */
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace eng::mixbus {

namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr std::size_t kWindow = AudioClip::kSampleRate / 20; // 50 ms
constexpr std::size_t kHop = AudioClip::kSampleRate / 100;
constexpr float kMaxEchoTail = 4.f;

std::size_t ch(int channels) {
  return static_cast<std::size_t>(channels);
}
} // namespace

std::size_t echoTailFrames(const EchoDef& echo) {
  if (echo.delay <= 0.f || echo.mix <= 0.f) {
    return 0;
  }
  // Repeats until they are 60 dB down.
  const float repeats = echo.feedback > 0.001f ? std::ceil(std::log(0.001f) / std::log(echo.feedback)) : 1.f;
  // With feedback 0.5 the logs give 9.97, so 10 repeats; with one more delay added, 0.2 s keeps
  // 2.2 s. The cap bounds the tail when feedback is just under 1 and the repeats run into
  // thousands.
  return static_cast<std::size_t>(std::min((repeats + 1.f) * echo.delay, kMaxEchoTail) * kRate);
}

void addEcho(const std::vector<float>& in, std::vector<float>& out, int channels, const EchoDef& echo) {
  const auto d = static_cast<std::size_t>(echo.delay * kRate);
  if (d == 0 || echo.mix <= 0.f) {
    return;
  }
  const std::size_t c = ch(channels);
  const std::size_t frames = out.size() / c;
  // The repeats gather in a buffer of their own because `in` may be `out`: mixing them in at once
  // would feed them back as dry sound.
  std::vector<float> wet(frames * c, 0.f);
  for (std::size_t f = d; f < frames; ++f) {
    for (std::size_t k = 0; k < c; ++k) {
      // In stereo each side's repeat feeds the other side: the echo wanders across.
      const std::size_t other = c == 2 ? 1 - k : k;
      const std::size_t src = (f - d) * c;
      // `in` may be shorter than `out`; past its end only the feedback rings on.
      const float dry = src + k < in.size() ? in[src + k] : 0.f;
      // With a delay of 3 frames and feedback 0.5, a single 1 at frame 0 gives 1 at frame 3 and
      // 0.5 at frame 6.
      wet[f * c + k] = dry + echo.feedback * wet[src + other];
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] += echo.mix * wet[i];
  }
}

void wrapTail(std::vector<float>& buffer, int channels, std::size_t loopFrames) {
  const std::size_t c = ch(channels);
  const std::size_t loop = loopFrames * c;
  if (loop == 0) {
    return;
  }
  for (std::size_t i = loop; i < buffer.size(); ++i) {
    // The modulo folds a tail longer than the loop round again: with a loop of 4 samples, sample 9
    // lands on 1.
    buffer[(i - loop) % loop] += buffer[i];
  }
  buffer.resize(loop, 0.f);
}

void crossfadeLoop(std::vector<float>& buffer, int channels, std::size_t loopFrames, std::size_t fadeFrames) {
  const std::size_t c = ch(channels);
  const std::size_t total = buffer.size() / c;
  // The fade cannot be longer than the loop or than the frames that exist past its end; with none
  // there, the buffer is only cut.
  fadeFrames = std::min({fadeFrames, loopFrames, total > loopFrames ? total - loopFrames : 0});
  for (std::size_t f = 0; f < fadeFrames; ++f) {
    const float w = (static_cast<float>(f) + 0.5f) / static_cast<float>(fadeFrames) * 1.5707963f;
    for (std::size_t k = 0; k < c; ++k) {
      float& head = buffer[f * c + k];
      // The start opens almost wholly on the frames that follow the loop end, so the jump back
      // carries on from the last frame. The squares of sine and cosine add up to one, which holds
      // the power of unlike sounds steady.
      head = head * std::sin(w) + buffer[(loopFrames + f) * c + k] * std::cos(w);
    }
  }
  buffer.resize(loopFrames * c, 0.f);
}

void removeMean(std::vector<float>& buffer, int channels) {
  const std::size_t c = ch(channels);
  const std::size_t frames = buffer.size() / c;
  if (frames == 0) {
    return;
  }
  // Each channel loses its own mean, summed in double so that small samples are not lost in a long
  // total.
  for (std::size_t k = 0; k < c; ++k) {
    double sum = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
      sum += static_cast<double>(buffer[f * c + k]);
    }
    const auto mean = static_cast<float>(sum / static_cast<double>(frames));
    for (std::size_t f = 0; f < frames; ++f) {
      buffer[f * c + k] -= mean;
    }
  }
}

void blockDc(std::vector<float>& buffer, int channels) {
  constexpr float kPole = 0.9995f; // about 3.5 Hz: takes the offset, leaves every bass note
  const std::size_t c = ch(channels);
  for (std::size_t k = 0; k < c; ++k) {
    // With both memories at zero the first output equals the first input, so a sound that starts
    // at zero still does.
    float x1 = 0.f;
    float y1 = 0.f;
    for (std::size_t i = k; i < buffer.size(); i += c) {
      const float x = buffer[i];
      const float y = x - x1 + kPole * y1;
      buffer[i] = y;
      x1 = x;
      y1 = y;
    }
  }
}

void fadeOut(std::vector<float>& buffer, int channels, std::size_t frames) {
  const std::size_t c = ch(channels);
  const std::size_t total = buffer.size() / c;
  frames = std::min(frames, total);
  for (std::size_t f = 0; f < frames; ++f) {
    // For 5 frames x runs 1, 0.75, 0.5, 0.25, 0. The lower limit of 2 keeps a one-frame fade from
    // dividing by zero.
    const float x = static_cast<float>(frames - 1 - f) / static_cast<float>(std::max<std::size_t>(frames, 2) - 1);
    for (std::size_t k = 0; k < c; ++k) {
      buffer[(total - frames + f) * c + k] *= x * x;
    }
  }
}

float peak(const std::vector<float>& buffer) {
  float p = 0.f;
  for (float s : buffer) {
    p = std::max(p, std::abs(s));
  }
  return p;
}

float loudestRms(const std::vector<float>& buffer, int channels) {
  const std::size_t c = ch(channels);
  const std::size_t frames = buffer.size() / c;
  if (frames == 0) {
    return 0.f;
  }
  const std::size_t window = std::min(kWindow, frames);
  // A running sum over the window, checked every hop.
  double sum = 0.0;
  double best = 0.0;
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t k = 0; k < c; ++k) {
      const auto s = static_cast<double>(buffer[f * c + k]);
      sum += s * s;
    }
    if (f >= window) {
      for (std::size_t k = 0; k < c; ++k) {
        const auto s = static_cast<double>(buffer[(f - window) * c + k]);
        sum -= s * s;
      }
    }
    // The first check waits until the window is full; a buffer shorter than 50 ms is measured
    // once, as a whole.
    if (f + 1 >= window && (f + 1 - window) % kHop == 0) {
      best = std::max(best, sum / static_cast<double>(window * c));
    }
  }
  return static_cast<float>(std::sqrt(std::max(best, 0.0)));
}

bool normalise(std::vector<float>& buffer, int channels, float loudnessDb, float ceiling) {
  const float rms = loudestRms(buffer, channels);
  const float p = peak(buffer);
  // Written as negated comparisons so that NaN is turned away too.
  if (!(rms > 1e-7f) || !(p > 1e-7f) || !std::isfinite(rms) || !std::isfinite(p)) {
    return false;
  }
  // At -20 dB the target is 0.1: an RMS of 0.05 asks for a gain of 2, but a peak of 0.6 under a
  // ceiling of 0.9 allows only 1.5, which wins.
  const float gain = std::min(std::pow(10.f, loudnessDb / 20.f) / rms, ceiling / p);
  for (float& s : buffer) {
    s *= gain;
  }
  return true;
}

} // namespace eng::mixbus
