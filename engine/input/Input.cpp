/*
 * Turns raw touch, pointer and key events into state that can be polled during a frame. Each
 * feeding call first reports itself to the listener, then updates the held state and the marks
 * that last one frame; endFrame clears those marks. Presses held across forgetPresses are flagged
 * stale, which hides them and their release.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

void Input::touchBegan(int fingerId, Vec2 position) {
  report(InputEvent::Kind::TouchBegan, fingerId, position);
  touches_.push_back(Touch{fingerId, position, TouchPhase::Began});
}

void Input::touchMoved(int fingerId, Vec2 position) {
  report(InputEvent::Kind::TouchMoved, fingerId, position);
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
      t.position = position;
      // A touch that lands and moves in one frame stays Began, or the tap would be lost.
      if (t.phase != TouchPhase::Began) {
        t.phase = TouchPhase::Moved;
      }
    }
  }
}

void Input::touchEnded(int fingerId, Vec2 position) {
  report(InputEvent::Kind::TouchEnded, fingerId, position);
  for (Touch& t : touches_) {
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) {
      t.position = position;
      // A touch that began and ended within one frame still counts as began this frame.
      if (t.phase != TouchPhase::Began) {
        t.phase = TouchPhase::Ended;
      } else {
        // Maps 0 to -1 and 3 to -4, so an id of 0 or more always turns negative, the mark endFrame
        // looks for.
        t.fingerId = -1 - t.fingerId; // no longer matched by later moves; dropped next frame
      }
    }
  }
}

const Touch* Input::firstTouchBegan() const {
  // Only the oldest touch counts: a second finger landing while the first is still down is not a
  // tap.
  if (touches_.empty() || touches_.front().phase != TouchPhase::Began) {
    return nullptr;
  }
  return &touches_.front();
}

void Input::pointerDown(Vec2 position) {
  report(InputEvent::Kind::PointerDown, 0, position);
  pointer_ = position;
  // Kept apart from pointer_, so a move later in the same frame does not shift where the tap
  // landed.
  pointerPressPosition_ = position;
  pointerHeld_ = true;
  pointerPressed_ = true;
  pointerStale_ = false;
}

void Input::pointerMoved(Vec2 position) {
  report(InputEvent::Kind::PointerMoved, 0, position);
  pointer_ = position;
}

void Input::pointerUp(Vec2 position) {
  report(InputEvent::Kind::PointerUp, 0, position);
  pointer_ = position;
  pointerHeld_ = false;
  // Letting go of a press made before forgetPresses is not a release for the new screen.
  pointerReleased_ = !pointerStale_;
  pointerStale_ = false;
}

void Input::keyDown(Key k) {
  report(InputEvent::Kind::KeyDown, 0, {}, k);
  // A repeated down event for a held key is not a new press. That includes a stale key, which
  // needs a keyUp first.
  if (!held_[index(k)]) {
    pressed_[index(k)] = true;
  }
  held_[index(k)] = true;
}

void Input::keyUp(Key k) {
  report(InputEvent::Kind::KeyUp, 0, {}, k);
  held_[index(k)] = false;
  released_[index(k)] = !stale_[index(k)];
  stale_[index(k)] = false;
}

bool Input::tapped(Vec2* where) const {
  // Touches win over the pointer when both were pressed this frame.
  if (const Touch* t = firstTouchBegan()) {
    if (where != nullptr) {
      *where = t->position;
    }
    return true;
  }
  if (pointerPressed_) {
    if (where != nullptr) {
      *where = pointerPressPosition_;
    }
    return true;
  }
  return false;
}

// Uses the same calls as a live back end, so replayed events reach the listener as well.
void Input::apply(const InputEvent& e) {
  switch (e.kind) {
  case InputEvent::Kind::TouchBegan:
    touchBegan(e.fingerId, e.position);
    break;
  case InputEvent::Kind::TouchMoved:
    touchMoved(e.fingerId, e.position);
    break;
  case InputEvent::Kind::TouchEnded:
    touchEnded(e.fingerId, e.position);
    break;
  case InputEvent::Kind::PointerDown:
    pointerDown(e.position);
    break;
  case InputEvent::Kind::PointerMoved:
    pointerMoved(e.position);
    break;
  case InputEvent::Kind::PointerUp:
    pointerUp(e.position);
    break;
  case InputEvent::Kind::KeyDown:
    keyDown(e.key);
    break;
  case InputEvent::Kind::KeyUp:
    keyUp(e.key);
    break;
  }
}

void Input::forgetPresses() {
  // The touches leave the list: their moves and ends, still to come, then find nothing.
  touches_.clear();
  // Only what is down now turns stale; held_ itself stays set so that the later up event is still
  // matched.
  pointerStale_ = pointerHeld_;
  pointerPressed_ = false;
  pointerReleased_ = false;
  for (std::size_t k = 0; k < held_.size(); ++k) {
    stale_[k] = held_[k];
  }
  pressed_.fill(false);
  released_.fill(false);
}

void Input::endFrame() {
  // Must run before the loop below, which overwrites the Ended phase.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.fingerId < 0; });
  for (Touch& t : touches_) {
    // A finger that sends no move next frame then reads as resting.
    t.phase = TouchPhase::Stationary;
  }
  pointerPressed_ = false;
  pointerReleased_ = false;
  pressed_.fill(false);
  released_.fill(false);
}

} // namespace eng
