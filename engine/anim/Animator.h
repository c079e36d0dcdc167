#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {

// A state machine of named states, each lasting a number of seconds. It runs on game time in
// onFrame, so it stands still while the time scale is 0, and only while it is enabled on an
// active object. Enabling it plays its default state from the start.
//
// What moves it on: bool parameters (a state is left as soon as a parameter has the value a
// transition asks for), the end of a state's time, and play(). Events call a function when the
// time in a state reaches a given moment: the cannon's firing animation calls disparaCannon
// at the moment of the shot.
//
// Whoever draws the animation reads currentState() and stateTime() to pick a frame.
//
// Build the states first, then their transitions and events:
//   anim.addState("Idle", 1.f, true);
//   anim.addState("Fire", 0.5f);
//   anim.addTransition("Idle", "Fire", "dispara");
//   anim.addTransitionAtEnd("Fire", "Idle");
//   anim.addEvent("Fire", 0.3f, [this] { disparaCannon(); });
class Animator : public Behaviour {
public:
  // The first state added is the default unless setDefaultState says otherwise. A looping
  // state starts a new round when its time ends; another one holds its last moment.
  void addState(std::string name, float lengthSeconds, bool loop = false);
  void setDefaultState(std::string_view name);
  [[nodiscard]] const std::string& defaultState() const;
  // Leaves `from` for `to` as soon as the bool parameter equals `value`.
  void addTransition(std::string_view from, std::string_view to, std::string parameter, bool value = true);
  // Leaves `from` for `to` when its time ends (a loop: at the end of a round), and only if the
  // parameter, when one is given, equals `value`.
  void addTransitionAtEnd(std::string_view from, std::string_view to, std::string parameter = {}, bool value = true);
  // Calls `call` once each time the time in `state` passes `atSeconds`.
  void addEvent(std::string_view state, float atSeconds, std::function<void()> call);

  // Parameters nobody set read false.
  void setBool(std::string_view name, bool value);
  [[nodiscard]] bool getBool(std::string_view name) const;

  // Goes to the start of `state`; an unknown name is logged and changes nothing.
  void play(std::string_view state);
  // Empty until a state plays.
  [[nodiscard]] const std::string& currentState() const;
  [[nodiscard]] bool isPlaying(std::string_view state) const { return current_ >= 0 && currentState() == state; }
  // Seconds into the current state (into the current round of a loop).
  [[nodiscard]] float stateTime() const { return time_; }
  // stateTime over the state's length, from 0 to 1.
  [[nodiscard]] float normalizedTime() const;

  // Multiplies the game time the animator advances by.
  float speed = 1.f;

  void onEnable() override;
  void onFrame(float dt) override;

private:
  struct Event {
    float at;
    std::function<void()> call;
  };
  struct Transition {
    int to;
    std::string parameter; // empty: no condition
    bool value;
    bool atEnd;
  };
  struct State {
    std::string name;
    float length;
    bool loop;
    std::vector<Event> events; // in time order
    std::vector<Transition> transitions;
  };

  [[nodiscard]] int find(std::string_view name) const;
  [[nodiscard]] bool holds(const Transition& t) const;
  void enter(int state);
  void followParameters();
  void advance(float seconds);
  // Fires the events of the current state in (from, to], or [from, to] on entering it.
  // False when a callback moved the animator on (or switched it off).
  bool fireEvents(float from, float to);

  std::vector<State> states_;
  int default_ = -1;
  int current_ = -1;
  float time_ = 0.f;
  bool entered_ = false;      // events at the very start of the state are still due
  std::uint64_t entries_ = 0; // counts state entries, to notice a callback that plays another
  std::map<std::string, bool, std::less<>> bools_;
};

} // namespace eng
