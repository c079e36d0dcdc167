// The events an input reports are enough to rebuild its state: what replays rely on.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using Kind = eng::InputEvent::Kind;

// Everything a frame's reader can see of an input.
struct Seen {
  bool tapped = false;
  eng::Vec2 tapAt{};
  bool pointerPressed = false;
  bool pointerReleased = false;
  bool pointerHeld = false;
  eng::Vec2 pointer{};
  int touches = 0;
  bool spacePressed = false;
  bool spaceHeld = false;
  bool escReleased = false;
  // Compares the members one by one, so a member added here is checked too, once look fills it in.
  bool operator==(const Seen&) const = default;
};

// Call it before endFrame, which ends what was pressed, released or tapped in the frame.
Seen look(const eng::Input& in) {
  Seen s;
  s.tapped = in.tapped(&s.tapAt);
  s.pointerPressed = in.pointerPressedThisFrame();
  s.pointerReleased = in.pointerReleasedThisFrame();
  s.pointerHeld = in.pointerHeld();
  s.pointer = in.pointerPosition();
  s.touches = in.touchCount();
  s.spacePressed = in.keyPressedThisFrame(eng::Key::Space);
  s.spaceHeld = in.keyHeld(eng::Key::Space);
  s.escReleased = in.keyReleasedThisFrame(eng::Key::Escape);
  return s;
}

TEST(InputEventsTest, ReportedEventsAppliedToAnotherInputGiveTheSameFrames) {
  eng::Input live;
  // One list of events for each frame, starting with the first. The listener writes to the last
  // list, so adding a list is what marks a new frame.
  std::vector<std::vector<eng::InputEvent>> frames(1);
  live.setEventListener([&](const eng::InputEvent& e) { frames.back().push_back(e); });

  // Five frames of a player: a touch held and moved, the mouse clicked, keys.
  std::vector<Seen> seenLive;
  // Used for the live and the replayed input alike, so that both are read at the same point of a
  // frame.
  auto endFrame = [&](eng::Input& in, std::vector<Seen>& seen) {
    seen.push_back(look(in));
    in.endFrame();
  };
  // A touch id other than 0 shows that the id travels with the event.
  live.touchBegan(2, {10.f, 20.f});
  live.pointerMoved({10.f, 20.f});
  live.keyDown(eng::Key::Space);
  endFrame(live, seenLive);
  // Added after endFrame and before the next input, so that the next events land in the new list.
  // None follows the last frame, which leaves five.
  frames.emplace_back();
  live.touchMoved(2, {15.f, 25.f});
  live.pointerDown({300.5f, 200.25f});
  endFrame(live, seenLive);
  frames.emplace_back();
  live.touchEnded(2, {16.f, 26.f});
  live.pointerUp({301.f, 201.f});
  live.keyUp(eng::Key::Space);
  live.keyDown(eng::Key::Escape);
  endFrame(live, seenLive);
  frames.emplace_back();
  live.keyUp(eng::Key::Escape);
  endFrame(live, seenLive);
  frames.emplace_back();
  // A touch that begins and ends within one frame: both events must be kept for the replay to see
  // the tap.
  live.touchBegan(0, {1.f, 2.f});
  live.touchEnded(0, {1.f, 2.f});
  endFrame(live, seenLive);

  ASSERT_EQ(frames.size(), 5u);
  // The whole event is compared, the key included; for a touch the key is expected to read Space,
  // although none was involved.
  EXPECT_EQ(frames[0].front(), (eng::InputEvent{Kind::TouchBegan, 2, {10.f, 20.f}, eng::Key::Space}));
  // The third frame reported touch end, pointer up, key up and key down, in the order of the
  // calls, so the Escape press is at index 3.
  EXPECT_EQ(frames[2][3].kind, Kind::KeyDown);
  EXPECT_EQ(frames[2][3].key, eng::Key::Escape);

  eng::Input replayed;
  std::vector<Seen> seenReplayed;
  for (const auto& events : frames) {
    for (const eng::InputEvent& e : events) {
      replayed.apply(e);
    }
    // The events do not say where a frame ends; the replay has to end it itself after each list,
    // even an empty one.
    endFrame(replayed, seenReplayed);
  }
  EXPECT_EQ(seenReplayed, seenLive);
}

TEST(InputEventsTest, ApplyingAnEventReportsItAgain) {
  // A replay that is itself recorded writes the same events down.
  eng::Input in;
  std::vector<eng::InputEvent> heard;
  in.setEventListener([&](const eng::InputEvent& e) { heard.push_back(e); });
  // The pointer has no touch id or key, so 0 and Space fill those places, and they must come back
  // unchanged for the comparison.
  const eng::InputEvent down{Kind::PointerDown, 0, {5.f, 6.f}, eng::Key::Space};
  in.apply(down);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], down);
}

} // namespace
