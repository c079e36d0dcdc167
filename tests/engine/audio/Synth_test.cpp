/*
 * Checks sound synthesis from two sides. Recipe files from the sounds folder are read, rendered
 * and measured sample by sample, while short recipes written inline go through Synth::fromText to
 * pin down lengths, looping, repeatability and error reports. The last test goes through
 * SoundBank, which hands out clips by name and keeps them. Failures are judged by the shared log:
 * the fixture empties it before each test, and the tests count the warnings recorded since.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/MixBus.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRecipeParser.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"

namespace {

// Built from a macro that the build must define as the tests folder, with the assets folder
// expected next to it.
const std::string kSounds = std::string(VORTELAN_TESTS_DIR) + "/../assets/sounds";
// Frames per second assumed when seconds are turned into frame counts: 0.75 s must come out as
// 33075 frames.
constexpr float kRate = 44100.f;

// The log is shared by the whole process, so lines left by one test would spoil the warning counts
// of the next; the constructor clears them. Being quiet does not stop lines from being recorded,
// which is what lets warnings() count them.
struct QuietLog : ::testing::Test {
  QuietLog() {
    eng::log::setQuiet(true);
    eng::log::clear();
  }
  ~QuietLog() override { eng::log::setQuiet(false); }
  // Counts by level, so other lines do not matter here. Tests that read lines().front() as the
  // warning also rely on nothing being logged before it.
  static std::size_t warnings() {
    return static_cast<std::size_t>(
        std::count_if(eng::log::lines().begin(), eng::log::lines().end(),
                      [](const eng::log::Line& l) { return l.level == eng::log::Level::Warning; }));
  }
};

// The biggest jump between neighbouring frames of one channel.
float largestStep(const std::vector<float>& s, int channels) {
  // Samples are interleaved, so the same channel's previous value lies one whole frame back, at i
  // - c. Starting at c keeps that index from going below zero. The result is the maximum over all
  // channels together: stereo {0, 0.5, 0.1, 0.2} has steps 0.1 and 0.3 and gives 0.3. A single
  // frame gives 0.
  float best = 0.f;
  const auto c = static_cast<std::size_t>(channels);
  for (std::size_t i = c; i < s.size(); ++i) {
    best = std::max(best, std::abs(s[i] - s[i - c]));
  }
  return best;
}

// Every recipe the game ships: it reads cleanly and renders a sound that is fit to play.
struct ShippedRecipes : QuietLog {};

TEST_F(ShippedRecipes, EveryRecipeIsCleanAudibleAndWithinLimits) {
  eng::SoundBank bank(kSounds);
  const std::vector<std::string> names = bank.recipeNames();
  // Without a minimum, a wrong folder would give an empty list and the loop below would pass
  // having checked nothing.
  ASSERT_GE(names.size(), 40u) << "the recipes are in " << kSounds;
  for (const std::string& name : names) {
    std::optional<eng::SoundRecipe> recipe = eng::Synth::readFile(kSounds + "/" + name + ".json", name);
    // Must stop the test rather than just note the failure, since the recipe is dereferenced on
    // the next line.
    ASSERT_TRUE(recipe.has_value()) << name;
    const eng::Synth::Rendered r = eng::Synth::render(*recipe);
    const std::size_t frames = r.samples.size() / static_cast<std::size_t>(r.channels);
    SCOPED_TRACE(name);
    EXPECT_FALSE(r.silent);
    // Checked separately because a NaN compares false with everything, so a check of levels alone
    // could let one through.
    EXPECT_TRUE(std::all_of(r.samples.begin(), r.samples.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_LE(eng::mixbus::peak(r.samples), eng::Synth::kCeiling + 1e-6f);
    EXPECT_GT(eng::mixbus::loudestRms(r.samples, r.channels), 0.02f) << "loud enough to hear";
    // Tunes and loops must have the exact frame count, since an extra or missing frame would shift
    // the beat at every repeat. Other effects only have to be non-empty and under 6 s, which is
    // 264600 frames.
    if (recipe->kind == eng::SoundRecipe::Kind::Tune) {
      EXPECT_EQ(frames, static_cast<std::size_t>(std::llround(recipe->tuneSeconds() * kRate)))
          << "bars x beats at the tempo";
    } else if (recipe->loop) {
      EXPECT_EQ(frames, static_cast<std::size_t>(std::llround(recipe->length * kRate)));
    } else {
      EXPECT_GT(frames, 0u);
      EXPECT_LT(frames, static_cast<std::size_t>(6.f * kRate)) << "an effect is short";
    }
    for (int c = 0; c < r.channels; ++c) {
      const auto ch = static_cast<std::size_t>(c);
      // Summed in double: adding up hundreds of thousands of floats in a float would lose
      // precision that matters against a limit of 0.002.
      double sum = 0.0;
      for (std::size_t i = ch; i < r.samples.size(); i += static_cast<std::size_t>(r.channels)) {
        sum += r.samples[i];
      }
      EXPECT_LT(std::abs(sum / static_cast<double>(frames)), 2e-3) << "no offset";
      const float first = r.samples[ch];
      // Steps back one frame from the end, then forward to the channel: with 8 stereo samples,
      // channel 1 ends at index 7.
      const float last = r.samples[r.samples.size() - static_cast<std::size_t>(r.channels) + ch];
      if (recipe->loop) {
        // Round the loop, the step from the last frame to the first is like any other step.
        EXPECT_LE(std::abs(first - last), largestStep(r.samples, r.channels) + 1e-6f) << "seam at the loop point";
      } else {
        // A sound that does not loop starts from and returns to silence, so a jump at either end
        // would be heard as a click. The start has a small tolerance, the end must be exactly
        // zero.
        EXPECT_LT(std::abs(first), 1e-3f) << "starts on zero";
        EXPECT_EQ(last, 0.f) << "ends on zero";
      }
    }
  }
  EXPECT_EQ(warnings(), 0u) << (eng::log::lines().empty() ? "" : eng::log::lines().front().text);
}

TEST_F(ShippedRecipes, TheGameFindsEveryVoiceItNames) {
  eng::SoundBank bank(kSounds);
  const std::vector<std::string> names = bank.recipeNames();
  // This list is kept by hand, so a new voice is guarded only once its name is added here. A
  // missing name is reported and the search goes on, so one run shows all the gaps.
  for (const char* needed :
       {"blip",          "boing",       "pop",        "explosion",    "splash",        "coin",          "click",
        "whoosh",        "cannon",      "bling",      "wow",          "crunch",        "smash",         "moo",
        "munch",         "rocket",      "magnet",     "van_engine",   "propeller",     "splat",         "thunder",
        "alarm",         "level_up",    "chest_open", "snow_puff",    "music_menu",    "music_game",    "music_ending",
        "music_farm",    "music_beach", "music_snow", "music_desert", "music_haunted", "music_savanna", "music_pixel",
        "music_monster", "music_lab"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  }
}

TEST_F(QuietLog, TheSameRecipeAlwaysGivesTheSameSound) {
  // Noise is the wave where a random source that is not restarted for each render would show up as
  // a difference.
  const char* text = R"({"layers": [{"wave": "noise", "length": 0.1, "filter": {"type": "lowpass", "cutoff": 900}}]})";
  const eng::ClipRef a = eng::Synth::fromText(text, "n", "noise.json");
  const eng::ClipRef b = eng::Synth::fromText(text, "n", "noise.json");
  // The three-iterator std::equal reads as many samples from b as a has, so the lengths must match
  // before the comparison.
  ASSERT_EQ(a->frames(), b->frames());
  EXPECT_TRUE(std::equal(a->floatSamples().begin(), a->floatSamples().end(), b->floatSamples().begin()));
}

TEST_F(QuietLog, LengthsComeOutAsWritten) {
  struct Case {
    const char* text;
    double seconds;
  };
  // The cases cover, in order: an overall length cutting a longer layer (1 s down to 0.3 s), a
  // loop with its written length, a tune, and a layer whose release adds to its length (0.2 + 0.1
  // = 0.3 s). The tune has 2 bars of 3 beats at 90 beats a minute, so 6 x 60 / 90 = 4 s.
  const Case cases[] = {
      {R"({"length": 0.3, "layers": [{"freq": 440, "length": 1}]})", 0.3},
      {R"({"loop": true, "length": 0.75, "layers": [{"wave": "saw", "freq": 110}]})", 0.75},
      {R"({"kind": "tune", "tempo": 90, "bars": 2, "beatsPerBar": 3, "instruments": {"i": {}},
           "tracks": [{"instrument": "i", "notes": "1 3 5"}]})",
       4.0},
      {R"({"layers": [{"freq": 440, "length": 0.2, "envelope": {"release": 0.1}}]})", 0.3},
  };
  for (const Case& c : cases) {
    const eng::ClipRef clip = eng::Synth::fromText(c.text, "x", "x.json");
    // One frame of tolerance leaves room for rounding seconds to whole frames.
    EXPECT_NEAR(clip->length(), c.seconds, 1.0 / kRate) << c.text;
  }
  EXPECT_EQ(warnings(), 0u);
}

TEST_F(QuietLog, ATuneLoopsWithTheTailOfItsLastNoteOverItsStart) {
  // A long note at the very end rings on past the loop point: it must be heard at the start.
  const char* text = R"({"kind": "tune", "tempo": 120, "bars": 1, "loudness": -20,
    "instruments": {"i": {"wave": "triangle", "envelope": {"release": 0.4}}},
    "tracks": [{"instrument": "i", "step": 1, "notes": ". . . 5"}]})";
  const eng::ClipRef clip = eng::Synth::fromText(text, "t", "t.json");
  // One bar at tempo 120 lasts 2 s, so the release must not lengthen the clip. Stopping here on a
  // mismatch also keeps the loops below from reading past the end.
  ASSERT_EQ(clip->frames(), static_cast<std::size_t>(2 * kRate));
  float startLevel = 0.f;
  float silentMiddle = 0.f;
  // The note fills the last beat, from 1.5 s to 2 s, and its 0.4 s release runs on to 2.4 s.
  // Folded round the loop, that tail sounds from 0 to 0.4 s, so the first 0.1 s must be audible.
  for (std::size_t f = 0; f < static_cast<std::size_t>(0.1f * kRate); ++f) {
    startLevel = std::max(startLevel, std::abs(clip->sample(f, 0)));
  }
  // Between the end of the folded tail at 0.4 s and the note at 1.5 s there are only rests. The
  // window from 0.6 s to 1.4 s keeps clear of both, so sound here would mean the tail was spread
  // wrongly.
  for (auto f = static_cast<std::size_t>(0.6f * kRate); f < static_cast<std::size_t>(1.4f * kRate); ++f) {
    silentMiddle = std::max(silentMiddle, std::abs(clip->sample(f, 0)));
  }
  EXPECT_GT(startLevel, 0.05f);
  EXPECT_LT(silentMiddle, 1e-3f);
}

TEST_F(QuietLog, ABrokenRecipeGivesOneWarningNamingItAndSilence) {
  struct Case {
    std::string text;
    const char* reason; // a piece of the warning, never empty (every line contains "")
  };
  // Each reason is the path of the bad value, the offending word or the limit that was passed, so
  // a recipe's writer can find the mistake from the warning alone. The tune refused for its length
  // has 256 bars at tempo 30, where a beat lasts 2 s: with four beats to the bar that is 2048 s,
  // far over 180 s.
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      // Under a key that is only warned about: refused before it is built.
      {R"({"layers": [{"freq": 200}], "deep": )" + std::string(60000, '[') + std::string(60000, ']') + "}",
       "nested more than 32 levels deep"},
      {"[1, 2]", "JSON object"},
      {R"({"kind": "song"})", "recipe.kind"},
      {R"({"layers": []})", "layers"},
      {R"({"layers": [{"wave": "kazoo", "freq": 200}]})", "kazoo"},
      {R"({"layers": [{"wave": "sine"}]})", "layers[0].freq"},
      {R"({"layers": [{"freq": 200, "length": -1}]})", "layers[0].length"},
      {R"({"layers": [{"freq": 200, "length": 1e9}]})", "layers[0].length"},
      {R"({"layers": [{"freq": [200, "x"]}]})", "layers[0].freq"},
      {R"({"layers": [{"freq": 200, "envelope": {"sustain": 3}}]})", "envelope.sustain"},
      {R"({"layers": [{"freq": 200, "filter": {"type": "comb", "cutoff": 100}}]})", "comb"},
      {R"({"loop": true, "layers": [{"freq": 200}]})", "length"},
      {R"({"kind": "tune", "instruments": {"i": {}}, "tracks": [{"instrument": "j", "notes": "1"}]})", "\"j\""},
      {R"({"kind": "tune", "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "1 2 q"}]})", "'q'"},
      {R"({"kind": "tune", "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "_ 1"}]})",
       "holds nothing"},
      {R"({"kind": "tune", "key": "H", "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "1"}]})",
       "key"},
      {R"({"kind": "tune", "scale": "weird", "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "1"}]})",
       "scale"},
      {R"({"kind": "tune", "tempo": 30, "bars": 256, "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "1"}]})",
       "180 s"},
      // Only rests: the recipe reads well but is silent.
      {R"({"kind": "tune", "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": ". ."}]})",
       "makes no sound"},
  };
  for (const Case& c : cases) {
    // The fixture clears the log only once per test, so each case has to clear it again for the
    // count of exactly one to hold.
    eng::log::clear();
    const eng::ClipRef clip = eng::Synth::fromText(c.text, "broken", "sounds/broken.json");
    // Cut short because the deeply nested case is over 120000 characters long.
    SCOPED_TRACE(c.text.substr(0, 100));
    ASSERT_NE(std::string_view(c.reason), "");
    // Has to stop the test on failure: front() on an empty log would be undefined.
    ASSERT_EQ(warnings(), 1u);
    const std::string& line = eng::log::lines().front().text;
    EXPECT_NE(line.find("sounds/broken.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_GT(clip->frames(), 0u) << "a silent clip still plays (and ends)";
    EXPECT_EQ(eng::mixbus::peak(std::vector<float>(clip->floatSamples().begin(), clip->floatSamples().end())), 0.f);
  }
}

TEST_F(QuietLog, AnUnknownKeyIsWarnedAboutButTheSoundStillPlays) {
  // The key is misspelt on purpose; it is the unknown key under test. The warning must quote it as
  // written, and the layer must still sound without it.
  const eng::ClipRef clip = eng::Synth::fromText(R"({"layers": [{"freq": 300, "lenght": 0.5}]})", "typo", "typo.json");
  ASSERT_EQ(warnings(), 1u);
  EXPECT_NE(eng::log::lines().front().text.find("\"lenght\""), std::string::npos);
  EXPECT_GT(eng::mixbus::peak(std::vector<float>(clip->floatSamples().begin(), clip->floatSamples().end())), 0.1f);
}

TEST_F(QuietLog, TheBankWarnsOnceForAMissingRecipeAndKeepsItsClips) {
  eng::SoundBank bank(kSounds);
  const eng::ClipRef missing = bank.get("no_such_sound");
  EXPECT_EQ(warnings(), 1u);
  EXPECT_EQ(bank.get("no_such_sound"), missing) << "asked again: the same silent clip, no new warning";
  EXPECT_EQ(warnings(), 1u);
  // Followed as a path, this name would reach the real coin recipe. It is refused instead, and the
  // refusal is remembered like a missing sound: two calls add just one warning, bringing the total
  // to 2.
  EXPECT_EQ(bank.get("../sounds/coin"), bank.get("../sounds/coin")) << "names never leave the folder";
  EXPECT_EQ(warnings(), 2u);
  const eng::ClipRef coin = bank.get("coin");
  EXPECT_EQ(coin->format(), eng::AudioClip::Format::Int16);
  EXPECT_GT(coin->length(), 0.1f);
  // Loading everything must leave clips already handed out in place, so the coin held from before
  // is still the one the bank returns.
  bank.loadAll();
  EXPECT_EQ(bank.get("coin"), coin) << "made once";
  EXPECT_TRUE(bank.loaded("music_menu"));
}

} // namespace
