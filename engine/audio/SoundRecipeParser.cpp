/*
 * Turns the JSON text of a sound recipe into a SoundRecipe, checking types and ranges on the way.
 * parseSoundRecipe reads the kind and the settings shared by both kinds, then hands over to
 * readEffect or readTune, which both use readVoice for their oscillators. One Reader is passed
 * through all of them and gathers the first error and the warnings. A failed read gives a fallback
 * and reading may go on, so the half-filled recipe is handed out only if the Reader is still ok at
 * the end. Several values serve as defaults or units for later ones, so the order of reading
 * matters.
 */
#include "engine/audio/SoundRecipeParser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/audio/Score.h"
#include "engine/platform/JsonParse.h"

namespace eng {

namespace {

using nlohmann::json;

// Longest sounds a recipe may ask for: past these it is a typo, not a sound.
constexpr float kMaxEffectSeconds = 20.f;
// The error text in readTune spells out 180 as well, so the two have to change together.
constexpr double kMaxTuneSeconds = 180.0;

// Walks the JSON with the path of each value, so that an error says where it is.
class Reader {
public:
  // Empty means that nothing has failed so far; ok() rests on this alone.
  std::string error;
  std::vector<std::string> warnings;

  [[nodiscard]] bool ok() const { return error.empty(); }
  // Keeps the first failure and drops later ones, since those are often just its consequences: a
  // cut-off out of range also leaves the curve empty, but the range is what gets reported.
  void fail(const std::string& path, const std::string& what) {
    if (error.empty()) {
      error = path + ": " + what;
    }
  }

  // Unknown keys go to the warnings and leave ok() as it was, so the recipe can still be used.
  void knownKeys(const json& obj, const std::string& path, std::initializer_list<std::string_view> keys) {
    for (const auto& [k, v] : obj.items()) {
      bool known = false;
      for (std::string_view key : keys) {
        known = known || key == k;
      }
      if (!known) {
        warnings.push_back(path + ": unknown key \"" + k + "\" is ignored");
      }
    }
  }

  // A missing key is no error and quietly gives the fallback. A wrong type or range also gives the
  // fallback, but records an error, so callers need not check after each read.
  float number(const json& obj, const char* key, float fallback, float lo, float hi, const std::string& path) {
    if (!obj.contains(key)) {
      return fallback;
    }
    const json& v = obj.at(key);
    const std::string where = path + "." + key;
    if (!v.is_number()) {
      fail(where, "must be a number");
      return fallback;
    }
    // The range is tested on the double, before narrowing, so a number too large for a float is
    // refused instead of being converted.
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
      fail(where, "must be between " + trim(lo) + " and " + trim(hi));
      return fallback;
    }
    return static_cast<float>(d);
  }

  // Takes only numbers written as integers: 4 passes, while 4.0 is stored by the JSON library as a
  // floating-point value and is refused.
  int integer(const json& obj, const char* key, int fallback, int lo, int hi, const std::string& path) {
    if (!obj.contains(key)) {
      return fallback;
    }
    const json& v = obj.at(key);
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
      fail(path + "." + key, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      return fallback;
    }
    return static_cast<int>(v.get<long long>());
  }

  // Numbers do not count as truth values here: 1 or 0 is an error.
  bool boolean(const json& obj, const char* key, bool fallback, const std::string& path) {
    if (!obj.contains(key)) {
      return fallback;
    }
    if (!obj.at(key).is_boolean()) {
      fail(path + "." + key, "must be true or false");
      return fallback;
    }
    return obj.at(key).get<bool>();
  }

  std::string text(const json& obj, const char* key, const std::string& fallback, const std::string& path) {
    if (!obj.contains(key)) {
      return fallback;
    }
    if (!obj.at(key).is_string()) {
      fail(path + "." + key, "must be a text");
      return fallback;
    }
    return obj.at(key).get<std::string>();
  }

  // A number or a list of numbers, each within [lo, hi].
  void curve(const json& obj, const char* key, Curve& out, float lo, float hi, const std::string& path) {
    // A missing key leaves the curve as it was, which lets callers tell "not given" by an empty
    // curve.
    if (!obj.contains(key)) {
      return;
    }
    const json& v = obj.at(key);
    const std::string where = path + "." + key;
    // Points are gathered aside and moved into the curve only after the last check, so a list with
    // one bad value changes nothing. The log-scale flag of the curve is not touched either way.
    std::vector<float> pts;
    if (v.is_number()) {
      pts.push_back(v.get<float>());
    } else if (v.is_array() && !v.empty() && v.size() <= 64) {
      for (const json& p : v) {
        if (!p.is_number()) {
          fail(where, "must be a number or a list of numbers");
          return;
        }
        pts.push_back(p.get<float>());
      }
    } else {
      fail(where, "must be a number or a list of 1 to 64 numbers");
      return;
    }
    for (float p : pts) {
      if (!std::isfinite(p) || p < lo || p > hi) {
        fail(where, "values must be between " + trim(lo) + " and " + trim(hi));
        return;
      }
    }
    out.points = std::move(pts);
  }

  // The pointer leads into the parsed document and holds only as long as that does. Null means
  // either absent or of the wrong type; only the second records an error, so callers just skip the
  // block on null.
  const json* object(const json& obj, const char* key, const std::string& path) {
    if (!obj.contains(key)) {
      return nullptr;
    }
    if (!obj.at(key).is_object()) {
      fail(path + "." + key, "must be an object");
      return nullptr;
    }
    return &obj.at(key);
  }

private:
  // Shortens a limit for the error texts: 0.5 becomes "0.500000" and then "0.5", while 20 becomes
  // "20.", which loses its point too.
  static std::string trim(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') {
      s.pop_back();
    }
    return s;
  }
};

// Sine is also what an unknown name returns, so the caller has to look at ok and not at the wave.
// A new wave needs its name here and in the error text of readVoice.
Wave waveFromName(std::string_view n, bool& ok) {
  ok = true;
  if (n == "sine") {
    return Wave::Sine;
  }
  if (n == "square") {
    return Wave::Square;
  }
  if (n == "triangle") {
    return Wave::Triangle;
  }
  if (n == "saw") {
    return Wave::Saw;
  }
  if (n == "noise") {
    return Wave::Noise;
  }
  if (n == "stepNoise") {
    return Wave::StepNoise;
  }
  if (n == "pluck") {
    return Wave::Pluck;
  }
  ok = false;
  return Wave::Sine;
}

// Fills a voice in place, with the defaults already in it as fallbacks, so a key left out keeps
// the value from VoiceDef. With pitchFromScore the pitch comes from notes, and freq may be left
// out.
void readVoice(Reader& r, const json& j, VoiceDef& v, const std::string& path, bool pitchFromScore) {
  bool waveOk = true;
  const std::string wave = r.text(j, "wave", "sine", path);
  v.wave = waveFromName(wave, waveOk);
  if (!waveOk) {
    r.fail(path + ".wave", "unknown wave \"" + wave + "\" (sine, square, triangle, saw, noise, stepNoise or pluck)");
  }
  r.curve(j, "freq", v.freq, 1.f, 20000.f, path);
  // Plain noise has no pitch and may go without freq. Step noise is not excused: it needs one like
  // the tonal waves.
  if (!pitchFromScore && v.freq.empty() && v.wave != Wave::Noise) {
    r.fail(path + ".freq", "is needed (Hz)");
  }
  r.curve(j, "bend", v.bend, -48.f, 48.f, path);
  v.duty = r.number(j, "duty", v.duty, 0.05f, 0.95f, path);
  // Borrows a curve just to get its checks on lists; only the points are kept. The place in the
  // list is the partial: [1, 0, 0.5] sounds partials 1 and 3.
  if (j.contains("harmonics")) {
    Curve h;
    r.curve(j, "harmonics", h, 0.f, 1.f, path);
    v.harmonics = h.points;
  }
  v.detune = r.number(j, "detune", v.detune, -100.f, 100.f, path);
  if (const json* vib = r.object(j, "vibrato", path)) {
    r.knownKeys(*vib, path + ".vibrato", {"rate", "depth"});
    v.vibratoRate = r.number(*vib, "rate", v.vibratoRate, 0.f, 100.f, path + ".vibrato");
    r.curve(*vib, "depth", v.vibratoDepth, 0.f, 24.f, path + ".vibrato");
  }
  if (const json* tr = r.object(j, "tremolo", path)) {
    r.knownKeys(*tr, path + ".tremolo", {"rate", "depth"});
    v.tremoloRate = r.number(*tr, "rate", v.tremoloRate, 0.f, 200.f, path + ".tremolo");
    r.curve(*tr, "depth", v.tremoloDepth, 0.f, 1.f, path + ".tremolo");
  }
  // Each time falls back on its own, so an envelope that gives only a release keeps the default
  // attack, decay and sustain.
  if (const json* env = r.object(j, "envelope", path)) {
    const std::string p = path + ".envelope";
    r.knownKeys(*env, p, {"attack", "decay", "sustain", "release"});
    v.envelope.attack = r.number(*env, "attack", v.envelope.attack, 0.f, 10.f, p);
    v.envelope.decay = r.number(*env, "decay", v.envelope.decay, 0.f, 10.f, p);
    v.envelope.sustain = r.number(*env, "sustain", v.envelope.sustain, 0.f, 1.f, p);
    v.envelope.release = r.number(*env, "release", v.envelope.release, 0.f, 10.f, p);
  }
  if (const json* f = r.object(j, "filter", path)) {
    const std::string p = path + ".filter";
    r.knownKeys(*f, p, {"type", "cutoff", "q"});
    // A filter block without a type is a low-pass. Without the block, the type stays None and no
    // cut-off is asked for.
    const std::string type = r.text(*f, "type", "lowpass", p);
    if (type == "lowpass") {
      v.filter.type = FilterType::Lowpass;
    } else if (type == "highpass") {
      v.filter.type = FilterType::Highpass;
    } else if (type == "bandpass") {
      v.filter.type = FilterType::Bandpass;
    } else {
      r.fail(p + ".type", "unknown filter \"" + type + "\" (lowpass, highpass or bandpass)");
    }
    r.curve(*f, "cutoff", v.filter.cutoff, 20.f, 20000.f, p);
    if (v.filter.cutoff.empty()) {
      r.fail(p + ".cutoff", "is needed (Hz)");
    }
    v.filter.q = r.number(*f, "q", v.filter.q, 0.3f, 30.f, p);
  }
  if (const json* fm = r.object(j, "formants", path)) {
    const std::string p = path + ".formants";
    r.knownKeys(*fm, p, {"f1", "f2", "f3", "q"});
    // Peaks given are packed together in this order, so with f1 and f3 alone, f3 becomes the
    // second entry of the list.
    for (const char* key : {"f1", "f2", "f3"}) {
      Curve c{{}, true};
      r.curve(*fm, key, c, 50.f, 8000.f, p);
      if (!c.empty()) {
        v.formants.peaks.push_back(std::move(c));
      }
    }
    v.formants.q = r.number(*fm, "q", v.formants.q, 1.f, 40.f, p);
  }
  v.drive = r.number(j, "drive", v.drive, 0.f, 20.f, path);
  v.crushBits = r.integer(j, "crush", v.crushBits, 0, 16, path);
  v.volume = r.number(j, "volume", v.volume, 0.f, 4.f, path);
  v.pan = r.number(j, "pan", v.pan, -1.f, 1.f, path);
}

// Has to match what readVoice reads: a key missing here would be read and still be reported as
// ignored. The array's size is part of its type and has to grow with the list.
constexpr std::array<std::string_view, 15> kVoiceKeys = {"wave",     "freq",    "bend",    "duty",     "harmonics",
                                                         "detune",   "vibrato", "tremolo", "envelope", "filter",
                                                         "formants", "drive",   "crush",   "volume",   "pan"};

// Joins the voice keys with those of the object around them, because a layer holds its voice's
// keys and its own side by side. The views point at string literals, so the list may be returned
// freely.
std::vector<std::string_view> with(std::initializer_list<std::string_view> more) {
  std::vector<std::string_view> keys(kVoiceKeys.begin(), kVoiceKeys.end());
  keys.insert(keys.end(), more);
  return keys;
}

// Same check as the Reader's own, for a list put together at run time, which an initializer list
// cannot hold.
void knownKeys(Reader& r, const json& obj, const std::string& path, const std::vector<std::string_view>& keys) {
  for (const auto& [k, v] : obj.items()) {
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) {
      r.warnings.push_back(path + ": unknown key \"" + k + "\" is ignored");
    }
  }
}

// Leaves the delay at 0, meaning no echo, when the recipe has no echo block. Tunes give the delay
// in beats and need beatSeconds; effects give seconds and pass 0 for it.
void readEcho(Reader& r, const json& j, EchoDef& e, double beatSeconds, bool inBeats) {
  const json* echo = r.object(j, "echo", "recipe");
  if (echo == nullptr) {
    return;
  }
  const std::string p = "echo";
  if (inBeats) {
    r.knownKeys(*echo, p, {"beats", "feedback", "mix"});
    // Stored in seconds, so the synthesizer sees one unit for both kinds: at tempo 120 a beat
    // lasts 0.5 s, and 0.75 beats become 0.375 s.
    e.delay = static_cast<float>(r.number(*echo, "beats", 0.f, 0.f, 4.f, p) * beatSeconds);
  } else {
    r.knownKeys(*echo, p, {"delay", "feedback", "mix"});
    e.delay = r.number(*echo, "delay", 0.f, 0.f, 2.f, p);
  }
  e.feedback = r.number(*echo, "feedback", e.feedback, 0.f, 0.9f, p);
  e.mix = r.number(*echo, "mix", e.mix, 0.f, 1.f, p);
}

// Needs s.loop to be set already, and reads the length before the layers, because a layer's
// default length depends on both.
void readEffect(Reader& r, const json& j, SoundRecipe& s) {
  s.length = r.number(j, "length", 0.f, 0.f, kMaxEffectSeconds, "recipe");
  s.crossfade = r.number(j, "crossfade", s.crossfade, 0.001f, 2.f, "recipe");
  readEcho(r, j, s.echo, 0.0, false);
  if (!j.contains("layers") || !j.at("layers").is_array() || j.at("layers").empty()) {
    r.fail("layers", "an effect needs a list of layers");
    return;
  }
  const json& layers = j.at("layers");
  if (layers.size() > 32) {
    r.fail("layers", "at most 32 layers");
    return;
  }
  // Stops after the first layer with an error, since one error is enough to reject the recipe.
  for (std::size_t i = 0; i < layers.size() && r.ok(); ++i) {
    const std::string path = "layers[" + std::to_string(i) + "]";
    const json& l = layers[i];
    if (!l.is_object()) {
      r.fail(path, "must be an object");
      return;
    }
    knownKeys(r, l, path, with({"start", "length", "notes", "step"}));
    EffectLayer layer;
    // A layer with notes takes its pitches from them, so its voice may leave out freq.
    readVoice(r, l, layer.voice, path, l.contains("notes"));
    layer.start = r.number(l, "start", 0.f, 0.f, kMaxEffectSeconds, path);
    // In a loop of 4 s, a layer without a length lasts the whole 4 s, as a steady background
    // would; in a one-shot it lasts the default 0.1 s.
    layer.length =
        r.number(l, "length", s.loop && s.length > 0.f ? s.length : layer.length, 0.f, kMaxEffectSeconds, path);
    layer.step = r.number(l, "step", layer.step, 0.005f, 5.f, path);
    // These are frequencies in Hz, unlike the note texts of a tune's tracks, and the curve serves
    // only to check them.
    if (l.contains("notes")) {
      Curve notes;
      r.curve(l, "notes", notes, 1.f, 20000.f, path);
      layer.notes = notes.points;
    }
    s.layers.push_back(std::move(layer));
  }
  // A one-shot may leave the length at 0 and ring out, but a loop has to know where it turns back.
  if (s.loop && s.length <= 0.f) {
    r.fail("length", "a looping effect needs its length (seconds)");
  }
}

// Works in order of need: tempo before the echo, key and scale before the notes, instruments
// before the tracks that name them.
void readTune(Reader& r, const json& j, SoundRecipe& s) {
  s.tempo = r.number(j, "tempo", s.tempo, 30.f, 300.f, "recipe");
  s.beatsPerBar = r.integer(j, "beatsPerBar", s.beatsPerBar, 1, 16, "recipe");
  s.bars = r.integer(j, "bars", s.bars, 1, 256, "recipe");
  // Four beats a bar at tempo 120 give 2 s a bar, so 90 bars just fit and 91 are refused. The ok()
  // test skips this when a value it rests on has already failed.
  if (r.ok() && s.tuneSeconds() > kMaxTuneSeconds) {
    r.fail("bars", "the tune would last more than 180 s");
  }
  readEcho(r, j, s.echo, s.beatSeconds(), true);
  MusicalKey key;
  const std::string keyName = r.text(j, "key", "C", "recipe");
  // A negative tonic marks an unknown name, as an empty list of steps does for the scale below.
  // Reading goes on after either, and the check before parseScore stops the bad key from being
  // used.
  key.tonic = tonicFromName(keyName);
  if (key.tonic < 0) {
    r.fail("key", "unknown key \"" + keyName + "\" (C, C#, Db ... B)");
  }
  const std::string scale = r.text(j, "scale", "major", "recipe");
  key.steps = scaleSteps(scale);
  if (key.steps.empty()) {
    r.fail("scale", "unknown scale \"" + scale + "\"");
  }
  const json* instruments = r.object(j, "instruments", "recipe");
  if (instruments == nullptr || instruments->empty()) {
    r.fail("instruments", "a tune needs its instruments");
    return;
  }
  for (const auto& [name, def] : instruments->items()) {
    const std::string path = "instruments." + name;
    if (!def.is_object()) {
      r.fail(path, "must be an object");
      return;
    }
    knownKeys(r, def, path, with({}));
    VoiceDef v;
    // Pitches come from the score, so an instrument needs no freq.
    readVoice(r, def, v, path, true);
    s.instruments.emplace(name, std::move(v));
  }
  if (!j.contains("tracks") || !j.at("tracks").is_array() || j.at("tracks").empty()) {
    r.fail("tracks", "a tune needs a list of tracks");
    return;
  }
  const json& tracks = j.at("tracks");
  for (std::size_t i = 0; i < tracks.size() && r.ok(); ++i) {
    const std::string path = "tracks[" + std::to_string(i) + "]";
    const json& t = tracks[i];
    if (!t.is_object()) {
      r.fail(path, "must be an object");
      return;
    }
    r.knownKeys(t, path, {"instrument", "octave", "step", "notes", "volume", "echo"});
    TuneTrack track;
    track.instrument = r.text(t, "instrument", "", path);
    // Renderers look the instrument up with at(), which throws on an unknown name, so the name has
    // to be proved here.
    if (!s.instruments.contains(track.instrument)) {
      r.fail(path + ".instrument", "no instrument called \"" + track.instrument + "\"");
      return;
    }
    const int octave = r.integer(t, "octave", 4, 0, 8, path);
    const float step = r.number(t, "step", 0.5f, 1.f / 64.f, 16.f, path);
    track.volume = r.number(t, "volume", 1.f, 0.f, 4.f, path);
    track.echoSend = r.number(t, "echo", 0.f, 0.f, 1.f, path);
    std::string line;
    if (t.contains("notes") && t.at("notes").is_array()) {
      // A list of strings reads as one line: a bar or a phrase per string.
      for (const json& part : t.at("notes")) {
        if (!part.is_string()) {
          r.fail(path + ".notes", "must be a text or a list of texts");
          return;
        }
        // The space keeps the last note of one string from running into the first note of the
        // next.
        line += part.get<std::string>() + " ";
      }
    } else {
      line = r.text(t, "notes", "", path);
    }
    // Octave, step or text may have been replaced by fallbacks, and a score parsed with those
    // would give misleading errors.
    if (!r.ok()) {
      return;
    }
    ScoreParse score = parseScore(line, key, octave, step);
    if (!score.error.empty()) {
      r.fail(path + ".notes", score.error);
      return;
    }
    // The length of the pattern is the stride with which renderTune repeats it, so it has to be
    // above zero.
    if (score.beats <= 0.0) {
      r.fail(path + ".notes", "the track has no notes");
      return;
    }
    const auto tuneBeats = static_cast<double>(s.beatsPerBar * s.bars);
    // The small margin forgives rounding in the sum of many fractional steps, so a pattern that
    // fills the tune exactly gives no warning.
    if (score.beats > tuneBeats + 1e-6) {
      r.warnings.push_back(path + ": " + std::to_string(score.beats) + " beats is longer than the tune (" +
                           std::to_string(tuneBeats) + "): the end is cut");
    }
    track.notes = std::move(score.notes);
    track.patternBeats = score.beats;
    s.tracks.push_back(std::move(track));
  }
}

// Zero is swapped for 1, so the result is never 0, whatever the name.
std::uint32_t nameSeed(std::string_view name) {
  std::uint32_t h = 2166136261u; // FNV-1a: the same name always gives the same noise
  for (char c : name) {
    h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return h == 0 ? 1u : h;
}

} // namespace

// Gives either a recipe or an error, never both. Warnings may come with either one, but text that
// is not a JSON object ends before any are gathered.
RecipeParse parseSoundRecipe(std::string_view jsonText, std::string name) {
  RecipeParse out;
  const JsonParse<json> parsed = parseJson<json>(jsonText);
  if (!parsed.ok()) {
    out.error = parsed.error();
    return out;
  }
  const json& j = parsed.doc;
  if (!j.is_object()) {
    out.error = "the recipe must be a JSON object";
    return out;
  }
  Reader r;
  SoundRecipe s;
  s.name = std::move(name);
  const std::string kind = r.text(j, "kind", "effect", "recipe");
  if (kind == "effect") {
    s.kind = SoundRecipe::Kind::Effect;
    r.knownKeys(j, "recipe",
                {"kind", "loop", "stereo", "loudness", "seed", "echo", "length", "crossfade", "layers", "about"});
  } else if (kind == "tune") {
    // These tune defaults have to be set before the shared keys are read below, since each of
    // those reads falls back on the value already in the recipe. A tune can therefore still say
    // "loop": false.
    s.kind = SoundRecipe::Kind::Tune;
    s.stereo = true;
    s.loop = true;
    s.loudness = -17.f;
    r.knownKeys(j, "recipe",
                {"kind", "loop", "stereo", "loudness", "seed", "echo", "tempo", "beatsPerBar", "bars", "key", "scale",
                 "instruments", "tracks", "about"});
  } else {
    r.fail("recipe.kind", R"(must be "effect" or "tune")");
  }
  s.loop = r.boolean(j, "loop", s.loop, "recipe");
  s.stereo = r.boolean(j, "stereo", s.stereo, "recipe");
  s.loudness = r.number(j, "loudness", s.loudness, -40.f, -3.f, "recipe");
  // The hash is cut to 31 bits to fit the int that integer() works with. A seed in the recipe
  // replaces it, which gives another variation without renaming the sound.
  s.seed = static_cast<std::uint32_t>(
      r.integer(j, "seed", static_cast<int>(nameSeed(s.name) & 0x7FFFFFFF), 0, 0x7FFFFFFF, "recipe"));
  // Skipped after an error, as an unknown kind would otherwise be read as an effect.
  if (r.ok()) {
    if (s.kind == SoundRecipe::Kind::Effect) {
      readEffect(r, j, s);
    } else {
      readTune(r, j, s);
    }
  }
  // Moved out before the error check, so a rejected recipe still reports its unknown keys.
  out.warnings = std::move(r.warnings);
  if (!r.ok()) {
    out.error = r.error;
    return out;
  }
  out.recipe = std::move(s);
  return out;
}

} // namespace eng
