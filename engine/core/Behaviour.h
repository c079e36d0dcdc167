#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/seq/Sequence.h"

namespace eng {

class Collider2D;
class Engine;
class GameObject;
class Transform;
struct Collision2D;
struct Time;

// A behaviour is a component on a GameObject; the engine calls it through its lifecycle.
//
// Order, for one behaviour:
//   onCreate     once, when its object is first active after being built or spawned
//   onEnable     each time it becomes enabled on an active object (right after onCreate too)
//   onStart      once, at the start of the next frame, before its first step
//   every frame: onFixedStep for each physics step due (then the physics step and its contact
//                callbacks: trigger begin/stay/end, collision begin/end), onFrame, then the
//                timed sequences resume, then onLateFrame
//   onDisable    when it is disabled or its object stops being active
//   onDestroy    at the end of the frame in which its object was destroyed
//   onQuit       when the application quits
// Within one phase, behaviours are called in the order they were created.
class Behaviour {
public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // A behaviour that does not override one of these three is no longer called for it once it
  // has run the empty one: most behaviours of a long world have nothing to do on each frame.
  virtual void onFrame(float /*dt*/) { noFrame_ = true; }
  virtual void onFixedStep(float /*dt*/) { noFixedStep_ = true; }
  virtual void onLateFrame(float /*dt*/) { noLateFrame_ = true; }
  virtual void onTriggerBegin(Collider2D& /*other*/) {}
  virtual void onTriggerStay(Collider2D& /*other*/) {}
  virtual void onTriggerEnd(Collider2D& /*other*/) {}
  virtual void onCollisionBegin(const Collision2D& /*c*/) {}
  virtual void onCollisionEnd(const Collision2D& /*c*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onQuit() {}

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] const Time& time() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const;

  // Timed sequences. Started by object, a sequence runs to its end; started by name, it can
  // be stopped by that name. Both end when the object is destroyed or deactivated.
  void startSequence(Sequence seq);
  void startSequence(std::string name, Sequence seq);
  void stopSequence(std::string_view name);
  void stopAllSequences();
  [[nodiscard]] bool isSequenceRunning(std::string_view name) const;

  // A delayed call by name, in game time. It still happens if the object is deactivated
  // meanwhile, and is dropped if the object is destroyed.
  void invoke(std::string name, float delaySeconds, std::function<void()> call);
  void cancelInvoke(std::string_view name);
  [[nodiscard]] bool isInvoking(std::string_view name) const;

  // The notification hub, seen from this behaviour: registers `op` for `name`.
  template <class T> void observe(std::string_view name, void (T::*op)());
  void post(std::string_view name);

protected:
  // A behaviour whose fixed step has nothing to do for a while (a coin no magnet pulls) leaves
  // the step list until it has again; it comes back in its place in the order of creation.
  void setFixedStepping(bool on);

private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool awaitingBuild_ = false; // attached inside a build that has not finished yet
  bool live_ = false;          // currently receives steps (enabled on an active object)
  bool listed_ = false;        // present in the engine's step list (removed lazily)
  std::uint64_t liveRank_ = 0; // its place in that list: later ones have higher ranks
  bool startQueued_ = false;
  bool noFrame_ = false; // ran the empty onFrame: not called for it again
  bool noFixedStep_ = false;
  bool noLateFrame_ = false;
};

} // namespace eng

#include "engine/core/Engine.h"

template <class T> void eng::Behaviour::observe(std::string_view name, void (T::*op)()) {
  engine().hub().observe(static_cast<T*>(this), name, op);
}
