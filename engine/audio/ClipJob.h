#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace eng {

class AudioClip;

// The making of one clip's samples, done once by whichever thread comes to it first: a sound
// worker, or the thread that needs the samples now. What it makes never changes after.
class ClipJob {
public:
  using Make = std::function<std::shared_ptr<const AudioClip>()>;
  explicit ClipJob(Make make) : make_(std::move(make)) {}

  // The samples are made; reading them will not wait.
  [[nodiscard]] bool done() const { return state_.load(std::memory_order_acquire) == State::Done; }
  // Makes them on this thread unless some thread already started; false if one did.
  bool tryRun();
  // The made clip: made here if no thread started yet, else waited for.
  [[nodiscard]] const AudioClip& made();

  // Somebody is waiting to hear it: the workers take it before the others.
  void want() { wanted_.store(true, std::memory_order_relaxed); }
  [[nodiscard]] bool wanted() const { return wanted_.load(std::memory_order_relaxed); }

private:
  enum class State { Waiting, Running, Done };
  std::atomic<State> state_{State::Waiting};
  std::atomic<bool> wanted_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
  Make make_;
  std::shared_ptr<const AudioClip> result_;
};

} // namespace eng
