// What the game receives from the window's events: SDL's own events pushed through its queue,
// under the dummy video driver the tests run with, and read as the game's input.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/sdl/SdlWindow.h"

namespace {

using eng::Vec2;

// SDL_Event is a union, so the type decides which one member is filled: motion for a move, button
// for a press or release. Positions are window points with the bars counted in, so the picture
// starts at x 160. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Finger positions are fractions of the whole window, not of the picture: x 0.5 is 800 of 1600
// points, and 640 once the left bar of 160 is taken off. The id ties a release to its press, so
// both must carry the same one.
SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1.f;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  // Derived from the key code through the current layout, so both fields name the same key
  // whichever of them the reader uses.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return e;
}

// What the game's frames saw of two batches of events, one batch per frame.
struct Seen {
  // Taps add up over every frame given the same Seen, so a later check expects the running total.
  // The held flags and the touch count are overwritten each frame and show the last one only.
  int taps = 0;
  // Keeps this off-screen value when no tap came, which is what the cases with no taps expect.
  Vec2 lastTap{-1.f, -1.f};
  bool released = false; // the pointer let go in some frame
  bool pointerHeld = false;
  int touches = 0;
  bool spaceHeld = false;
  bool rightHeld = false;
};

struct Case {
  std::string name;
  std::vector<SDL_Event> first;
  std::vector<SDL_Event> second;
  // From here on, what a Seen must hold after both batches, not after each one.
  int taps;
  Vec2 lastTap;
  bool released;
  bool pointerHeld;
  int touches;
};

// A window 1600 x 720: the picture of 1280 x 720 in its middle, bars of 160 on each side.
class SdlWindowTest : public ::testing::Test {
protected:
  // Half of what the picture leaves over: (1600 - 1280) / 2.
  static constexpr float kBar = 160.f;

  void SetUp() override {
    eng::log::setQuiet(true);
    window = eng::sdl::SdlWindow::open("Vortelan test", 1600, 720);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own events
    lb = eng::Letterbox::fit({1600.f, 720.f});
    // The positions in the tests are worked out from this bar, so a different fit stops the test
    // here instead of failing each case.
    ASSERT_FLOAT_EQ(lb.viewport.x, kBar);
  }

  void push(const std::vector<SDL_Event>& events) {
    // Taken by copy because SDL_PushEvent wants a pointer to an event that isn't const. It returns
    // 1 when the event is queued and 0 when a filter drops it. A failed ASSERT leaves only this
    // helper; the calling test runs on.
    for (SDL_Event e : events) {
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
  }

  // One frame: the batch read as the runner reads it, then what the game sees, then the end
  // of the frame.
  void frame(const std::vector<SDL_Event>& events, Seen& seen, bool newScreen = false, std::uint32_t settleMs = 0) {
    // Queued before the window reads, so the whole batch, and whatever an earlier push left in the
    // queue, belongs to this frame.
    push(events);
    if (newScreen) {
      // Takes the place of pumpEvents for the frame in which a new screen appears: presses still
      // waiting in the queue are read here and must not reach the game.
      window->screenShown(input, lb, settleMs);
    } else {
      window->pumpEvents(input, lb);
    }
    Vec2 where;
    // Asked once a frame, so a frame adds one tap at most, even when a touch and a click made from
    // it arrive together.
    if (input.tapped(&where)) {
      ++seen.taps;
      seen.lastTap = where;
    }
    // Kept once set, since a release shows only in its own frame and a later frame would otherwise
    // wipe it out.
    seen.released = seen.released || input.pointerReleasedThisFrame();
    seen.pointerHeld = input.pointerHeld();
    seen.touches = input.touchCount();
    seen.spaceHeld = input.keyHeld(eng::Key::Space);
    seen.rightHeld = input.keyHeld(eng::Key::Right);
    // Comes last, because the taps and releases read above belong to the frame it closes.
    input.endFrame();
  }

  std::unique_ptr<eng::sdl::SdlWindow> window;
  eng::Letterbox lb;
  eng::Input input;
};

TEST_F(SdlWindowTest, MouseAndTouchEventsBecomeTheGamesTapsOnItsScreenOnly) {
  // Expected places are in the picture's own coordinates: window x 200 gives 40, and a finger at
  // (0.5, 0.25) gives 0.5 x 1600 - 160 = 640 and 0.25 x 720 = 180. A finger at x 0.05 is at 80,
  // inside the left bar. A tap is placed where the press began, so later moves leave lastTap
  // alone. Touches leave the pointer's released and held flags false.
  const std::vector<Case> cases = {
      {"a click in the picture",
       {mouse(SDL_MOUSEBUTTONDOWN, 800, 300)},
       {mouse(SDL_MOUSEBUTTONUP, 800, 300)},
       1,
       {640.f, 300.f},
       true,
       false,
       0},
      {"held down",
       {mouse(SDL_MOUSEBUTTONDOWN, 200, 700)},
       {mouse(SDL_MOUSEMOTION, 210, 700)},
       1,
       {40.f, 700.f},
       false,
       true,
       0},
      {"a click in the left bar",
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 300)},
       {mouse(SDL_MOUSEBUTTONUP, 100, 300)},
       0,
       {-1.f, -1.f},
       false,
       false,
       0},
      {"a click in the right bar",
       {mouse(SDL_MOUSEBUTTONDOWN, 1500, 300)},
       {mouse(SDL_MOUSEBUTTONUP, 1500, 300)},
       0,
       {-1.f, -1.f},
       false,
       false,
       0},
      {"pressed in a bar, let go on the picture",
       {mouse(SDL_MOUSEBUTTONDOWN, 100, 300)},
       {mouse(SDL_MOUSEMOTION, 800, 300), mouse(SDL_MOUSEBUTTONUP, 800, 300)},
       0,
       {-1.f, -1.f},
       false,
       false,
       0},
      {"a click SDL made from a touch",
       {mouse(SDL_MOUSEBUTTONDOWN, 800, 300, SDL_TOUCH_MOUSEID)},
       {mouse(SDL_MOUSEBUTTONUP, 800, 300, SDL_TOUCH_MOUSEID)},
       0,
       {-1.f, -1.f},
       false,
       false,
       0},
      // An ended touch is still listed in the frame it ends.
      {"a touch",
       {finger(SDL_FINGERDOWN, 0.5f, 0.25f)},
       {finger(SDL_FINGERUP, 0.5f, 0.25f)},
       1,
       {640.f, 180.f},
       false,
       false,
       1},
      {"a touch held",
       {finger(SDL_FINGERDOWN, 0.5f, 0.25f)},
       {finger(SDL_FINGERMOTION, 0.55f, 0.25f)},
       1,
       {640.f, 180.f},
       false,
       false,
       1},
      {"a touch with an unmarked click made from it in the same batch",
       {finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONDOWN, 800, 360)},
       {finger(SDL_FINGERUP, 0.5f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 800, 360)},
       1,
       {640.f, 360.f},
       false,
       false,
       1},
      {"a touch with its click a frame later",
       {finger(SDL_FINGERDOWN, 0.5f, 0.5f)},
       {mouse(SDL_MOUSEBUTTONDOWN, 800, 360)},
       1,
       {640.f, 360.f},
       false,
       false,
       1},
      {"a touch on a bar",
       {finger(SDL_FINGERDOWN, 0.05f, 0.5f)},
       {finger(SDL_FINGERUP, 0.05f, 0.5f)},
       0,
       {-1.f, -1.f},
       false,
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the input starts afresh for each case; the window, with whatever it remembers of
    // presses, is shared by all of them.
    input = eng::Input{};
    Seen seen;
    frame(c.first, seen);
    frame(c.second, seen);
    EXPECT_EQ(seen.taps, c.taps);
    EXPECT_EQ(seen.lastTap, c.lastTap);
    EXPECT_EQ(seen.released, c.released);
    EXPECT_EQ(seen.pointerHeld, c.pointerHeld);
    EXPECT_EQ(seen.touches, c.touches);
    // Whatever is still down is let go before the next case.
    Seen after;
    // The finger carries the default id 7, the same as in the cases, so it ends the touch they
    // began. The result goes to a separate Seen because the checks are already done.
    frame({mouse(SDL_MOUSEBUTTONUP, 800, 300), finger(SDL_FINGERUP, 0.5f, 0.5f)}, after);
  }
}

TEST_F(SdlWindowTest, SpaceAndEnterAreATapAndTheirKeyTheArrowsOnlyKeys) {
  Seen seen;
  frame({key(SDL_KEYDOWN, SDLK_SPACE)}, seen);
  EXPECT_EQ(seen.taps, 1);
  EXPECT_TRUE(seen.spaceHeld);
  // The total stays at 1: letting go of Space is no second tap, and the Right arrow is a key
  // without being a tap.
  frame({key(SDL_KEYUP, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_RIGHT)}, seen);
  EXPECT_EQ(seen.taps, 1);
  EXPECT_FALSE(seen.spaceHeld);
  EXPECT_TRUE(seen.rightHeld);
  frame({key(SDL_KEYDOWN, SDLK_RETURN)}, seen);
  EXPECT_EQ(seen.taps, 2);
}

TEST_F(SdlWindowTest, WhatWasPressedBeforeANewScreenAppearedNeverCounts) {
  Seen seen;
  // Pressed while a scene was being built: read as its picture comes up.
  push({mouse(SDL_MOUSEBUTTONDOWN, 800, 300), key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_RIGHT),
        finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3)});
  // The batch is empty because the events are already queued. The settle time is 0, so only what
  // was pressed before this moment is dropped.
  frame({}, seen, true);
  EXPECT_EQ(seen.taps, 0);
  EXPECT_FALSE(seen.pointerHeld);
  EXPECT_FALSE(seen.spaceHeld);
  EXPECT_FALSE(seen.rightHeld);
  EXPECT_EQ(seen.touches, 0);
  // Their releases come later and are not the game's either.
  frame({mouse(SDL_MOUSEBUTTONUP, 800, 300), key(SDL_KEYUP, SDLK_SPACE), key(SDL_KEYUP, SDLK_RIGHT),
         finger(SDL_FINGERUP, 0.5f, 0.5f, 3)},
        seen);
  EXPECT_EQ(seen.taps, 0);
  // The press was never passed on, so its release must not look like a pointer let go.
  EXPECT_FALSE(seen.released);
  // A press made on the screen now showing counts.
  frame({mouse(SDL_MOUSEBUTTONDOWN, 800, 300)}, seen);
  EXPECT_EQ(seen.taps, 1);
  frame({key(SDL_KEYDOWN, SDLK_RIGHT)}, seen);
  EXPECT_TRUE(seen.rightHeld);
}

TEST_F(SdlWindowTest, APressSoonerThanAPlayerCanSeeTheNewScreenDoesNotCount) {
  Seen seen;
  // Far longer than this test takes: every press below comes within it.
  frame({}, seen, true, 60'000);
  frame({mouse(SDL_MOUSEBUTTONDOWN, 800, 300), key(SDL_KEYDOWN, SDLK_SPACE)}, seen);
  EXPECT_EQ(seen.taps, 0);
  EXPECT_FALSE(seen.spaceHeld);
  frame({mouse(SDL_MOUSEBUTTONUP, 800, 300), key(SDL_KEYUP, SDLK_SPACE)}, seen);
  EXPECT_FALSE(seen.released);
  // Moves still count.
  frame({mouse(SDL_MOUSEMOTION, 900, 200)}, seen);
  // Window x 900 less the bar of 160 is 740. The position is read after endFrame, so it has to
  // outlast the frame.
  EXPECT_EQ(input.pointerPosition(), (Vec2{740.f, 200.f}));
}

// A point is first scaled from window points to output pixels, then taken through the letterbox.
// In the tall row (320, 50) doubles to (640, 100); the picture starts at (1600 - 720) / 2 = 440,
// so y becomes 100 - 440 = -340. Points on a bar come out beyond the reference screen, not clamped
// to its edge.
TEST(SdlWindowPoints, WindowPointsMapToTheReferenceScreenAtAnyDensityAndSize) {
  struct Row {
    const char* name;
    Vec2 point;
    Vec2 window;
    Vec2 output;
    Vec2 reference;
  };
  const Row rows[] = {
      {"same size", {640.f, 360.f}, {1280.f, 720.f}, {1280.f, 720.f}, {640.f, 360.f}},
      {"twice the pixels of its points", {320.f, 180.f}, {640.f, 360.f}, {1280.f, 720.f}, {640.f, 360.f}},
      {"half size", {320.f, 180.f}, {640.f, 360.f}, {640.f, 360.f}, {640.f, 360.f}},
      {"wide, on the left bar", {80.f, 360.f}, {1600.f, 720.f}, {1600.f, 720.f}, {-80.f, 360.f}},
      {"tall, twice the pixels", {320.f, 50.f}, {640.f, 800.f}, {1280.f, 1600.f}, {640.f, -340.f}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const eng::Letterbox lb = eng::Letterbox::fit(r.output);
    const Vec2 got = eng::sdl::SdlWindow::toReference(r.point, r.window, r.output, lb);
    EXPECT_NEAR(got.x, r.reference.x, 0.01f);
    EXPECT_NEAR(got.y, r.reference.y, 0.01f);
    // The tolerance above could hide a point slipping over the picture's edge, so the on-screen
    // answer is compared as well.
    EXPECT_EQ(eng::Letterbox::onScreen(got), eng::Letterbox::onScreen(r.reference));
  }
}

} // namespace
