/*
 * Runs coroutines against a game clock. Starting a sequence wraps it in an entry and runs it to
 * its first wait; the wait records in that entry what to resume and when, and tick() resumes the
 * entries that are due. When one sequence awaits another, control passes directly between them
 * while the entry keeps track of the innermost one. Stopping by owner only marks entries, and
 * collect() destroys marked and finished ones when no sequence is in the middle of a step.
 */
#include "engine/seq/SequenceRunner.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

namespace {
// The leaf is the innermost suspended coroutine, the one to resume; the root would be wrong while
// it awaits a child.
void schedule(SequenceEntry& e, std::coroutine_handle<> leaf, float seconds, bool frameOnly) {
  e.leaf = leaf;
  e.scheduledFrame = e.clock->frameCount;
  e.scheduledTime = e.clock->time;
  e.waitSeconds = seconds;
  e.frameOnly = frameOnly;
}
} // namespace

std::coroutine_handle<>
Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // The leaf moves back to the parent before it goes on, since the finished child's frame may be
    // destroyed as soon as the parent's co_await expression ends.
    if (p.entry != nullptr) {
      p.entry->leaf = p.continuation;
    }
    return p.continuation;
  }
  // A root sequence has nobody to return to: control goes back to whoever resumed it, and it stays
  // suspended at its end, where done() is true, until it is collected.
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The child takes over the parent's entry, so a wait at any depth schedules the same entry.
  child.entry = parent.promise().entry;
  child.continuation = parent;
  if (child.entry != nullptr) {
    child.entry->leaf = handle_;
  }
  // Returning the handle starts the child at once, without waiting for a tick.
  return handle_;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  if (SequenceEntry* e = h.promise().entry) {
    schedule(*e, h, seconds, false);
  }
}

void WaitFrame::await_suspend(Sequence::Handle h) const noexcept {
  if (SequenceEntry* e = h.promise().entry) {
    schedule(*e, h, 0.f, true);
  }
}

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_) {
    if (e->root) {
      e->root.destroy();
    }
  }
}

void SequenceRunner::start(const Behaviour* owner, std::string name, Sequence seq, bool survivesDeactivation) {
  if (!seq.valid()) {
    return;
  }
  auto entry = std::make_unique<SequenceEntry>();
  entry->owner = owner;
  entry->name = std::move(name);
  entry->root = seq.release();
  entry->leaf = entry->root;
  entry->survivesDeactivation = survivesDeactivation;
  entry->clock = &clock_;
  // The promise must know its entry before the first resume, or the first wait would have nowhere
  // to record itself.
  entry->root.promise().entry = entry.get();
  // The entry lives on the heap, so this reference holds even if the sequence starts others and
  // the vector grows.
  SequenceEntry& e = *entry;
  entries_.push_back(std::move(entry));
  ++byOwner_[owner];
  resume(e);
  // When called from inside a sequence or a tick, the clean-up is left to the tick, because
  // erasing here could destroy a coroutine still on the call stack.
  if (!ticking_ && running_ == nullptr) {
    collect();
  }
}

void SequenceRunner::resume(SequenceEntry& e) {
  // Calls nest when a sequence starts another one, so the outer entry is put back afterwards.
  SequenceEntry* outer = running_;
  running_ = &e;
  e.leaf.resume();
  running_ = outer;
}

void SequenceRunner::stop(const Behaviour* owner, std::string_view name) {
  if (!owns(owner)) {
    return;
  }
  for (auto& e : entries_) {
    if (e->owner == owner && e->name == name) {
      // All entries of this name are marked. A sequence that stops itself still runs on to its
      // next suspension and is not resumed after that.
      e->stopped = true;
    }
  }
  if (!ticking_ && running_ == nullptr) {
    collect();
  }
}

void SequenceRunner::stopAll(const Behaviour* owner, bool includeDelayedCalls) {
  if (!owns(owner)) {
    return;
  }
  for (auto& e : entries_) {
    if (e->owner == owner && (includeDelayedCalls || !e->survivesDeactivation)) {
      e->stopped = true;
    }
  }
  if (!ticking_ && running_ == nullptr) {
    collect();
  }
}

// Destroys at once instead of marking, so it must be called with no sequence running and outside
// tick(): a coroutine may only be destroyed while suspended.
void SequenceRunner::stopAllNow() {
  for (auto& e : entries_) {
    e->root.destroy();
  }
  entries_.clear();
  byOwner_.clear();
}

bool SequenceRunner::isRunning(const Behaviour* owner, std::string_view name) const {
  return owns(owner) && std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
           return e->owner == owner && e->name == name && !e->stopped && !e->root.done();
         });
}

std::size_t SequenceRunner::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped && !e->root.done(); }));
}

void SequenceRunner::tick() {
  ticking_ = true;
  // Sequences started while ticking wait for the next frame: they already ran to their
  // first wait when they were started.
  const std::size_t n = entries_.size();
  // Goes by index because a resumed sequence may start others and reallocate the vector; nothing
  // is erased until the loop is over.
  for (std::size_t i = 0; i < n; ++i) {
    SequenceEntry& e = *entries_[i];
    // The frame check makes even a wait of 0 seconds last until a later frame.
    if (e.stopped || e.root.done() || clock_.frameCount <= e.scheduledFrame) {
      continue;
    }
    // A wait of 1.5 seconds begun at time 10 is resumed by the first tick at 11.5 or later. A
    // frame wait skips this test, so it ends even when game time stands still.
    if (!e.frameOnly && clock_.time - e.scheduledTime < static_cast<double>(e.waitSeconds)) {
      continue;
    }
    resume(e);
  }
  ticking_ = false;
  collect();
}

void SequenceRunner::collect() {
  std::erase_if(entries_, [this](const std::unique_ptr<SequenceEntry>& e) {
    if (e.get() == running_ || !(e->stopped || e->root.done())) {
      return false;
    }
    e->root.destroy();
    auto owned = byOwner_.find(e->owner);
    // The owner's count drops with each entry and its record goes at zero, keeping byOwner_ in
    // step with entries_.
    if (--owned->second == 0) {
      byOwner_.erase(owned);
    }
    return true;
  });
}

} // namespace eng
