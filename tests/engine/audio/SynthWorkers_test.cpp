// Clips made on the sound workers: handed out at once with their length, made once by
// whichever thread comes first, in the order asked (a wanted one first), and the same samples
// the synthesizer gives on one thread.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/platform/Log.h"

namespace {

const std::string kSounds = std::string(VORTELAN_TESTS_DIR) + "/../assets/sounds";

// What one thread makes of a recipe, start to end: the clip as the game kept it before.
const std::vector<std::int16_t>& oneThreadSamples(const std::string& name) {
  // Kept for the whole run, so the tests share one rendering of each recipe. References into a map
  // stay valid as more names are added, which lets callers hold on to the result.
  static std::map<std::string, std::vector<std::int16_t>> made;
  if (auto it = made.find(name); it != made.end()) {
    return it->second;
  }
  // The entry is made before the file is read, so a recipe that cannot be read gives an empty
  // vector, and that is what later calls get too.
  std::vector<std::int16_t>& samples = made[name];
  if (const std::optional<eng::SoundRecipe> recipe = eng::Synth::readFile(kSounds + "/" + name + ".json", name)) {
    // Brought to 16 bits, the form in which the bank's clips are compared.
    const eng::ClipRef clip = eng::AudioClip::toInt16(*eng::Synth::makeClip(*recipe));
    samples.assign(clip->int16Samples().begin(), clip->int16Samples().end());
  }
  return samples;
}

// Asking for a clip or whether it is ready does not make it, so counting leaves the workers' queue
// as it was.
std::size_t readyCount(eng::SoundBank& bank) {
  std::size_t n = 0;
  for (const std::string& name : bank.recipeNames()) {
    n += bank.get(name)->ready() ? 1 : 0;
  }
  return n;
}

// A bank on workers with no threads: nothing is made until the test says.
class SteppedBank : public ::testing::Test {
protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    // Old lines are dropped so that a test can count the warnings it causes itself.
    eng::log::clear();
  }
  // Declared before the bank that uses them, so they are destroyed after it.
  eng::SynthWorkers workers{0};
  eng::SoundBank bank{kSounds, workers};
};

TEST_F(SteppedBank, EveryClipIsHandedOutAtOnceWithTheLengthItWillHaveAndNoneIsMade) {
  // It shares the workers with the other bank on purpose: anything it gave them would show in the
  // count of clips given below.
  eng::SoundBank lengths(kSounds, workers);
  lengths.setLengthsOnly(true);
  bank.startAll();
  const std::vector<std::string> names = bank.recipeNames();
  ASSERT_GT(names.size(), 20u);
  EXPECT_EQ(workers.waiting(), names.size());
  EXPECT_EQ(readyCount(bank), 0u);
  for (const std::string& n : names) {
    const eng::ClipRef clip = bank.get(n);
    EXPECT_EQ(clip->frames(), lengths.get(n)->frames()) << n;
    EXPECT_EQ(clip->channels(), lengths.get(n)->channels()) << n;
    EXPECT_FALSE(clip->lengthOnly()) << n << " will have samples";
  }
  EXPECT_EQ(bank.synthesized(), 0u);
  EXPECT_EQ(workers.given(), names.size()) << "a bank of lengths gives the workers nothing";
  bank.startAll();
  EXPECT_EQ(workers.given(), names.size()) << "each recipe once";
}

TEST_F(SteppedBank, AClipAskedToPlayIsMadeBeforeTheOthers) {
  bank.startAll();
  // want() moves the menu's tune to the front of the queue. Each runOne then makes one clip on
  // this thread, so the order can be checked clip by clip.
  bank.get("music_menu")->want();
  ASSERT_TRUE(workers.runOne());
  EXPECT_TRUE(bank.get("music_menu")->ready());
  EXPECT_EQ(readyCount(bank), 1u);
  ASSERT_TRUE(workers.runOne());
  EXPECT_TRUE(bank.get("alarm")->ready()) << "then in order, effects before tunes";
  EXPECT_EQ(readyCount(bank), 2u);
}

TEST_F(SteppedBank, SamplesReadBeforeTheWorkersCameToThemAreMadeThereAndOnlyOnce) {
  bank.startAll();
  const std::size_t waiting = workers.waiting();
  const eng::ClipRef coin = bank.get("coin");
  ASSERT_FALSE(coin->ready());
  // Made straight through the synthesizer, not the bank, so it does not add to the bank's count of
  // one below.
  const std::vector<std::int16_t>& expected = oneThreadSamples("coin");
  ASSERT_FALSE(expected.empty());
  // Reading a sample makes the whole clip on this thread. The 16-bit value is divided by 32768 to
  // give a float from -1 up to just under 1.
  EXPECT_EQ(coin->sample(100), static_cast<float>(expected[100]) / 32768.f);
  EXPECT_TRUE(coin->ready());
  EXPECT_EQ(workers.waiting(), waiting - 1) << "the workers do not make it again";
  EXPECT_EQ(bank.synthesized(), 1u);
}

TEST_F(SteppedBank, WithoutThreadsEachFrameMakesOneClip) {
  bank.startAll();
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    bank.update();
    EXPECT_EQ(readyCount(bank), frame);
  }
}

TEST_F(SteppedBank, ARecipeThatComesOutSilentIsWarnedAboutOnceItIsMade) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vortelan-synth-workers-test";
  std::filesystem::create_directories(folder);
  // The track holds two rests and nothing else, so the recipe is valid and has a length, yet comes
  // out silent.
  std::ofstream(folder / "hush.json")
      << R"({"kind": "tune", "instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": ". ."}]})";
  eng::SoundBank quiet(folder.string(), workers);
  // Asking for one clip is enough to queue it; startAll is not needed.
  const eng::ClipRef hush = quiet.get("hush");
  quiet.update(); // no threads: made here
  EXPECT_TRUE(hush->ready());
  ASSERT_EQ(eng::log::lines().size(), 1u);
  EXPECT_NE(eng::log::lines().front().text.find("hush.json"), std::string::npos) << eng::log::lines().front().text;
  EXPECT_NE(eng::log::lines().front().text.find("makes no sound"), std::string::npos);
  quiet.update();
  EXPECT_EQ(eng::log::lines().size(), 1u) << "once";
  std::filesystem::remove_all(folder);
}

TEST(SynthWorkers, EveryClipIsTheSameAsWhenOneThreadMakesIt) {
  eng::log::setQuiet(true);
  struct Case {
    std::size_t threads;
    bool stepped; // made frame by frame, as a page without threads does
  };
  // With no threads the clips are made here, one per update, until none waits. With three, loadAll
  // returns once all are ready, whichever thread made them.
  for (const Case c : {Case{0, true}, Case{3, false}}) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads" + (c.stepped ? ", stepped" : ""));
    eng::SynthWorkers workers(c.threads);
    eng::SoundBank bank(kSounds, workers);
    if (c.stepped) {
      bank.startAll();
      while (workers.waiting() > 0) {
        bank.update();
      }
    } else {
      bank.loadAll();
    }
    EXPECT_EQ(readyCount(bank), bank.recipeNames().size());
    for (const std::string& n : bank.recipeNames()) {
      const eng::ClipRef clip = bank.get(n);
      const std::vector<std::int16_t>& expected = oneThreadSamples(n);
      // The sizes must match before the samples are compared, because std::equal reads as many
      // from the clip as there are expected ones.
      ASSERT_EQ(clip->int16Samples().size(), expected.size()) << n;
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), clip->int16Samples().begin())) << n;
      // The samples of all channels lie in one row, so two channels have twice as many samples as
      // frames.
      EXPECT_EQ(clip->frames(), clip->int16Samples().size() / static_cast<std::size_t>(clip->channels())) << n;
    }
  }
}

TEST(SynthWorkers, AClipOutlivesTheWorkersAndTheBankThatWereToMakeIt) {
  eng::log::setQuiet(true);
  // Held outside the block, so it is the one thing left when the bank and then the workers are
  // destroyed.
  eng::ClipRef boing;
  {
    eng::SynthWorkers workers(0);
    eng::SoundBank bank(kSounds, workers);
    bank.startAll();
    boing = bank.get("boing");
  }
  // Taking the workers down did not make the clip. Reading its samples below does, on this thread,
  // so the clip must carry all it needs for that.
  ASSERT_FALSE(boing->ready());
  const std::vector<std::int16_t>& expected = oneThreadSamples("boing");
  ASSERT_EQ(boing->int16Samples().size(), expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), boing->int16Samples().begin()));
}

} // namespace
