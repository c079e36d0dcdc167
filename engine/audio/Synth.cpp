/*
 * Renders recipes into finished clips. Notes become mono SynthVoice renderings, which are added
 * into one interleaved bus at their start frames; echo and loop seam follow, and render then
 * removes any offset and sets the loudness. Buffer sizes come from effectFrames and tuneFrames,
 * which also serve framesOf, so a length can be told without synthesis. Reading and rendering are
 * separate steps, and fromText and fromFile join them, with a short silent clip in place of a
 * recipe that cannot be used.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/audio/MixBus.h"
#include "engine/audio/SoundRecipeParser.h"
#include "engine/audio/SynthVoice.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kSilentSeconds = 0.1f;
// Three milliseconds, multiplied before dividing so that whole numbers lose little: a rate of
// 48000 would give 144 frames.
constexpr std::size_t kEndFadeFrames = AudioClip::kSampleRate * 3 / 1000;
// What rings past a tune's loop end and is folded back onto its start.
constexpr double kMaxTuneTail = 4.0;

// Rounds to the nearest frame, and takes negative times as 0 so the unsigned result cannot wrap.
std::size_t frames(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * kRate));
}

// Gives each note its own repeatable seed from its layer or track and its number. The two
// multipliers differ so that layer 1, note 2 does not match layer 2, note 1.
std::uint32_t mixSeed(std::uint32_t seed, std::size_t a, std::size_t b) {
  std::uint32_t h = seed ^ static_cast<std::uint32_t>(a * 0x9E3779B9u) ^ static_cast<std::uint32_t>(b * 0x85EBCA6Bu);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  return h == 0 ? 1u : h;
}

// Adds a mono note into the bus at `at` frames, panned with equal power.
void mixIn(std::vector<float>& bus, int channels, std::size_t at, const std::vector<float>& note, float gain,
           float pan) {
  const auto c = static_cast<std::size_t>(channels);
  const std::size_t total = bus.size() / c;
  float left = gain;
  float right = gain;
  if (channels == 2) {
    // Maps pan -1..1 to an angle of 0 to 90 degrees. At the centre both factors are 0.707 * 1.414
    // = 1, so a centred note keeps its gain; hard left gives 1.414 and 0.
    const float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    left = gain * std::cos(a) * 1.41421356f;
    right = gain * std::sin(a) * 1.41421356f;
  }
  // Whatever runs past the end of the bus is cut, so callers may place notes near the end freely.
  for (std::size_t i = 0; i < note.size() && at + i < total; ++i) {
    if (channels == 2) {
      bus[(at + i) * 2] += note[i] * left;
      bus[(at + i) * 2 + 1] += note[i] * right;
    } else {
      bus[at + i] += note[i] * gain;
    }
  }
}

// Note 69 is 440 Hz and 12 notes double it: 81 gives 880 Hz, 60 about 261.6 Hz.
float midiToHz(float note) {
  return 440.f * std::exp2((note - 69.f) / 12.f);
}

// The frames a rendering mixes into, and the frames of one turn of a loop (0 for a one-shot, or
// a loop too short to wrap): a loop keeps one turn, the rest keep what they mixed.
struct Frames {
  std::size_t mixed = 0;
  std::size_t loop = 0;
  [[nodiscard]] std::size_t kept() const { return loop > 0 ? loop : mixed; }
};

Frames effectFrames(const SoundRecipe& recipe) {
  // How long the layers ring, the echo's repeats included.
  double end = 0.0;
  for (const EffectLayer& l : recipe.layers) {
    const std::size_t count = std::max<std::size_t>(l.notes.size(), 1);
    const double gate = recipe.loop ? std::max(l.length, recipe.length + recipe.crossfade) : l.length;
    // Start of the layer's last note: four notes from 0.2 s with a step of 0.1 s put it at 0.5 s.
    const double last = l.start + static_cast<double>(count - 1) * l.step;
    end = std::max(end, last + SynthVoice(l.voice, 0.f, static_cast<float>(gate), 1.f, 1).length());
  }
  Frames f{frames(end) + mixbus::echoTailFrames(recipe.echo), 0};
  if (recipe.loop) {
    f.loop = frames(recipe.length);
    // Makes sure there is sound beyond the turn for crossfadeLoop to blend, even if the layers end
    // early.
    f.mixed = std::max(f.mixed, f.loop + frames(recipe.crossfade));
  } else if (recipe.length > 0.f) {
    // A given length wins over how long the layers ring: it cuts longer tails and pads shorter
    // ones with silence.
    f.mixed = frames(recipe.length);
  }
  return f;
}

// The tail is at most one tune long: a 2 s tune gets 2 s, a 16 s tune gets 4 s, each plus the
// echo's own.
Frames tuneFrames(const SoundRecipe& recipe) {
  const std::size_t loopFrames = frames(recipe.tuneSeconds());
  const std::size_t tail = frames(std::min(kMaxTuneTail, recipe.tuneSeconds())) + mixbus::echoTailFrames(recipe.echo);
  return {loopFrames + tail, recipe.loop ? loopFrames : 0};
}
} // namespace

Synth::Rendered Synth::render(const SoundRecipe& recipe) {
  Rendered r = recipe.kind == SoundRecipe::Kind::Tune ? renderTune(recipe) : renderEffect(recipe);
  // A loop only has its mean taken off, a constant shift that leaves the seam intact; a fade-out
  // would leave a dip at every turn. Loudness comes last, so it is measured on the final shape.
  if (recipe.loop) {
    mixbus::removeMean(r.samples, r.channels);
  } else {
    mixbus::blockDc(r.samples, r.channels);
    mixbus::fadeOut(r.samples, r.channels, kEndFadeFrames);
  }
  r.silent = !mixbus::normalise(r.samples, r.channels, recipe.loudness, kCeiling);
  // Clears any faint residue, so a clip marked silent holds exact zeros.
  if (r.silent) {
    std::fill(r.samples.begin(), r.samples.end(), 0.f);
  }
  return r;
}

Synth::Rendered Synth::renderEffect(const SoundRecipe& recipe) {
  Rendered r;
  r.channels = recipe.stereo ? 2 : 1;
  const Frames sizes = effectFrames(recipe);
  const std::size_t loopFrames = sizes.loop;
  const auto c = static_cast<std::size_t>(r.channels);
  r.samples.assign(sizes.mixed * c, 0.f);

  for (std::size_t li = 0; li < recipe.layers.size(); ++li) {
    const EffectLayer& l = recipe.layers[li];
    // A loop's steady layers are held through the cross-fade, so the seam blends like with like.
    const float gate =
        recipe.loop && l.start + l.length >= recipe.length - 1e-4f ? l.length + recipe.crossfade : l.length;
    const std::size_t count = std::max<std::size_t>(l.notes.size(), 1);
    for (std::size_t ni = 0; ni < count; ++ni) {
      const float freq = l.notes.empty() ? 0.f : l.notes[ni];
      const SynthVoice voice(l.voice, freq, gate, 1.f, mixSeed(recipe.seed, li, ni));
      const double at = l.start + static_cast<double>(ni) * l.step;
      mixIn(r.samples, r.channels, frames(at), voice.render(), 1.f, l.voice.pan);
    }
  }
  if (recipe.echo.delay > 0.f) {
    // The echo reads from a copy, because its output is added to the same bus the dry sound is in.
    const std::vector<float> dry = r.samples;
    mixbus::addEcho(dry, r.samples, r.channels, recipe.echo);
  }
  if (recipe.loop) {
    mixbus::crossfadeLoop(r.samples, r.channels, loopFrames, frames(recipe.crossfade));
  }
  return r;
}

Synth::Rendered Synth::renderTune(const SoundRecipe& recipe) {
  Rendered r;
  r.channels = recipe.stereo ? 2 : 1;
  const auto c = static_cast<std::size_t>(r.channels);
  const double beat = recipe.beatSeconds();
  const auto tuneBeats = static_cast<double>(recipe.beatsPerBar * recipe.bars);
  const Frames sizes = tuneFrames(recipe);
  const std::size_t loopFrames = frames(recipe.tuneSeconds());
  r.samples.assign(sizes.mixed * c, 0.f);
  // A second bus collects what each track sends to the echo, so tracks can have different amounts
  // of it.
  std::vector<float> sends(r.samples.size(), 0.f);

  for (std::size_t ti = 0; ti < recipe.tracks.size(); ++ti) {
    const TuneTrack& track = recipe.tracks[ti];
    const VoiceDef& voice = recipe.instruments.at(track.instrument);
    std::size_t noteIndex = 0;
    // An 8-beat pattern in a 32-beat tune is laid down four times. The tiny margin stops rounding
    // from starting one more at the very end.
    for (double offset = 0.0; offset < tuneBeats - 1e-9; offset += track.patternBeats) {
      for (const ScoreNote& n : track.notes) {
        const double startBeat = offset + n.start;
        // Leaving at the first late note relies on the notes being in order of their start.
        if (startBeat >= tuneBeats - 1e-9) {
          break;
        }
        const auto gate = static_cast<float>(n.length * beat);
        // noteIndex runs on through the repeats, so a note gets a new seed each time its pattern
        // comes round.
        const SynthVoice v(voice, midiToHz(n.pitch), gate, n.velocity, mixSeed(recipe.seed, ti, noteIndex++));
        const std::vector<float> note = v.render();
        const std::size_t at = frames(startBeat * beat);
        mixIn(r.samples, r.channels, at, note, track.volume, voice.pan);
        if (track.echoSend > 0.f) {
          mixIn(sends, r.channels, at, note, track.volume * track.echoSend, voice.pan);
        }
      }
      if (track.patternBeats <= 0.0) {
        break;
      }
    }
  }
  if (recipe.echo.delay > 0.f) {
    // The sends are already scaled by echoSend, so the echo is mixed in at full level.
    mixbus::addEcho(sends, r.samples, r.channels, EchoDef{recipe.echo.delay, recipe.echo.feedback, 1.f});
  }
  if (recipe.loop) {
    // Comes after the echo, so that repeats ringing past the end are folded back too.
    mixbus::wrapTail(r.samples, r.channels, loopFrames);
  }
  return r;
}

std::size_t Synth::framesOf(const SoundRecipe& recipe) {
  return (recipe.kind == SoundRecipe::Kind::Tune ? tuneFrames(recipe) : effectFrames(recipe)).kept();
}

ClipRef Synth::lengthOnly(const SoundRecipe& recipe) {
  return std::make_shared<const AudioClip>(recipe.name, recipe.stereo ? 2 : 1, AudioClip::LengthOnly{framesOf(recipe)});
}

// Gives no warning for a silent result, unlike toClip.
ClipRef Synth::makeClip(const SoundRecipe& recipe) {
  Rendered r = render(recipe);
  return std::make_shared<const AudioClip>(recipe.name, r.channels, std::move(r.samples));
}

// Logs what the parser found and returns nothing for a broken recipe; choosing the replacement is
// left to the caller.
std::optional<SoundRecipe> Synth::read(std::string_view json, std::string name, std::string_view where) {
  RecipeParse parsed = parseSoundRecipe(json, std::move(name));
  for (const std::string& w : parsed.warnings) {
    log::warning("Sound recipe " + std::string(where) + ": " + w);
  }
  if (!parsed.recipe) {
    log::warning("Sound recipe " + std::string(where) + " is broken (" + parsed.error + "): it plays as silence");
  }
  return std::move(parsed.recipe);
}

std::optional<SoundRecipe> Synth::readFile(const std::string& path, std::string name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::warning("Sound recipe " + path + " cannot be read: it plays as silence");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return read(text.str(), std::move(name), path);
}

void Synth::warnSilent(std::string_view where) {
  log::warning("Sound recipe " + std::string(where) + " makes no sound: check its volumes");
}

ClipRef Synth::toClip(std::string name, Rendered rendered, std::string_view where) {
  if (rendered.silent) {
    warnSilent(where);
  }
  return std::make_shared<const AudioClip>(std::move(name), rendered.channels, std::move(rendered.samples));
}

ClipRef Synth::silence(std::string name) {
  return AudioClip::silence(std::move(name), kSilentSeconds);
}

// The name is copied into read and moved only afterwards, because the clip needs it whether or not
// the recipe could be read.
ClipRef Synth::fromText(std::string_view json, std::string name, std::string_view where) {
  const std::optional<SoundRecipe> recipe = read(json, name, where);
  return recipe ? toClip(std::move(name), render(*recipe), where) : silence(std::move(name));
}

ClipRef Synth::fromFile(const std::string& path, std::string name) {
  const std::optional<SoundRecipe> recipe = readFile(path, name);
  return recipe ? toClip(std::move(name), render(*recipe), path) : silence(std::move(name));
}

} // namespace eng
