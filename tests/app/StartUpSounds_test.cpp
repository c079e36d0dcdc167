// Sounds as the game starts. A run that will never play a sound makes none: the headless
// runner, a picture, and a window on a machine with no sound device start the game (its first
// scene, then "GameScene") and give the sound workers nothing to synthesize. With a sound card,
// the menu's tune, asked for while it is still being made, is on the card once it is made.
#include <cstdlib>
#include <optional>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/sdl/SdlMixer.h"
#include "game/persistence/TempDir.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundManager.h"

namespace {

// Sets an environment variable for a case and puts the old value back after.
class EnvValue {
public:
  EnvValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    setenv(name, value, 1);
  }
  EnvValue(const EnvValue&) = delete;
  EnvValue& operator=(const EnvValue&) = delete;
  ~EnvValue() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(StartUpSounds, ARunThatPlaysNoSoundSynthesizesNone) {
  const TempDir folder;
  const EnvValue video("SDL_VIDEODRIVER", "dummy"); // a window that is never shown
  const EnvValue audio("SDL_AUDIODRIVER", "no_such_driver");
  struct Case {
    const char* what;
    app::Options::Mode mode;
  };
  for (const Case c : {Case{"headless", app::Options::Mode::Headless}, Case{"picture", app::Options::Mode::Screenshot},
                       Case{"window without a sound device", app::Options::Mode::Window}}) {
    SCOPED_TRACE(c.what);
    app::Options o;
    o.mode = c.mode;
    o.frames = 4;
    o.dataDir = folder.file(c.what);
    o.screenshotFile = folder.file("picture.png");
    o.width = 320;
    o.height = 180;
    const std::size_t given = eng::SynthWorkers::shared().given();
    eng::log::setQuiet(true);
    eng::log::clear();
    ::testing::internal::CaptureStdout();
    const int code = c.mode == app::Options::Mode::Headless     ? app::runHeadless(o)
                     : c.mode == app::Options::Mode::Screenshot ? app::runScreenshot(o)
                                                                : app::runWindow(o);
    (void)::testing::internal::GetCapturedStdout();
    eng::log::setQuiet(false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(eng::SynthWorkers::shared().given(), given);
  }
}

TEST(StartUpSounds, TheMenusTuneAskedForBeforeItIsMadeIsOnTheSoundCardOnceMade) {
  const TempDir folder;
  const EnvValue audio("SDL_AUDIODRIVER", "dummy");
  eng::log::setQuiet(true);
  {
    eng::Engine engine;
    engine.service<eng::AudioSystem>().setMixer(eng::sdl::openMixer());
    ASSERT_EQ(engine.service<eng::AudioSystem>().mixer().name(), "sdl");
    app::Options o;
    o.dataDir = folder.path();
    ASSERT_TRUE(app::prepareEngine(engine, o));
    engine.stepFrames(10); // the title, then the menu over "GameScene"
    ASSERT_NE(game::SoundManager::soundManager, nullptr);
    const eng::AudioSource* menuMusic = game::SoundManager::soundManager->sourceMusic2;
    ASSERT_NE(menuMusic, nullptr);
    const eng::ClipRef tune = game::GameSounds::of(engine).bgmInMain;
    EXPECT_EQ(menuMusic->clip(), tune);
    EXPECT_TRUE(menuMusic->isPlaying()) << "made or not, the menu's music plays";
    (void)tune->sample(0); // made by now, here or on a worker
    engine.step(1.f / 60.f);
    EXPECT_TRUE(menuMusic->isPlaying());
    EXPECT_GE(Mix_Playing(-1), 1) << "the tune never reached the sound card";
  }
  eng::log::setQuiet(false);
}

} // namespace
