#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/seq/Sequence.h"

namespace eng {

class Behaviour;
struct Time;

// One running sequence: the coroutine at its root, the innermost one currently suspended and
// the condition that wakes it.
struct SequenceEntry {
  const Behaviour* owner = nullptr;
  std::string name; // empty when started by object
  Sequence::Handle root;
  std::coroutine_handle<> leaf;
  std::uint64_t scheduledFrame = 0;
  double scheduledTime = 0.0;
  float waitSeconds = 0.f;
  bool frameOnly = false; // a nextFrame() wait, which ignores the time scale
  bool stopped = false;
  // Delayed calls go on while their object is inactive; sequences end with its deactivation.
  bool survivesDeactivation = false;
  const Time* clock = nullptr;
};

// Runs every sequence of the engine. Sequences resume once per frame, after the behaviours'
// frame step, in the order they were started.
class SequenceRunner {
public:
  explicit SequenceRunner(const Time& clock) : clock_(clock) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Starts the sequence at once; it runs until its first wait (or its end).
  void start(const Behaviour* owner, std::string name, Sequence seq, bool survivesDeactivation = false);
  // Stops every sequence of the owner with that name. A sequence that stops itself runs on
  // to its next wait and then ends there.
  void stop(const Behaviour* owner, std::string_view name);
  void stopAll(const Behaviour* owner, bool includeDelayedCalls = true);
  // Destroys every sequence at once (engine shutdown).
  void stopAllNow();
  [[nodiscard]] bool isRunning(const Behaviour* owner, std::string_view name) const;
  [[nodiscard]] std::size_t count() const;

  // Resumes every sequence whose wait is over. Called once a frame.
  void tick();

private:
  void resume(SequenceEntry& e);
  void collect();

  [[nodiscard]] bool owns(const Behaviour* owner) const { return byOwner_.contains(owner); }

  const Time& clock_;
  std::vector<std::unique_ptr<SequenceEntry>> entries_;
  // How many of entries_ each owner has: a behaviour that runs none (most of a world's) is
  // told so at once as it goes, instead of by a look at every entry.
  std::unordered_map<const Behaviour*, int> byOwner_;
  SequenceEntry* running_ = nullptr;
  bool ticking_ = false;
};

} // namespace eng
