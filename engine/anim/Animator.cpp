#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
// Zero-length states chained to each other must not spin a frame forever.
constexpr int kMaxHopsPerFrame = 16;
} // namespace

int Animator::find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void Animator::addState(std::string name, float lengthSeconds, bool loop) {
  if (find(name) >= 0) {
    log::warning("Animator of " + gameObject().name() + " already has a state " + name);
    return;
  }
  states_.push_back({std::move(name), std::max(lengthSeconds, 0.f), loop, {}, {}});
  if (default_ < 0) {
    default_ = 0;
  }
}

void Animator::setDefaultState(std::string_view name) {
  const int s = find(name);
  if (s < 0) {
    log::warning("Animator of " + gameObject().name() + " has no state " + std::string(name));
    return;
  }
  default_ = s;
}

const std::string& Animator::defaultState() const {
  static const std::string kNone;
  return default_ >= 0 ? states_[static_cast<std::size_t>(default_)].name : kNone;
}

void Animator::addTransition(std::string_view from, std::string_view to, std::string parameter, bool value) {
  const int a = find(from);
  const int b = find(to);
  if (a < 0 || b < 0) {
    log::warning("Animator of " + gameObject().name() + ": no transition " + std::string(from) + " -> " +
                 std::string(to) + ", unknown state");
    return;
  }
  states_[static_cast<std::size_t>(a)].transitions.push_back({b, std::move(parameter), value, false});
}

void Animator::addTransitionAtEnd(std::string_view from, std::string_view to, std::string parameter, bool value) {
  const int a = find(from);
  const int b = find(to);
  if (a < 0 || b < 0) {
    log::warning("Animator of " + gameObject().name() + ": no transition " + std::string(from) + " -> " +
                 std::string(to) + ", unknown state");
    return;
  }
  states_[static_cast<std::size_t>(a)].transitions.push_back({b, std::move(parameter), value, true});
}

void Animator::addEvent(std::string_view state, float atSeconds, std::function<void()> call) {
  const int s = find(state);
  if (s < 0) {
    log::warning("Animator of " + gameObject().name() + ": no event in unknown state " + std::string(state));
    return;
  }
  auto& events = states_[static_cast<std::size_t>(s)].events;
  const auto at =
      std::upper_bound(events.begin(), events.end(), atSeconds, [](float t, const Event& e) { return t < e.at; });
  events.insert(at, {std::max(atSeconds, 0.f), std::move(call)});
}

void Animator::setBool(std::string_view name, bool value) {
  auto it = bools_.find(name);
  if (it == bools_.end()) {
    bools_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

bool Animator::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::play(std::string_view state) {
  const int s = find(state);
  if (s < 0) {
    log::warning("Animator of " + gameObject().name() + " has no state " + std::string(state));
    return;
  }
  enter(s);
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNone;
}

float Animator::normalizedTime() const {
  if (current_ < 0) {
    return 0.f;
  }
  const float length = states_[static_cast<std::size_t>(current_)].length;
  return length > 0.f ? std::min(time_ / length, 1.f) : 1.f;
}

void Animator::onEnable() {
  if (default_ >= 0) {
    enter(default_);
  }
}

void Animator::onFrame(float dt) {
  const float seconds = dt * speed;
  // Nothing moves at time scale 0, parameters included: a paused game is frozen.
  if (current_ < 0 || seconds <= 0.f) {
    return;
  }
  followParameters();
  advance(seconds);
}

void Animator::enter(int state) {
  current_ = state;
  time_ = 0.f;
  entered_ = true;
  ++entries_;
}

bool Animator::holds(const Transition& t) const {
  return t.parameter.empty() || getBool(t.parameter) == t.value;
}

void Animator::followParameters() {
  for (int hop = 0; hop < kMaxHopsPerFrame; ++hop) {
    const State& s = states_[static_cast<std::size_t>(current_)];
    const auto it = std::find_if(s.transitions.begin(), s.transitions.end(),
                                 [this](const Transition& t) { return !t.atEnd && !t.parameter.empty() && holds(t); });
    if (it == s.transitions.end()) {
      return;
    }
    enter(it->to);
  }
}

void Animator::advance(float seconds) {
  float left = seconds;
  for (int hop = 0; hop < kMaxHopsPerFrame; ++hop) {
    const auto index = static_cast<std::size_t>(current_);
    const float length = states_[index].length;
    const float to = time_ + left;
    const bool ends = to >= length;
    if (!fireEvents(time_, ends ? length : to)) {
      return;
    }
    if (!ends) {
      time_ = to;
      return;
    }
    // The state's time is over; whatever is left of the frame goes on in the next one.
    left = to - length;
    const State& s = states_[index];
    const auto next = std::find_if(s.transitions.begin(), s.transitions.end(),
                                   [this](const Transition& t) { return t.atEnd && holds(t); });
    if (next != s.transitions.end()) {
      enter(next->to);
    } else if (s.loop && length > 0.f) {
      time_ = 0.f;
      entered_ = true;
    } else {
      time_ = length;
      return;
    }
  }
}

bool Animator::fireEvents(float from, float to) {
  const bool fromStart = entered_;
  entered_ = false;
  const std::uint64_t entry = entries_;
  const auto index = static_cast<std::size_t>(current_);
  // By index, and re-reading the state: a callback may add events or play another state.
  for (std::size_t i = 0; i < states_[index].events.size(); ++i) { // NOLINT(modernize-loop-convert)
    const float at = states_[index].events[i].at;
    const bool due = fromStart ? (at >= from && at <= to) : (at > from && at <= to);
    if (!due) {
      continue;
    }
    // The callback sees the time of its event; the frame's end is set after the events.
    time_ = at;
    const std::function<void()> call = states_[index].events[i].call;
    call();
    if (entries_ != entry || !isActiveAndEnabled()) {
      return false;
    }
  }
  return true;
}

} // namespace eng
