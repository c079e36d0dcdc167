/*
 * Sends presses to a small interface and checks whether a button, a panel or the scene's own
 * handler receives them. The fixture loads a scene with one canvas, and its helpers add widgets
 * there; a press is queued on the input and takes effect when a frame is stepped. Clicks and taps
 * that reach the scene go to separate lists, so a press that a widget swallows appears in neither.
 * Other tests cover canvas order, tints, and handlers that destroy or rebind their own button.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/NullDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using eng::Button;
using eng::GameObject;
using eng::UiRect;
using eng::Vec2;

// A canvas with buttons that record their clicks, and a tap handler that records the rest.
class UiSystemTest : public ::testing::Test {
protected:
  // The tap handler is set inside the scene's build function because loading a scene drops the
  // handler set before it. The load runs here, so canvas is ready before a test body starts.
  UiSystemTest() {
    engine.scenes().registerScene("Menu", [this](eng::Engine& e) {
      canvas = &e.createObject("Canvas");
      canvas->addComponent<eng::Canvas>();
      e.service<eng::UiSystem>().setTapHandler([this](Vec2 p) { taps.push_back(p); });
    });
    engine.scenes().loadScene("Menu");
  }

  // The rectangle is measured from the parent's top left corner. Buttons made later lie over
  // earlier ones, so the order of calls matters where they overlap. The click handler keeps its
  // own copy of the name, as it runs after this call has returned.
  Button& button(const std::string& name, eng::Rect r, GameObject* parent = nullptr) {
    Button* b = nullptr;
    engine.build([&] {
      b = &engine.createObject(name, parent != nullptr ? parent : canvas)
               .addComponent<Button>("ui/button", UiRect::at({0, 0}, {r.x, r.y}, {r.w, r.h}));
      b->onClick = [this, name] { clicks.push_back(name); };
    });
    return *b;
  }
  eng::Image& panel(eng::Rect r) {
    eng::Image* img = nullptr;
    engine.build([&] {
      img = &engine.createObject("Panel", canvas)
                 .addComponent<eng::Image>("ui/panel", UiRect::at({0, 0}, {r.x, r.y}, {r.w, r.h}));
    });
    return *img;
  }
  // Presses without releasing, so the pointer stays held until a test calls pointerUp. A second
  // tap() still counts as a new press.
  void tap(Vec2 p) {
    engine.input().pointerDown(p);
    engine.stepFrames(1);
  }
  eng::UiSystem& ui() { return engine.service<eng::UiSystem>(); }

  eng::Engine engine;
  GameObject* canvas = nullptr;
  std::vector<std::string> clicks;
  std::vector<Vec2> taps;
};

TEST_F(UiSystemTest, TapOnAButtonClicksItInThatFrameAndOnlyThen) {
  button("play", {100, 100, 200, 80});
  tap({150, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});
  // The pointer is still down during these frames; holding it must not click again.
  engine.stepFrames(3);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(taps.empty());
}

TEST_F(UiSystemTest, TopmostOfOverlappingButtonsTakesTheTap) {
  button("under", {100, 100, 200, 80});
  button("over", {150, 100, 200, 80});
  // The buttons share x from 150 to 300, and the one made last wins there.
  tap({200, 120}); // both
  tap({120, 120}); // only the first
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));
}

TEST_F(UiSystemTest, ButtonThatIsNotInteractableLetsTheTapThrough) {
  button("under", {100, 100, 200, 80});
  Button& over = button("over", {100, 100, 200, 80});
  over.interactable = false;
  tap({150, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"under"});
  // A direct call is refused as well, and the return value says so.
  EXPECT_EQ(over.click(), false);
  // Alone, it lets the tap through to the scene's handler.
  clicks.clear();
  Button& lone = button("lone", {600, 100, 100, 100});
  lone.interactable = false;
  tap({650, 150});
  EXPECT_TRUE(clicks.empty());
  ASSERT_EQ(taps.size(), 1u);
}

TEST_F(UiSystemTest, PanelOverAButtonSwallowsTheTap) {
  button("play", {100, 100, 200, 80});
  // Made after the button and covering it, so the press meets the panel first. It must then stop
  // there and not fall through to the scene's handler.
  panel({0, 0, 400, 400});
  tap({150, 120});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(taps.empty());
  // A panel that does not catch taps is only a picture.
  engine.find("Panel")->getComponent<eng::Image>()->raycastTarget = false;
  tap({150, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(UiSystemTest, IconAndLabelInsideAButtonTapTheButton) {
  // The icon and the label both cover the tapped point, so the press must end at the button that
  // holds them.
  Button& b = button("mute", {100, 100, 100, 100});
  engine.build([&] {
    engine.createObject("Icon", &b.gameObject()).addComponent<eng::Image>("ui/icon", UiRect::fill(10));
    engine.createObject("Label", &b.gameObject()).addComponent<eng::Text>("Mute", UiRect::fill());
  });
  tap({150, 150});
  EXPECT_EQ(clicks, std::vector<std::string>{"mute"});
}

TEST_F(UiSystemTest, HiddenOrDisabledButtonsTakeNoTaps) {
  Button& hidden = button("hidden", {100, 100, 100, 100});
  hidden.gameObject().setActive(false);
  Button& off = button("off", {300, 100, 100, 100});
  off.setEnabled(false);
  // Neither button may catch its press, so both go on to the scene's handler and are counted
  // below.
  tap({150, 150});
  tap({350, 150});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(taps.size(), 2u);
  // Hiding the parent hides the child buttons too.
  GameObject* group = nullptr;
  // The group has no widget, so its child is placed as if directly on the canvas, at x from 500 to
  // 600.
  engine.build([&] { group = &engine.createObject("Group", canvas); });
  button("child", {500, 100, 100, 100}, group);
  group->setActive(false);
  tap({550, 150});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, TapOutsideEveryWidgetGoesToTheHandlerWithItsPosition) {
  button("play", {100, 100, 200, 80});
  tap({640, 500});
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], (Vec2{640, 500}));
  // The right and bottom edges are outside the button.
  tap({300, 120});
  // x = 300 is exactly 100 + 200, the right edge, and it already belongs to the outside.
  EXPECT_EQ(taps.size(), 2u);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, FirstTouchThatBeganThisFrameIsATapToo) {
  button("play", {100, 100, 200, 80});
  engine.input().touchBegan(0, {150, 120});
  engine.stepFrames(1);
  engine.input().touchBegan(1, {160, 120}); // a second finger is not a tap
  engine.stepFrames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

TEST_F(UiSystemTest, LaterCanvasIsOnTop) {
  button("back", {100, 100, 200, 80});
  engine.build([&] {
    GameObject& top = engine.createObject("Popup");
    // Both canvases have a button at the same place, so the sorting order alone decides. The
    // fixture's canvas keeps its default order, which lies between the 1 used here and the -1 set
    // later.
    top.addComponent<eng::Canvas>().sortingOrder = 1;
    auto& b =
        engine.createObject("front", &top).addComponent<Button>("ui/button", UiRect::at({0, 0}, {100, 100}, {200, 80}));
    b.onClick = [this] { clicks.emplace_back("front"); };
  });
  tap({150, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});
  // Lowering its sorting order puts the first canvas on top again.
  engine.find("Popup")->getComponent<eng::Canvas>()->sortingOrder = -1;
  tap({150, 120});
  EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

TEST_F(UiSystemTest, PressedLookLastsWhileThePointerIsHeld) {
  Button& b = button("play", {100, 100, 200, 80});
  tap({150, 120});
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(b.stateTint(), b.pressedTint);
  // No pointerUp has come yet, so the pressed look must outlast the frame of the click.
  engine.stepFrames(2);
  EXPECT_TRUE(b.pressed());
  engine.input().pointerUp({150, 120});
  engine.stepFrames(1);
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(b.stateTint(), eng::Color::white());
  b.interactable = false;
  // The tint follows the flag at once; no frame has to pass.
  EXPECT_EQ(b.stateTint(), b.disabledTint);
}

TEST_F(UiSystemTest, ButtonDestroyedByItsOwnClickIsSafe) {
  Button& b = button("once", {100, 100, 200, 80});
  // The handler destroys the object that owns it while it is still running. The reference b must
  // not be used after the frames below.
  b.onClick = [this, &b] {
    clicks.emplace_back("once");
    b.gameObject().destroy();
  };
  tap({150, 120});
  // The button was held when it was destroyed, so the release comes for a button that is gone.
  engine.input().pointerUp({150, 120});
  engine.stepFrames(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"once"});
  EXPECT_EQ(engine.find("once"), nullptr);
}

TEST_F(UiSystemTest, LoadingASceneDropsItsTapHandler) {
  engine.scenes().registerScene("Empty", [](eng::Engine&) {});
  engine.scenes().loadScene("Empty");
  // The handler belonged to the "Menu" scene, so a tap after the change must not be recorded.
  tap({10, 10});
  EXPECT_TRUE(taps.empty());
}

TEST_F(UiSystemTest, DimmedButtonIsDrawnDimmedWithItsLabel) {
  eng::NullDraw draw;
  engine.service<eng::RenderSystem>().setBackend(&draw);
  Button& b = button("shop", {100, 100, 200, 80});
  engine.build(
      [&] { engine.createObject("Label", &b.gameObject()).addComponent<eng::Text>("Tienda", UiRect::fill()); });
  b.interactable = false;
  engine.service<eng::RenderSystem>().render();
  // The recorded draws are looked up by sprite name or text. A null result means nothing was
  // drawn, so it is checked before the colour is read.
  const auto* sprite = draw.findSprite("ui/button");
  const auto* label = draw.findText("Tienda");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(sprite->color, b.disabledTint);
  // The label is a separate widget on a child object, yet it must take the tint of the button
  // above it.
  EXPECT_EQ(label->color, b.disabledTint);
  // A disabled Button component keeps its picture, undimmed.
  b.interactable = true;
  // Disabling the component differs from clearing interactable: the disabled tint must not be
  // applied here.
  b.setEnabled(false);
  engine.service<eng::RenderSystem>().render();
  ASSERT_NE(draw.findSprite("ui/button"), nullptr);
  EXPECT_EQ(draw.findSprite("ui/button")->color, eng::Color::white());
}

TEST_F(UiSystemTest, HitTestTellsBehavioursWhetherATapIsOnTheInterface) {
  Button& b = button("play", {100, 100, 200, 80});
  panel({600, 0, 100, 100});
  // These queries press nothing. The panel gives a widget without a button, and an empty spot
  // gives neither.
  EXPECT_EQ(ui().buttonAt({150, 120}), &b);
  EXPECT_NE(ui().hitTest({650, 50}).widget, nullptr);
  EXPECT_EQ(ui().hitTest({650, 50}).button, nullptr);
  EXPECT_EQ(ui().hitTest({900, 500}).widget, nullptr);
}

} // namespace

namespace {

TEST_F(UiSystemTest, HandlersKeepTheirOwnStateAndMayRebindThemselves) {
  Button& b = button("count", {100, 100, 200, 80});
  int seen = 0;
  // The count lives inside the handler itself. It reaches 2 only if the stored handler is called
  // both times; calling a fresh copy for each click would give 1 twice.
  b.onClick = [&seen, n = 0]() mutable { seen = ++n; };
  tap({150, 120});
  tap({150, 120});
  EXPECT_EQ(seen, 2);
  // A handler that binds another: the new one answers the next click.
  b.onClick = [&b, &seen] { b.onClick = [&seen] { seen = 100; }; };
  tap({150, 120});
  tap({150, 120});
  EXPECT_EQ(seen, 100);
  int taps2 = 0;
  // The same rule for the scene's handler; (900, 600) lies outside the button.
  ui().setTapHandler([&taps2, n = 0](Vec2) mutable { taps2 = ++n; });
  tap({900, 600});
  tap({900, 600});
  EXPECT_EQ(taps2, 2);
}

} // namespace

namespace {

// Shows an object from inside a frame, as a timed sequence revealing a button does.
class ShowsInItsFrame : public eng::Behaviour {
public:
  GameObject* object = nullptr;
  void onFrame(float /*dt*/) override {
    if (object != nullptr) {
      object->setActive(true);
      // Cleared after use, so the object is shown once and later frames leave it alone.
      object = nullptr;
    }
  }
};

TEST_F(UiSystemTest, AButtonShownInTheFrameOfATapIsMetButNotClickedUntilTheNextTap) {
  Button& b = button("again", {100, 100, 200, 80});
  b.gameObject().setActive(false);
  // A frame passes with the button hidden, so it cannot have been on screen when the press comes.
  engine.stepFrames(1);
  engine.build([&] { engine.createObject("Reveal").addComponent<ShowsInItsFrame>().object = &b.gameObject(); });
  tap({150, 120}); // pressed before the button was there to be seen
  EXPECT_TRUE(b.gameObject().activeInHierarchy());
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(taps.empty()) << "the tap stops at the button";
  // The release ends the first press; the next tap then finds the button already visible and
  // clicks it.
  engine.input().pointerUp({150, 120});
  engine.stepFrames(1);
  tap({150, 120});
  EXPECT_EQ(clicks, (std::vector<std::string>{"again"}));
}

} // namespace
