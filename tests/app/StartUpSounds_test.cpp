// A run that will never play a sound makes none: the headless runner, a picture, and a window
// on a machine with no sound device start the game (its first scene, then "GameScene") and
// give the sound workers nothing to synthesize.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/platform/Log.h"
#include "game/persistence/TempDir.h"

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

} // namespace
