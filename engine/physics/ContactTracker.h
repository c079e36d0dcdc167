#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Vec2.h"
#include "engine/physics/TriggerZones.h"

namespace eng {

class Collider2D;

// Gathers Box2D's contacts by pair of colliders (a collider may have several fixtures, and an
// edge touches with one segment after another) and hands them to behaviours afterwards, never
// inside Box2D's step: a behaviour may then destroy, deactivate or move anything.
//
// A pair that stops because a collider leaves the world (disabled, deactivated, destroyed,
// rebuilt) is ended here, not left to Box2D, so the survivor always hears the end.
class ContactTracker : public b2ContactListener {
public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Around b2World::Step: events made inside the step read their velocities after it.
  void stepStarting() { inStep_ = true; }
  void stepEnded();

  // Ends every pair of the collider; called before its fixtures go.
  void colliderLeaving(const Collider2D& collider);
  // The zones held outside Box2D and what touches them now, one entry per touching shape pair
  // (reordered here): begins the pairs that are new, ends those that no longer touch.
  void zonesTouching(std::vector<TriggerZones::Touch>& now);
  // Ends the collider's pairs with zones (its body no longer meets them).
  void leavingZones(const Collider2D& collider);
  [[nodiscard]] bool isTouching(const Collider2D& a, const Collider2D& b) const;

  // While held, events wait in the queue (the world is in the middle of an update).
  void hold() { ++holds_; }
  void release() { --holds_; }
  // Sends the queued events. Events queued by the callbacks themselves are sent in the same
  // round, so a call from inside a callback only queues.
  void deliver();

private:
  enum class Kind : std::uint8_t { TriggerBegin, TriggerStay, TriggerEnd, CollisionBegin, CollisionEnd };
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Collider2D* a;
    Collider2D* b;
    int touching = 0; // Box2D contacts of the pair that touch
    bool trigger = false;
    bool stayDue = false; // touched at the end of an earlier step
    bool zone = false;    // met outside Box2D
  };
  struct Event {
    Kind kind;
    Key key;
    Collider2D* a;
    Collider2D* b;
    Vec2 point{};
    Vec2 normal{}; // from a towards b
    Vec2 velocityA{};
    Vec2 velocityB{};
    bool velocityAfterStep = false;
  };

  [[nodiscard]] static Key keyOf(const Collider2D& a, const Collider2D& b);
  void queue(Event e);
  void end(std::map<Key, Pair>::iterator it);
  void send(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA);

  std::map<Key, Pair> pairs_; // ordered by collider serials: the same order on every run
  std::vector<Event> queue_;
  std::vector<Key> zoneKeys_; // kept between steps for their memory
  bool inStep_ = false;
  bool delivering_ = false;
  int holds_ = 0;
};

} // namespace eng
