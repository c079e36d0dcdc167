#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/ClipJob.h"

namespace eng {

// Threads that make clips while the game starts and plays, so that no frame waits for the
// synthesizer. Jobs are taken in the order they came, except that a wanted one (a sound asked
// to play) goes first. With no threads (the browser, tests that step it) nothing is made until
// runOne() is called.
class SynthWorkers {
public:
  // The process's workers: a thread per core but one, kept to a few.
  [[nodiscard]] static SynthWorkers& shared();
  // Workers of their own: `threads` may be 0.
  explicit SynthWorkers(std::size_t threads);
  SynthWorkers(const SynthWorkers&) = delete;
  SynthWorkers& operator=(const SynthWorkers&) = delete;
  // Jobs not started are dropped (whoever needs one later makes it); one being made is finished.
  ~SynthWorkers();

  void add(std::shared_ptr<ClipJob> job);
  // While held, the threads take no job (a window holds them until its first frame is drawn,
  // so that nothing competes with it); runOne() and readers still make what they need.
  void hold(bool held);
  // Makes the next job on this thread; false when there was none.
  bool runOne();
  [[nodiscard]] std::size_t threads() const { return threads_.size(); }
  // Jobs not made yet, and jobs ever given (a run that plays no sound gives none).
  [[nodiscard]] std::size_t waiting() const;
  [[nodiscard]] std::size_t given() const;

private:
  std::shared_ptr<ClipJob> take(); // with the lock held
  void work();

  mutable std::mutex mutex_;
  std::condition_variable added_;
  std::deque<std::shared_ptr<ClipJob>> jobs_;
  std::size_t given_ = 0;
  bool stopping_ = false;
  bool held_ = false;
  std::vector<std::jthread> threads_;
};

} // namespace eng
