/*
 * Checks how an audio source turns its calls into mixer voices, and when those voices end. The
 * engine runs on the null mixer, which makes no sound but keeps each voice's volume and position,
 * and stepping the engine moves the voices on. Voices are numbered from 1 in the order they start,
 * and the tests use those numbers to look at one voice. The last test drives the null mixer
 * directly, without an engine.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Only the length matters to these tests, so silence will do.
eng::ClipRef clipOf(float seconds) {
  return eng::AudioClip::silence("test", seconds);
}

// An engine with one source on an object under a parent, and the null mixer to look into.
struct Speaker {
  eng::Engine engine;
  eng::GameObject* parent = nullptr;
  eng::GameObject* object = nullptr;
  eng::AudioSource* source = nullptr;

  Speaker() {
    engine.build([&] {
      parent = &engine.createObject("speakers");
      object = &engine.createObject("speaker", parent);
      source = &object->addComponent<eng::AudioSource>(clipOf(0.5f));
    });
  }
  // Looked up on each call, so after setMixer a test sees the new mixer. The cast throws if the
  // engine runs on another kind of mixer.
  eng::NullMixer& mixer() { return dynamic_cast<eng::NullMixer&>(engine.service<eng::AudioSystem>().mixer()); }
};

// Speaker is a base, so tests use its members by name, and a separate struct, so a test can also
// make fresh ones of its own.
struct AudioSourceTest : ::testing::Test, Speaker {};

TEST_F(AudioSourceTest, AMutedSourceStillPlaysSilentlyAndEndsOnTime) {
  source->setMute(true);
  source->play();
  EXPECT_TRUE(source->isPlaying());
  ASSERT_EQ(mixer().playingCount(), 1u);
  // The clip lasts 0.5 s: this stops at 0.45 s, and the next step goes on to 0.55 s.
  engine.stepSeconds(0.45f);
  EXPECT_TRUE(source->isPlaying()) << "muted is not stopped";
  engine.stepSeconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0u);
}

TEST_F(AudioSourceTest, ANonLoopingClipStopsOnceItsLengthHasPassed) {
  // The checks keep a margin of whole frames, two before the end and one after it, because
  // playback moves in frame steps and cannot stop exactly on the length.
  const float frame = engine.time().targetFrameSeconds();
  for (float length : {0.05f, 0.5f, 1.25f, 3.f}) {
    source->setClip(clipOf(length));
    source->play();
    engine.stepSeconds(length - 2.f * frame);
    EXPECT_TRUE(source->isPlaying()) << length << " s, just before its end";
    engine.stepSeconds(2.f * frame + frame);
    EXPECT_FALSE(source->isPlaying()) << length << " s, just after its end";
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
  source->setVolume(0.8f);
  source->play();
  source->playOneShot(clipOf(0.2f), 0.5f);
  source->playOneShot(clipOf(1.f), 0.25f);
  EXPECT_EQ(mixer().playingCount(), 3u) << "a one-shot does not cut what plays";
  std::vector<float> volumes;
  // Voice 1 is the main clip, 2 and 3 the one-shots. Their volumes are 0.8, 0.8 x 0.5 = 0.4 and
  // 0.8 x 0.25 = 0.2.
  for (eng::VoiceId v = 1; v <= 3; ++v) {
    volumes.push_back(mixer().volume(v));
  }
  EXPECT_FLOAT_EQ(volumes[0], 0.8f);
  EXPECT_FLOAT_EQ(volumes[1], 0.4f) << "a one-shot's volume scales the source's";
  EXPECT_FLOAT_EQ(volumes[2], 0.2f);

  engine.stepSeconds(0.7f); // the main clip and the short one-shot are over
  EXPECT_EQ(mixer().playingCount(), 1u);
  EXPECT_TRUE(source->isPlaying()) << "a one-shot alone keeps the source playing";
  // 1.1 s in all, past the end of the one-second one-shot.
  engine.stepSeconds(0.4f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachVoicesAlreadyPlaying) {
  source->setVolume(0.6f);
  source->play();
  source->playOneShot(clipOf(1.f), 0.5f);
  source->setMute(true);
  EXPECT_FLOAT_EQ(mixer().volume(1), 0.f);
  EXPECT_FLOAT_EQ(mixer().volume(2), 0.f);
  source->playOneShot(clipOf(1.f), 1.f);
  EXPECT_FLOAT_EQ(mixer().volume(3), 0.f) << "a one-shot on a muted source is silent too";
  source->setMute(false);
  // Each voice gets its own volume back: the one-shot's scale of 0.5 outlives the mute, so 0.6 x
  // 0.5 = 0.3.
  EXPECT_FLOAT_EQ(mixer().volume(1), 0.6f);
  EXPECT_FLOAT_EQ(mixer().volume(2), 0.3f);
  source->setVolume(2.f);
  EXPECT_FLOAT_EQ(mixer().volume(1), 1.f) << "volume is clamped to 1";
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedEvenWhenSetToLoopAfterPlay) {
  // The sound manager plays the music and then sets it to loop, in that order.
  source->play();
  // This has to reach the voice that is already running; otherwise the clip would end after 0.5 s,
  // long before the three seconds are over.
  source->setLoop(true);
  engine.stepSeconds(3.f);
  EXPECT_TRUE(source->isPlaying());
  source->stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0u);
}

TEST_F(AudioSourceTest, StopEndsOneShotsAndPlayRestartsFromTheStart) {
  source->play();
  source->playOneShot(clipOf(1.f));
  engine.stepSeconds(0.3f);
  source->play();
  EXPECT_EQ(mixer().playingCount(), 2u) << "play restarts the main clip, it does not add one";
  // The restarted clip is a new voice, number 3, after the first main clip and the one-shot.
  EXPECT_NEAR(mixer().position(3), 0.0, 1e-9);
  source->stop();
  EXPECT_EQ(mixer().playingCount(), 0u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundPlaysOnWhileTheGameIsPaused) {
  source->play();
  engine.time().timeScale = 0.f;
  ASSERT_TRUE(source->isPlaying());
  engine.stepSeconds(0.3f);
  EXPECT_TRUE(source->isPlaying()) << "half-way through its clip";
  EXPECT_NEAR(mixer().position(1), 0.3, 0.05) << "the clip moves on while the game stands still";
  engine.stepSeconds(0.3f);
  EXPECT_FALSE(source->isPlaying()) << "sound follows the unscaled clock";
}

TEST_F(AudioSourceTest, ASourceStopsWhenItsObjectGoesAway) {
  struct Case {
    const char* what;
    void (*act)(Speaker&);
  };
  const Case cases[] = {
      {"object deactivated", [](Speaker& t) { t.object->setActive(false); }},
      {"parent deactivated", [](Speaker& t) { t.parent->setActive(false); }},
      {"source disabled", [](Speaker& t) { t.source->setEnabled(false); }},
      {"object destroyed", [](Speaker& t) { t.engine.destroy(*t.object); }},
  };
  for (const Case& c : cases) {
    // A fresh speaker for each case, since the action leaves its object destroyed or switched off.
    Speaker t;
    // The loop has no end of its own and the one-shot lasts a second, so after a single frame only
    // the action can have silenced them.
    t.source->setLoop(true);
    t.source->play();
    t.source->playOneShot(clipOf(1.f));
    c.act(t);
    t.engine.stepFrames(1);
    EXPECT_EQ(t.mixer().playingCount(), 0u) << c.what;
  }
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndPlayOnEnableStartsIt) {
  source->setEnabled(false);
  source->play();
  source->playOneShot(clipOf(1.f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 0u);

  source->playOnEnable = true;
  source->setLoop(true);
  source->setEnabled(true);
  EXPECT_TRUE(source->isPlaying()) << "an engine hum starts when its source is enabled";
  engine.stepSeconds(2.f);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainClipOnly) {
  source->play();
  source->playOneShot(clipOf(1.f));
  source->setClip(clipOf(2.f));
  // The voice left is the one-shot, which is also why the source still counts as playing. The new
  // clip waits for its own play.
  EXPECT_EQ(mixer().playingCount(), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewMixerStartsQuiet) {
  source->setLoop(true);
  source->play();
  // A new mixer numbers its voices from 1 again, so a number kept from the old one could match a
  // voice that is not the source's.
  engine.service<eng::AudioSystem>().setMixer(std::make_unique<eng::NullMixer>());
  EXPECT_FALSE(source->isPlaying()) << "the old mixer's voices are gone, and not mistaken for new ones";
  source->play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer().playingCount(), 1u);
}

TEST(NullMixerTest, LoopsWrapTheirPositionAndStaleVoicesAreNotPlaying) {
  eng::NullMixer m;
  const eng::VoiceId loop = m.start(eng::AudioClip::silence("l", 0.5f), 1.f, true);
  const eng::VoiceId once = m.start(eng::AudioClip::silence("o", 0.5f), 1.f, false);
  m.advance(1.2f);
  // 1.2 s into a loop of 0.5 s is two full rounds and 0.2 s.
  EXPECT_NEAR(m.position(loop), 0.2, 1e-4);
  EXPECT_FALSE(m.isPlaying(once));
  EXPECT_EQ(m.start(nullptr, 1.f, false), eng::kNoVoice);
  const eng::VoiceId next = m.start(eng::AudioClip::silence("n", 0.5f), 1.f, false);
  EXPECT_NE(next, once) << "numbers are never reused";
  m.setLoop(loop, false);
  // From 0.2 s this reaches 0.51 s, just past the end of the clip.
  m.advance(0.31f);
  EXPECT_FALSE(m.isPlaying(loop)) << "a loop let go plays to the end of its clip";
}

} // namespace
