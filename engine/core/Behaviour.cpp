/*
 * Passes a behaviour's requests on to its owner's engine, which keeps the sequences, the hub and
 * the step lists. Only two flags are changed here, and the engine hears of them only when they
 * really change. Nearly everything needs owner_ to be set first.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace eng {

namespace {
// The parameters are taken by value, so they live in the coroutine's frame until the call is made.
Sequence delayedCall(float seconds, std::function<void()> call) {
  co_await wait(seconds);
  call();
}
} // namespace

Transform& Behaviour::transform() const {
  return owner_->transform();
}
Engine& Behaviour::engine() const {
  return owner_->engine();
}
const Time& Behaviour::time() const {
  return owner_->engine().time();
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) {
    return;
  }
  // Set before the engine is told, because it reads this flag to decide which way to switch.
  enabled_ = on;
  engine().behaviourEnabledChanged(*this);
}

void Behaviour::setFixedStepping(bool on) {
  // The stored flag is the opposite of `on`, so differing values mean nothing changes.
  if (noFixedStep_ != on) {
    return;
  }
  noFixedStep_ = !on;
  engine().fixedSteppingChanged(*this, on);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy() && !owner_->destroyed();
}

void Behaviour::startSequence(Sequence seq) {
  startSequence(std::string{}, std::move(seq));
}

void Behaviour::startSequence(std::string name, Sequence seq) {
  if (!owner_->activeInHierarchy() || owner_->destroyed()) {
    log::warning("Sequence " + name + " not started: " + owner_->name() + " is not active");
    return;
  }
  engine().sequences().start(this, std::move(name), std::move(seq));
}

void Behaviour::stopSequence(std::string_view name) {
  engine().sequences().stop(this, name);
}
void Behaviour::stopAllSequences() {
  // With false, pending invoke() calls survive, as they do on deactivation.
  engine().sequences().stopAll(this, false);
}
bool Behaviour::isSequenceRunning(std::string_view name) const {
  return engine().sequences().isRunning(this, name);
}

void Behaviour::invoke(std::string name, float delaySeconds, std::function<void()> call) {
  if (owner_->destroyed()) {
    return;
  }
  // Delayed calls share the sequences' store, so cancelInvoke() and stopSequence() do the same
  // thing.
  engine().sequences().start(this, std::move(name), delayedCall(delaySeconds, std::move(call)), true);
}

void Behaviour::cancelInvoke(std::string_view name) {
  engine().sequences().stop(this, name);
}
bool Behaviour::isInvoking(std::string_view name) const {
  return engine().sequences().isRunning(this, name);
}

void Behaviour::post(std::string_view name) {
  engine().hub().post(name, this);
}

} // namespace eng
