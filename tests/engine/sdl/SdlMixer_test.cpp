#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"
#include "engine/sdl/SdlMixer.h"

namespace {

// Runs with SDL_AUDIODRIVER set as a case asks, and puts the caller's value back after.
struct AudioDriver {
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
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
  static std::size_t warnings() {
    return static_cast<std::size_t>(
        std::count_if(eng::log::lines().begin(), eng::log::lines().end(),
                      [](const eng::log::Line& l) { return l.level == eng::log::Level::Warning; }));
  }
  std::string saved;
  bool had = false;
};

TEST(SdlMixerTest, WithNoDeviceTheGameGetsANullMixerAndOneWarning) {
  AudioDriver driver("no_such_driver");
  std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->name(), "null");
  EXPECT_EQ(AudioDriver::warnings(), 1u);
  EXPECT_EQ(eng::log::lines().size(), 1u);
  // And it still keeps time like any mixer.
  const eng::VoiceId v = mixer->start(eng::AudioClip::silence("s", 0.2f), 1.f, false);
  EXPECT_TRUE(mixer->isPlaying(v));
  mixer->advance(0.25f);
  EXPECT_FALSE(mixer->isPlaying(v));
}

TEST(SdlMixerTest, TheDummyDriverOpensAndPlaysVoices) {
  AudioDriver driver("dummy");
  std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
  ASSERT_EQ(mixer->name(), "sdl") << (eng::log::lines().empty() ? "" : eng::log::lines().back().text);
  EXPECT_EQ(AudioDriver::warnings(), 0u);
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
  EXPECT_EQ(mixer->start(nullptr, 1.f, false), eng::kNoVoice);
}

TEST(SdlMixerTest, TheMixerCanBeOpenedAgainAfterItCloses) {
  AudioDriver driver("dummy");
  for (int i = 0; i < 2; ++i) {
    std::unique_ptr<eng::Mixer> mixer = eng::sdl::openMixer();
    EXPECT_EQ(mixer->name(), "sdl") << "round " << i;
  }
}

} // namespace
