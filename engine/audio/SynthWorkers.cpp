#include "engine/audio/SynthWorkers.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace eng {

namespace {
std::size_t threadsForThisMachine() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0; // a page without threads makes its clips between frames
#else
  // One core stays for the game's frames; past four the tunes are all being made at once anyway
  // and more threads only crowd a shared machine.
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
#endif
}

// A worker yields to the frame loop when both want the same core.
void lowerThisThreadsPriority() {
#if defined(__linux__)
  // On Linux a thread has a niceness of its own; failing to change it changes nothing else.
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
#endif
}
} // namespace

SynthWorkers& SynthWorkers::shared() {
  // Never destroyed: a game that quits does not wait for a tune still being made.
  static auto* workers = new SynthWorkers(threadsForThisMachine());
  return *workers;
}

SynthWorkers::SynthWorkers(std::size_t threads) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { work(); });
  }
}

SynthWorkers::~SynthWorkers() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  added_.notify_all();
  threads_.clear(); // joins
}

void SynthWorkers::add(std::shared_ptr<ClipJob> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++given_;
  }
  added_.notify_one();
}

void SynthWorkers::hold(bool held) {
  {
    const std::lock_guard lock(mutex_);
    held_ = held;
  }
  added_.notify_all();
}

std::shared_ptr<ClipJob> SynthWorkers::take() {
  // Made elsewhere meanwhile (a thread that needed it at once): nothing left to do for those.
  std::erase_if(jobs_, [](const std::shared_ptr<ClipJob>& j) { return j->done(); });
  if (jobs_.empty()) {
    return nullptr;
  }
  auto it = std::find_if(jobs_.begin(), jobs_.end(), [](const std::shared_ptr<ClipJob>& j) { return j->wanted(); });
  if (it == jobs_.end()) {
    it = jobs_.begin();
  }
  std::shared_ptr<ClipJob> job = std::move(*it);
  jobs_.erase(it);
  return job;
}

bool SynthWorkers::runOne() {
  for (;;) {
    std::shared_ptr<ClipJob> job;
    {
      const std::lock_guard lock(mutex_);
      job = take();
    }
    if (job == nullptr) {
      return false;
    }
    if (job->tryRun()) {
      return true;
    }
  }
}

std::size_t SynthWorkers::waiting() const {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(jobs_.begin(), jobs_.end(), [](const std::shared_ptr<ClipJob>& j) { return !j->done(); }));
}

std::size_t SynthWorkers::given() const {
  const std::lock_guard lock(mutex_);
  return given_;
}

void SynthWorkers::work() {
  lowerThisThreadsPriority();
  for (;;) {
    std::shared_ptr<ClipJob> job;
    {
      std::unique_lock lock(mutex_);
      added_.wait(lock, [this] { return stopping_ || (!held_ && !jobs_.empty()); });
      if (stopping_) {
        return;
      }
      job = take();
    }
    if (job) {
      job->tryRun();
    }
  }
}

} // namespace eng
