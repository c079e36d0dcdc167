/*
 * Runs a making function at most once: an atomic swap from Waiting to Running picks the thread,
 * and made() blocks on the others until Done.
 */
#include "engine/audio/ClipJob.h"

#include "engine/audio/AudioClip.h"

namespace eng {

bool ClipJob::tryRun() {
  State expected = State::Waiting;
  if (!state_.compare_exchange_strong(expected, State::Running, std::memory_order_acq_rel)) {
    return false;
  }
  std::shared_ptr<const AudioClip> clip = make_();
  {
    // Done is set under the lock, or a waiter could miss the notify and sleep on.
    const std::lock_guard lock(mutex_);
    result_ = std::move(clip);
    make_ = nullptr; // the recipe it held is not needed again
    state_.store(State::Done, std::memory_order_release);
  }
  finished_.notify_all();
  return true;
}

const AudioClip& ClipJob::made() {
  if (!done() && !tryRun()) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return state_.load(std::memory_order_acquire) == State::Done; });
  }
  return *result_;
}

} // namespace eng
