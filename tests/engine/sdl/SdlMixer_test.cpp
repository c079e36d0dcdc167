/*
 * Opens the mixer under a chosen SDL audio driver and checks how voices start, stop and are
 * counted. An unknown driver leads to a null mixer, while the dummy driver runs the real one
 * without sound hardware. The last test uses clips whose samples are made only when it says so,
 * and compares the mixer's own count with SDL_mixer's, since a waiting voice appears in the first
 * and not in the second. Each test sets the driver before it opens a mixer, and the mixer closes
 * before the old value returns.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipJob.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/platform/Log.h"
#include "engine/sdl/SdlMixer.h"

namespace {

// Runs with SDL_AUDIODRIVER set as a case asks, and puts the caller's value back after.
struct AudioDriver {
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
      // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
      saved = old;
      had = true;
    }
    setenv("SDL_AUDIODRIVER", driver, 1);
    eng::log::setQuiet(true);
    eng::log::clear();
  }
  ~AudioDriver() {
    if (had) {
      setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
    eng::log::setQuiet(false);
  }
  // Counts since this object was made, as the constructor clears the log.
  static std::size_t warnings() {
    return static_cast<std::size_t>(
        std::count_if(eng::log::lines().begin(), eng::log::lines().end(),
                      [](const eng::log::Line& l) { return l.level == eng::log::Level::Warning; }));
  }
  std::string saved;
  // Tells a variable that was set to an empty text from one that was not set at all; the latter
  // has to be unset again, not restored as empty.
  bool had = false;
};

TEST(SdlMixerTest, WithNoDeviceTheGameGetsANullMixerAndOneWarning) {
  AudioDriver driver("no_such_driver");
  std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->name(), "null");
  EXPECT_EQ(AudioDriver::warnings(), 1u);
  // The warning is also the only line of any level.
  EXPECT_EQ(eng::log::lines().size(), 1u);
  // And it still keeps time like any mixer.
  const eng::VoiceId v = mixer->start(eng::AudioClip::silence("s", 0.2f), 1.f, false);
  EXPECT_TRUE(mixer->isPlaying(v));
  // Advancing is what moves this mixer's time: 0.25 s takes it past the end of the 0.2 s clip.
  mixer->advance(0.25f);
  EXPECT_FALSE(mixer->isPlaying(v));
}

TEST(SdlMixerTest, TheDummyDriverOpensAndPlaysVoices) {
  AudioDriver driver("dummy");
  std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
  ASSERT_EQ(mixer->name(), "sdl") << (eng::log::lines().empty() ? "" : eng::log::lines().back().text);
  EXPECT_EQ(AudioDriver::warnings(), 0u);
  // Five seconds long, so no voice ends by itself while the test runs and each change in the
  // counts comes from a call made here.
  const eng::ClipRef tone = eng::AudioClip::silence("tone", 5.f, 2);
  const eng::VoiceId a = mixer->start(tone, 0.5f, false);
  const eng::VoiceId b = mixer->start(tone, 1.f, true);
  ASSERT_NE(a, eng::kNoVoice);
  ASSERT_NE(b, eng::kNoVoice);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer->isPlaying(a));
  EXPECT_EQ(mixer->playingCount(), 2u);
  mixer->setVolume(a, 0.f);
  mixer->stop(a);
  EXPECT_FALSE(mixer->isPlaying(a));
  EXPECT_TRUE(mixer->isPlaying(b));
  mixer->advance(0.016f);
  EXPECT_TRUE(mixer->isPlaying(b));
  // More voices than the first channels: the mixer makes room instead of refusing.
  for (int i = 0; i < eng::sdl::SdlMixer::kFirstChannels + 8; ++i) {
    EXPECT_NE(mixer->start(tone, 0.1f, false), eng::kNoVoice) << i;
  }
  mixer->stopAll();
  EXPECT_FALSE(mixer->isPlaying(b));
  EXPECT_EQ(mixer->playingCount(), 0u);
  // No clip gives no voice, rather than a failure.
  EXPECT_EQ(mixer->start(nullptr, 1.f, false), eng::kNoVoice);
}

TEST(SdlMixerTest, TheMixerCanBeOpenedAgainAfterItCloses) {
  AudioDriver driver("dummy");
  for (int i = 0; i < 2; ++i) {
    // Destroyed at the end of each round, so the second opening depends on the first mixer having
    // released the audio device.
    std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
    EXPECT_EQ(mixer->name(), "sdl") << "round " << i;
  }
}

// A clip whose samples are still being made when the game asks for it (the first moments of
// a start): the mixer never makes them on the frame; the voice waits, counts as playing, and
// goes on a channel on the first advance after they are made.
TEST(SdlMixerTest, AVoiceOfAClipStillBeingMadeWaitsAndPlaysOnceItIsMade) {
  AudioDriver driver("dummy");
  std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
  ASSERT_EQ(mixer->name(), "sdl");
  // With no workers of its own, the queue makes a clip only when runOne is called, so the test
  // decides the moment.
  eng::SynthWorkers workers(0);
  // Builds a clip that knows its length from the start while its samples wait for a queued job,
  // which the clip and the queue share. The job keeps the name as a plain pointer and runs later,
  // so the text must outlive it, as the literals passed below do.
  auto pending = [&workers](const char* name) {
    auto job = std::make_shared<eng::ClipJob>(
        [name] { return eng::AudioClip::toInt16(*eng::AudioClip::silence(name, 5.f, 2)); });
    workers.add(job);
    return std::make_shared<const eng::AudioClip>(
        name, 2, eng::AudioClip::LengthOnly{std::size_t{5} * eng::AudioClip::kSampleRate}, job);
  };
  const eng::ClipRef tune = pending("tune");
  const eng::ClipRef dropped = pending("dropped");
  const eng::VoiceId v = mixer->start(tune, 0.5f, false);
  const eng::VoiceId gone = mixer->start(dropped, 1.f, false);
  ASSERT_NE(v, eng::kNoVoice);
  ASSERT_NE(gone, eng::kNoVoice);
  EXPECT_FALSE(tune->ready()) << "made on the frame that asked for it";
  EXPECT_TRUE(mixer->isPlaying(v));
  EXPECT_EQ(mixer->playingCount(), 2u);
  EXPECT_EQ(Mix_Playing(-1), 0) << "nothing on a channel before it is made";
  // These calls reach voices that have no channel yet, so the mixer has to handle them without
  // SDL_mixer's help.
  mixer->setLoop(v, true);
  mixer->setVolume(v, 0.25f);
  mixer->stop(gone);
  mixer->advance(0.016f);
  EXPECT_TRUE(mixer->isPlaying(v));
  EXPECT_EQ(Mix_Playing(-1), 0);

  // Two runs for two jobs: stopping the voice did not take the dropped clip's job out of the
  // queue.
  ASSERT_TRUE(workers.runOne());
  ASSERT_TRUE(workers.runOne());
  mixer->advance(0.016f);
  EXPECT_TRUE(mixer->isPlaying(v));
  EXPECT_FALSE(mixer->isPlaying(gone)) << "stopped while it waited: never heard";
  // With -1, Mix_Playing counts the busy channels, so exactly one of the two finished clips was
  // put on a channel.
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(mixer->playingCount(), 1u);
  mixer->stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(mixer->isPlaying(v));
}

} // namespace
