#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class SequenceRunner;
struct SequenceEntry;

// A timed sequence: a coroutine that belongs to one behaviour, waits in game time and resumes
// where it stopped.
//
//   Sequence GameCtrl::cuentaAtras() {
//     co_await wait(1.5f);     // seconds of game time; anything shorter than a frame, 0
//                              // included, resumes on the next frame
//     co_await nextFrame();    // exactly one frame
//     co_await otherSequence(); // runs another sequence to its end, then goes on
//   }
//
// A sequence does nothing until a behaviour starts it (Behaviour::startSequence); it then runs
// at once up to its first wait. Destroying the Sequence object destroys the coroutine.
class [[nodiscard]] Sequence {
public:
  struct promise_type {
    SequenceEntry* entry = nullptr;
    std::coroutine_handle<> continuation; // the sequence that awaits this one, if any

    Sequence get_return_object() { return Sequence{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game never throws; an exception escaping a sequence is a bug.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
  // Gives up ownership of the coroutine (the runner then owns it).
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence from another one runs it to its end first.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

private:
  void reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }
  Handle handle_;
};

// Suspends the sequence for `seconds` of game time (at least until the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends the sequence until the next frame, even while the time scale is 0.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitSeconds wait(float seconds) {
  return WaitSeconds{seconds};
}
[[nodiscard]] inline WaitFrame nextFrame() {
  return WaitFrame{};
}

} // namespace eng
