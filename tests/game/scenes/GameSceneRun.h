#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/TempDir.h"
#include "game/scenes/Scenes.h"
#include "game/services/SoundManager.h"

namespace game::scenes_test {

// What a scenario cannot go on without: a failure, and the test program stops.
template <class T> T& must(T* p, std::string_view what = "an object of the scene") {
  if (p == nullptr) {
    ADD_FAILURE() << "missing: " << what;
    std::abort();
  }
  return *p;
}

// Whether child `index` of `parent` is there and shown.
inline bool childShown(const eng::GameObject* parent, std::size_t index) {
  const eng::GameObject* c = parent != nullptr ? parent->child(index) : nullptr;
  return c != nullptr && c->activeSelf();
}

// What the player sees of an object of the interface: shown, and its widget not put out of
// sight under a panel.
inline bool seen(const eng::GameObject* o) {
  if (o == nullptr || !o->activeInHierarchy()) {
    return false;
  }
  const auto* w = o->getComponent<eng::Widget>();
  return w == nullptr || (!w->hidden && (w->enabled() || w->drawnWhenDisabled()));
}

// A mixer that remembers which clips were started, by name: whether a song went on across a
// scene load or was started again.
class RecordingMixer : public eng::NullMixer {
public:
  explicit RecordingMixer(std::map<std::string, int>& starts) : starts_(starts) {}
  eng::VoiceId start(eng::ClipRef clip, float volume, bool loop) override {
    if (clip) {
      ++starts_[clip->name()];
    }
    return NullMixer::start(std::move(clip), volume, loop);
  }

private:
  std::map<std::string, int>& starts_;
};

// The real game, as `vortelan --headless` runs it, on a fresh data folder: the first scene,
// then "GameScene", driven by taps at the places of its buttons and by keys.
class GameSceneRun : public ::testing::Test {
protected:
  static constexpr eng::Vec2 kOpenSky{640.f, 300.f}; // no control there: a tap on the world

  GameSceneRun() {
    eng::log::setQuiet(true);
    eng::log::clear();
  }

  // Starts the application as the player does and waits for "GameScene" to be running.
  void start(const std::string& language = "en") { startScene({}, language); }

  // Starts in another scene, as `--scene NAME` does.
  void startScene(const std::string& scene, const std::string& language = "en") {
    engine_ = std::make_unique<eng::Engine>(7);
    engine_->platform().setSystemLanguage(language);
    engine_->service<eng::AudioSystem>().setMixer(std::make_unique<RecordingMixer>(starts));
    app::Options options;
    options.mode = app::Options::Mode::Headless;
    options.dataDir = dir.path();
    options.seed = 7;
    options.scene = scene;
    ASSERT_TRUE(app::prepareEngine(*engine_, options));
    if (scene.empty()) {
      ASSERT_EQ(engine_->scenes().activeScene(), kFirstScene);
      waitForGameScene();
    }
  }

  // Ends the run, as closing the window does; the saves stay in the data folder.
  void stop() {
    engine_->quit();
    engine_.reset();
  }

  void waitForGameScene() {
    const int loads = engine().scenes().loadCount();
    for (int i = 0; i < 10 && (engine().scenes().loadCount() == loads || !loaded()); ++i) {
      engine().stepFrames(1);
    }
    // One more frame: the controllers have started.
    engine().stepFrames(1);
    ASSERT_EQ(engine().scenes().activeScene(), kGameScene);
  }

  [[nodiscard]] bool loaded() const { return engine_->scenes().activeScene() == kGameScene; }

  eng::Engine& engine() { return *engine_; }
  GameCtrl& ctrl() { return must(must(engine().find("GameCtrl"), "GameCtrl").getComponent<GameCtrl>(), "GameCtrl"); }
  CtrlChicken& chicken() { return must(ctrl().myChickenController, "the chicken"); }
  SoundManager& sound() { return must(SoundManager::soundManager, "SoundManager"); }
  EstadoJuego& estado() { return must(EstadoJuego::estadoJuego, "EstadoJuego"); }
  eng::GameObject& object(std::string_view name) { return must(engine().find(name), name); }
  // Every hidden block's objects made now, as a flight through the whole world makes them.
  void makeEveryBlock() {
    for (eng::GameObject* block : object("Bloques").children()) {
      block->makeContents();
      for (eng::GameObject* variant : block->children()) {
        variant->makeContents();
      }
    }
  }
  std::string textOf(std::string_view name) { return must(object(name).getComponent<eng::Text>(), name).text; }
  [[nodiscard]] bool gameMusicPlaying() { return sound().sourceMusic->isPlaying(); }
  [[nodiscard]] bool menuMusicPlaying() { return sound().sourceMusic2->isPlaying(); }

  static bool shown(const eng::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }

  // A tap where a player sees the object (it must be shown), then one frame with the finger up.
  void tap(std::string_view name) {
    eng::GameObject* o = engine().find(name);
    ASSERT_NE(o, nullptr) << name << " is not shown";
    tapAt(eng::Widget::referenceRectOf(*o).center());
  }
  void tapAt(eng::Vec2 where) {
    engine().input().pointerDown(where);
    engine().stepFrames(1);
    engine().input().pointerUp(where);
    engine().stepFrames(1);
  }
  // Space as the window hands it over: a tap where the mouse is, and the key itself.
  void pressSpace(eng::Vec2 mouse = kOpenSky) {
    engine().input().pointerDown(mouse);
    engine().input().pointerUp(mouse);
    press(eng::Key::Space);
  }
  void press(eng::Key key) {
    engine().input().keyDown(key);
    engine().stepFrames(1);
    engine().input().keyUp(key);
    engine().stepFrames(1);
  }

  // From a fresh save to the aim: the introduction closed, the play button pressed and the
  // missions it shows read and left.
  void toTheCannon() {
    if (shown(ctrl().panelFirstShow)) {
      tap("BotonFin");
    }
    tap("BotonJugar");
    if (shown(ctrl().panelQuestFirst)) {
      tap("BotonJugarMisiones");
    }
  }

  // From the aim to the air: two taps, and the flight's controls are up.
  void toTheAir() {
    toTheCannon();
    engine().stepSeconds(0.5f);
    tapAt(kOpenSky);
    engine().stepSeconds(0.2f);
    tapAt(kOpenSky);
    ASSERT_TRUE(stepUntil([&] { return ctrl().jugando; }, 60));
    engine().stepSeconds(0.2f);
  }

  // Two taps on a fresh save, and the chicken is in the air with its controls.
  void fly() {
    start();
    toTheAir();
  }

  // Steps until `done`, at most `frames` frames; false if it never happened.
  template <class F> bool stepUntil(F done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) {
        return true;
      }
      engine().stepFrames(1);
    }
    return done();
  }

  // The power tap made on the frame the bar reaches its maximum: pressed before the frame in
  // which the bar takes its last step up, it is read just after.
  void firePerfectShot() {
    eng::Slider& bar = *ctrl().powerBar;
    const float step = bar.maxValue() / 20.f;
    float last = bar.value();
    ASSERT_TRUE(stepUntil(
        [&] {
          const float v = bar.value();
          const bool due = v > last && v == bar.maxValue() - step;
          last = v;
          return due;
        },
        120));
    tapAt(kOpenSky);
  }

  // Aims, fires at full power and waits for the chicken to come to rest and the results to
  // reveal their last button, as a player watching the screen would.
  void playOneGame() {
    if (shown(ctrl().panelMain)) {
      toTheCannon(); // playing again goes straight to the cannon
    }
    engine().stepSeconds(0.6f);
    tapAt(kOpenSky);
    firePerfectShot();
    GameCtrl& c = ctrl();
    ASSERT_TRUE(stepUntil([&] { return c.jugando; }, 60));
    ASSERT_TRUE(stepUntil([&] { return c.gameEnded; }, 60 * 60)) << "the chicken never came to rest";
    ASSERT_TRUE(stepUntil([&] { return shown(c.buttonMain); }, 60 * 60));
  }

  // The screen as the window would show it, drawn offscreen into a PNG of the test's own folder
  // (or of VORTELAN_SCREENSHOT_DIR, to look at).
  void screenshot(const std::string& name) {
    const char* shots = std::getenv("VORTELAN_SCREENSHOT_DIR");
    const std::string file = shots != nullptr ? std::string(shots) + "/" + name : dir.file(name);
    auto target = eng::sdl::Offscreen::open(1280, 720);
    ASSERT_NE(target, nullptr);
    eng::sdl::SdlDraw draw(target->renderer(), engine().platform().assetsDir());
    auto& render = engine().service<eng::RenderSystem>();
    render.setBackend(&draw);
    render.render();
    render.setBackend(nullptr);
    ASSERT_TRUE(target->savePng(file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
    std::printf("[ picture  ] %s\n", file.c_str());
  }

  TempDir dir;
  std::map<std::string, int> starts; // clips started on the mixer, by name

private:
  std::unique_ptr<eng::Engine> engine_;
};

} // namespace game::scenes_test
