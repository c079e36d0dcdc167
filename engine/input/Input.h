#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A touch on the screen, in reference pixels (1280 x 720, origin top left, y down).
struct Touch {
  int fingerId = 0;
  Vec2 position{};
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game binds for desktop players.
enum class Key { Space, T, Escape, Enter, Left, Right, Up, Down, F3, F11, F12, Count };

// One call made on the input, as a replay writes it down and plays it back.
struct InputEvent {
  enum class Kind { TouchBegan, TouchMoved, TouchEnded, PointerDown, PointerMoved, PointerUp, KeyDown, KeyUp };
  Kind kind = Kind::PointerDown;
  int fingerId = 0; // touches
  Vec2 position{};  // touches and the pointer
  Key key = Key::Space;
  bool operator==(const InputEvent&) const = default;
};

// The input of the current frame. Back ends (the SDL window, tests, the autoplay bot, a
// replay) feed it before the frame; the engine ends the frame, which drops what lasted only
// one frame (began and ended touches, pressed and released keys).
class Input {
public:
  // Touches.
  void touchBegan(int fingerId, Vec2 position);
  void touchMoved(int fingerId, Vec2 position);
  void touchEnded(int fingerId, Vec2 position);
  [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
  [[nodiscard]] const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  // The first touch, if it began this frame: how the game reads a tap.
  [[nodiscard]] const Touch* firstTouchBegan() const;

  // The primary pointer (the mouse's left button; a touch also moves it).
  void pointerDown(Vec2 position);
  void pointerMoved(Vec2 position);
  void pointerUp(Vec2 position);
  [[nodiscard]] bool pointerPressedThisFrame() const { return pointerPressed_; }
  [[nodiscard]] bool pointerReleasedThisFrame() const { return pointerReleased_; }
  [[nodiscard]] bool pointerHeld() const { return pointerHeld_ && !pointerStale_; }
  [[nodiscard]] Vec2 pointerPosition() const { return pointer_; }

  // Keys.
  void keyDown(Key k);
  void keyUp(Key k);
  [[nodiscard]] bool keyPressedThisFrame(Key k) const { return pressed_[index(k)]; }
  [[nodiscard]] bool keyReleasedThisFrame(Key k) const { return released_[index(k)]; }
  [[nodiscard]] bool keyHeld(Key k) const { return held_[index(k)] && !stale_[index(k)]; }

  // A tap: a touch or the pointer pressed this frame; its position in reference pixels.
  [[nodiscard]] bool tapped(Vec2* where = nullptr) const;

  // Called by the engine at the end of every frame.
  void endFrame();

  // Everything pressed so far began before the screen the game now shows (a scene just
  // replaced the one the player was looking at): this frame's taps and presses are dropped,
  // and what is still held counts as not held until it is let go. A press made after this
  // counts as usual.
  void forgetPresses();

  // Feeds one event, as the back end that made it would (a replay).
  void apply(const InputEvent& e);
  // Every event fed in is also reported here (the replay recorder writes them down).
  using EventListener = std::function<void(const InputEvent&)>;
  void setEventListener(EventListener listener) { listener_ = std::move(listener); }

private:
  static constexpr std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  std::vector<Touch> touches_;
  Vec2 pointer_{};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  bool pointerStale_ = false; // held since before forgetPresses
  Vec2 pointerPressPosition_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> released_{};
  std::array<bool, static_cast<std::size_t>(Key::Count)> stale_{}; // held since before forgetPresses
  EventListener listener_;

  void report(InputEvent::Kind kind, int fingerId, Vec2 position, Key key = Key::Space) const {
    if (listener_) {
      listener_(InputEvent{kind, fingerId, position, key});
    }
  }
};

} // namespace eng
