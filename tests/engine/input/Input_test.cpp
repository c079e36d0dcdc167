#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

TEST(InputTest, FirstTouchCountsAsATapOnlyInTheFrameItBegan) {
  eng::Input in;
  in.touchBegan(0, {100.f, 200.f});
  eng::Vec2 where;
  ASSERT_TRUE(in.tapped(&where));
  EXPECT_EQ(where, (eng::Vec2{100.f, 200.f}));
  in.endFrame();
  EXPECT_FALSE(in.tapped());
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Stationary);
  in.touchEnded(0, {100.f, 200.f});
  EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Ended);
  in.endFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, TouchThatBeganAndEndedInOneFrameIsStillATap) {
  eng::Input in;
  in.touchBegan(3, {1.f, 1.f});
  in.touchEnded(3, {1.f, 1.f});
  EXPECT_TRUE(in.tapped());
  in.endFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, SecondTouchIsNotTheFirst) {
  eng::Input in;
  in.touchBegan(0, {1.f, 1.f});
  in.endFrame();
  in.touchBegan(1, {2.f, 2.f});
  EXPECT_EQ(in.firstTouchBegan(), nullptr); // the first touch is held, not new
}

TEST(InputTest, PointerAndKeysLastOneFrame) {
  eng::Input in;
  in.pointerDown({5.f, 6.f});
  in.keyDown(eng::Key::Space);
  in.keyDown(eng::Key::Space); // key repeat is not a new press
  EXPECT_TRUE(in.tapped());
  EXPECT_TRUE(in.keyPressedThisFrame(eng::Key::Space));
  in.endFrame();
  EXPECT_FALSE(in.tapped());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_TRUE(in.keyHeld(eng::Key::Space));
  in.keyDown(eng::Key::Space);
  EXPECT_FALSE(in.keyPressedThisFrame(eng::Key::Space));
  in.keyUp(eng::Key::Space);
  EXPECT_TRUE(in.keyReleasedThisFrame(eng::Key::Space));
}

} // namespace

namespace {

// A new scene: what was pressed before it is not the new screen's.
TEST(InputTest, PressesMadeBeforeForgetPressesCountOnlyOnceLetGoAndPressedAgain) {
  eng::Input in;
  in.pointerDown({5.f, 6.f});
  in.keyDown(eng::Key::Space);
  in.keyDown(eng::Key::Right);
  in.touchBegan(0, {1.f, 1.f});
  in.forgetPresses();
  EXPECT_FALSE(in.tapped());
  EXPECT_FALSE(in.keyPressedThisFrame(eng::Key::Space));
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FALSE(in.keyHeld(eng::Key::Right));
  EXPECT_EQ(in.touchCount(), 0);
  in.endFrame();

  // Still down: held for the scene before, not for this one. A key's repeat is no new press.
  in.keyDown(eng::Key::Right);
  in.touchMoved(0, {2.f, 2.f});
  EXPECT_FALSE(in.keyHeld(eng::Key::Right));
  EXPECT_FALSE(in.keyPressedThisFrame(eng::Key::Right));
  EXPECT_EQ(in.touchCount(), 0);
  in.endFrame();

  // Let go: nothing is released for the game, which never saw them pressed.
  in.pointerUp({5.f, 6.f});
  in.keyUp(eng::Key::Right);
  in.keyUp(eng::Key::Space);
  in.touchEnded(0, {2.f, 2.f});
  EXPECT_FALSE(in.pointerReleasedThisFrame());
  EXPECT_FALSE(in.keyReleasedThisFrame(eng::Key::Right));
  in.endFrame();

  // Pressed again, on the new screen: as usual.
  in.keyDown(eng::Key::Right);
  in.pointerDown({7.f, 8.f});
  EXPECT_TRUE(in.keyHeld(eng::Key::Right));
  EXPECT_TRUE(in.tapped());
  EXPECT_TRUE(in.pointerHeld());
}

} // namespace
