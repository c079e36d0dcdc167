/*
 * Drives the widgets scene with pointer taps, as a player would, and reads the results off its
 * objects: the counter's text, the icons shown, the two audio sources and the live particle
 * bursts. The fixture prepares a fresh engine for each test and steps it a frame at a time, so
 * nothing here waits on real time. Taps go in through the engine's input, so they also show which
 * widget catches them.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "app/WidgetsScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/persistence/TempDir.h"

namespace {

// The widgets scene, headless, driven by taps as a player would.
class WidgetsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    app::Options o;
    o.scene = app::kWidgetsScene;
    o.dataDir = folder.file("data");
    eng::log::setQuiet(true);
    ASSERT_TRUE(app::prepareEngine(engine, o));
    engine.stepFrames(2);
    // The sources are told apart by order alone, the tune first and the effects second. The count
    // is asserted first, so that an added source fails here instead of shifting the indexes.
    auto sources = object("Canvas").getComponentsInChildren<eng::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    music = sources[0];
    sfx = sources[1];
  }
  void TearDown() override { eng::log::setQuiet(false); }

  // A name that is not found ends only this helper, not the test that called it: the failure is
  // recorded and the test goes on without the tap.
  void tapOn(const char* name) {
    const eng::GameObject* o = engine.find(name);
    ASSERT_NE(o, nullptr) << name;
    tapAt(eng::Widget::referenceRectOf(*o).center());
  }
  // Press and release each get a frame of their own, so the UI sees the pointer down before it
  // sees it up.
  void tapAt(eng::Vec2 p) {
    engine.input().pointerDown(p);
    engine.stepFrames(1);
    engine.input().pointerUp(p);
    engine.stepFrames(1);
  }
  // An object of the scene by name (every one asked for exists; the check keeps the
  // compiler's null analysis quiet).
  eng::GameObject& object(const char* name) const {
    eng::GameObject* o = engine.find(name);
    if (o == nullptr) {
      std::abort();
    }
    return *o;
  }
  // Live bursts of one colour (each tap target bursts in its own).
  std::size_t bursts(eng::Color c) const {
    // An object marked destroyed can still be in the engine's list, so it is left out of the
    // count.
    std::size_t n = 0;
    for (const auto& o : engine.objects()) {
      const auto* fx = o->destroyed() ? nullptr : o->getComponent<eng::ParticleEffect>();
      n += fx != nullptr && fx->settings.look == eng::ParticleLook::Burst && fx->settings.color == c ? 1 : 0;
    }
    return n;
  }
  static constexpr eng::Color kPlayBurst{238, 99, 82, 255};
  static constexpr eng::Color kSkyBurst{33, 158, 188, 255};

  TempDir folder; // the scene's saves, this test's own
  eng::Engine engine;
  eng::AudioSource* music = nullptr;
  eng::AudioSource* sfx = nullptr;
};

TEST_F(WidgetsSceneTest, TheTuneIsPlayingFromTheStart) {
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  engine.stepSeconds(2.f);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(WidgetsSceneTest, PlayButtonCountsItsClicksWithASoundAndABurst) {
  tapOn("BotonJugar");
  tapOn("BotonJugar");
  const auto* counter = object("Contador").getComponent<eng::Text>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->text, "Pulsaciones: <b>2</b>");
  EXPECT_TRUE(sfx->isPlaying());
  // Each tap lasts two frames, so the first burst is still alive when both are counted.
  EXPECT_EQ(bursts(kPlayBurst), 2u);
  EXPECT_EQ(bursts(kSkyBurst), 0u);
}

TEST_F(WidgetsSceneTest, ShopButtonIsDimmedAndTakesNoTap) {
  const auto* shop = object("BotonTienda").getComponent<eng::Button>();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->interactable);
  tapOn("BotonTienda");
  // The panel under it catches the tap: nothing is counted, no sound starts.
  EXPECT_FALSE(sfx->isPlaying());
}

TEST_F(WidgetsSceneTest, MuteButtonSwapsItsIconsAndMutesTheTuneWhichPlaysOn) {
  tapOn("BotonMusica");
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(music->isPlaying());
  const eng::GameObject& button = object("BotonMusica");
  ASSERT_EQ(button.childCount(), 2u);
  // The first child is the icon for the muted state and the second the one for sound on.
  EXPECT_TRUE(button.children()[0]->activeSelf());
  EXPECT_FALSE(button.children()[1]->activeSelf());
  tapOn("BotonMusica");
  EXPECT_FALSE(music->mute());
}

TEST_F(WidgetsSceneTest, TapOnTheSkyBurstsThere) {
  // A bare point in the same coordinates as the centres tapOn uses, clear of the buttons; the
  // burst's colour proves that the sky caught it.
  tapAt({700, 150});
  EXPECT_EQ(bursts(kSkyBurst), 1u);
  EXPECT_EQ(bursts(kPlayBurst), 0u);
  EXPECT_TRUE(sfx->isPlaying());
}

} // namespace
