/*
 * Renders small scenes into a backend that records its calls, then checks which sprites were
 * drawn, in what order and where. The fixture gives the engine's render service this backend and
 * creates a camera. Tests add objects, change or step them, render, and read the recorded calls.
 * World sprites, particles, interface images and the frame time text all go through the same
 * render call, so their order can be compared in one list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullDraw.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using Kind = eng::NullDraw::Call::Kind;

class RenderSystemTest : public ::testing::Test {
protected:
  RenderSystemTest() {
    render().setBackend(&draw);
    engine.build([&] { cam = &engine.createObject("Main Camera").addComponent<eng::Camera>(); });
  }
  eng::RenderSystem& render() { return engine.service<eng::RenderSystem>(); }
  // The name serves both the object and its sprite, so a recorded call can be matched to the
  // object that caused it.
  eng::SpriteRenderer& sprite(const std::string& name, int layer, int order, eng::Vec2 at = {}) {
    eng::SpriteRenderer* s = nullptr;
    engine.build([&] {
      auto& o = engine.createObject(name);
      o.transform().setPosition(at);
      s = &o.addComponent<eng::SpriteRenderer>(name, eng::Vec2{1, 1});
      s->sortingLayer = layer;
      s->sortingOrder = order;
    });
    return *s;
  }
  // Renders one frame and returns the sprite names in drawing order. Tests call this several times
  // and expect the latest frame alone, so the backend must not carry calls over from one frame to
  // the next.
  std::vector<std::string> drawnSprites() {
    render().render();
    std::vector<std::string> out;
    for (const auto& c : draw.callsOf(Kind::Sprite)) {
      out.push_back(c.name);
    }
    return out;
  }

  // Declared before the engine and so destroyed after it, because the engine's render service is
  // given a pointer to it.
  eng::NullDraw draw{{1280.f, 720.f}};
  eng::Engine engine;
  eng::Camera* cam = nullptr;
};

// The sprites are created out of order on purpose. Layer -1 comes first in spite of its order of
// 5; within layer 0, order 0 precedes order 1; and the two sprites equal in both keep the order
// they were created in.
TEST_F(RenderSystemTest, SpritesAreDrawnByLayerThenOrderThenAge) {
  sprite("front", 2, 0);
  sprite("back", -1, 5);
  sprite("mid-late", 0, 1);
  sprite("mid-early", 0, 0);
  sprite("mid-late-too", 0, 1);
  EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"back", "mid-early", "mid-late", "mid-late-too", "front"}));
}

// Equals are drawn in the order they were shown: one hidden and shown again comes last, however
// many came and went in between (coins of a long world taken and put back).
TEST_F(RenderSystemTest, SpritesShownAgainAreDrawnAfterThoseThatStayed) {
  std::vector<eng::SpriteRenderer*> coins;
  coins.reserve(6);
  for (int i = 0; i < 6; ++i) {
    // Spaced 0.1 apart, the last coin is at x = 0.5, so all six stay in view and only hiding can
    // remove one.
    coins.push_back(&sprite("coin" + std::to_string(i), 0, 0, {0.1f * static_cast<float>(i), 0.f}));
  }
  coins[1]->setEnabled(false);
  coins[4]->setEnabled(false);
  EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"coin0", "coin2", "coin3", "coin5"}));
  coins[1]->setEnabled(true);
  coins[1]->setEnabled(true); // once is enough
  EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"coin0", "coin2", "coin3", "coin5", "coin1"}));
  // This leaves coin5 and coin1 in that order. Coins 0 and 4 then join at the end in the order
  // they are enabled, although coin4 was hidden long before coin0.
  for (int i : {0, 2, 3}) {
    coins[static_cast<std::size_t>(i)]->setEnabled(false);
  }
  coins[0]->setEnabled(true);
  coins[4]->setEnabled(true);
  EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"coin5", "coin1", "coin0", "coin4"}));
  coins[5]->gameObject().destroy();
  engine.stepFrames(1);
  EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"coin1", "coin0", "coin4"}));
}

TEST_F(RenderSystemTest, HiddenInvisibleAndOffscreenSpritesAreNotDrawn) {
  sprite("shown", 0, 0);
  sprite("inactive", 0, 0).gameObject().setActive(false);
  sprite("invisible", 0, 0).visible = false;
  sprite("disabled", 0, 0).setEnabled(false);
  // A camera of size 5 sees about 8.9 units to each side at 16:9, so x = 100 is well outside.
  sprite("far away", 0, 0, {100, 0});
  sprite("destroyed", 0, 0).gameObject().destroy();
  // Lets the engine carry out the destruction before the frame is drawn.
  engine.stepFrames(1);
  EXPECT_EQ(drawnSprites(), std::vector<std::string>{"shown"});
}

TEST_F(RenderSystemTest, SpritesGoThroughTheCameraAndTheLetterbox) {
  // Camera of size 5: 72 reference pixels per unit; a 1600 x 1200 output scales by 1.25 with
  // bars of 150 pixels above and below.
  draw.setOutputSize({1600, 1200});
  cam->transform().setPosition({10, 0});
  auto& s = sprite("box", 0, 0, {11, 1});
  s.size = {2, 1};
  s.gameObject().transform().setLocalScale({1, -1}); // a negative scale flips
  s.gameObject().transform().setRotation(30);
  render().render();
  const auto* c = draw.findSprite("box");
  ASSERT_NE(c, nullptr);
  // 90 output pixels per unit. The box is one unit right of and above the camera, so its centre is
  // at x = 800 + 90 = 890 and, with y growing downwards, at y = 150 + 450 - 90 = 510.
  const float ppu = 72.f * 1.25f;
  EXPECT_NEAR(c->dest.center().x, 800 + ppu, 1e-3f);
  EXPECT_NEAR(c->dest.center().y, 150 + 450 - ppu, 1e-3f);
  EXPECT_NEAR(c->dest.w, 2 * ppu, 1e-3f);
  // The height stays positive although the vertical scale is -1, so the flip does not turn the
  // rectangle inside out.
  EXPECT_NEAR(c->dest.h, ppu, 1e-3f);
  // The viewport is filled with the camera's background, the rest with the bars' colour.
  EXPECT_EQ(draw.clearColor(), render().barColor);
  const auto rects = draw.callsOf(Kind::Rect);
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0].dest, (eng::Rect{0, 150, 1600, 900}));
  EXPECT_EQ(rects[0].color, cam->background);
}

TEST_F(RenderSystemTest, InterfaceIsDrawnOverTheWorld) {
  engine.build([&] {
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    engine.createObject("Panel", &canvas).addComponent<eng::Image>("ui/panel", eng::UiRect::fill());
  });
  // Even a high layer and order keep a world sprite below the interface: sorting applies within
  // the world, and canvases come after it.
  sprite("world", 100, 100);
  EXPECT_EQ(drawnSprites(), (std::vector<std::string>{"world", "ui/panel"}));
}

TEST_F(RenderSystemTest, ParticlesAreDrawnWithTheirEffectsLayer) {
  sprite("ground", 0, 0);
  auto t = eng::ParticleTemplate::burst();
  t.count = 3;
  t.sortingLayer = -1;
  eng::ParticleEffect::spawn(engine, t, {0, 0});
  engine.stepFrames(1);
  // The three particles fill places 0 to 2 although they were spawned after the ground, because
  // layer -1 sorts before layer 0.
  const auto names = drawnSprites();
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], t.sprite);
  EXPECT_EQ(names[3], "ground");
}

TEST_F(RenderSystemTest, NoCameraDrawsOnlyTheInterface) {
  // Switching off the camera's object is enough, with no need to remove the component. The scene
  // has no canvas, so the list must be empty.
  cam->gameObject().setActive(false);
  sprite("world", 0, 0);
  EXPECT_TRUE(drawnSprites().empty());
}

TEST_F(RenderSystemTest, FrameTimeOverlayIsDrawnOnlyWhenShown) {
  // A single sample, so the shown figures are its own: 0.004 s reads as 4.00 ms, and 1 / 60 s
  // between frames as 60 fps.
  render().frameTimes().add(0.004, 1.0 / 60.0);
  render().render();
  EXPECT_TRUE(draw.callsOf(Kind::Text).empty());
  render().showFrameTime = true;
  render().render();
  const auto texts = draw.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].name.find("4.00 ms"), std::string::npos) << texts[0].name;
  EXPECT_NE(texts[0].name.find("60 fps"), std::string::npos) << texts[0].name;
}

} // namespace
