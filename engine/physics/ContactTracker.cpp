/*
 * Turns Box2D's contact callbacks and the zone touches into one pair per two colliders, and queues
 * events as pairs begin, go on or end. Inside the step events are only recorded; stepEnded then
 * fills in their velocities and adds the stays, and deliver sends each event to both sides. pairs_
 * holds the present state and queue_ what behaviours have yet to hear, so the two can differ until
 * delivery.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
// Each fixture carries its collider in Box2D's user data.
Collider2D* colliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
}

// Zero for a static collider, and for one whose body is not built.
Vec2 velocityOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  return (rb != nullptr && rb->body() != nullptr) ? fromB2(rb->body()->GetLinearVelocity()) : Vec2{};
}
} // namespace

// The smaller serial goes first, so serials 7 and 3 give {3, 7} whichever collider Box2D calls A.
ContactTracker::Key ContactTracker::keyOf(const Collider2D& a, const Collider2D& b) {
  return a.serial_ < b.serial_ ? Key{a.serial_, b.serial_} : Key{b.serial_, a.serial_};
}

void ContactTracker::queue(Event e) {
  // Inside the step the contact is not resolved yet, so reading waits for stepEnded. Outside it
  // the velocity is read now, because the body may be gone by the time the event is sent.
  if (inStep_) {
    e.velocityAfterStep = true;
  } else {
    e.velocityA = velocityOf(*e.a);
    e.velocityB = velocityOf(*e.b);
  }
  queue_.push_back(e);
}

void ContactTracker::BeginContact(b2Contact* contact) {
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) {
    return;
  }
  const Key key = keyOf(*a, *b);
  Pair& pair = pairs_.try_emplace(key, Pair{a, b}).first->second;
  if (++pair.touching > 1) {
    return; // another fixture of the same two colliders: one begin per pair
  }
  // Kept in the pair so that its end is reported as the same kind as its begin.
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pair.stayDue = false;
  Event e{pair.trigger ? Kind::TriggerBegin : Kind::CollisionBegin, key, a, b};
  if (!pair.trigger) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    e.normal = fromB2(m.normal);
    if (contact->GetManifold()->pointCount > 0) {
      e.point = fromB2(m.points[0]);
    }
  }
  queue(e);
}

void ContactTracker::EndContact(b2Contact* contact) {
  const Collider2D* a = colliderOf(contact->GetFixtureA());
  const Collider2D* b = colliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) {
    return;
  }
  auto it = pairs_.find(keyOf(*a, *b));
  if (it == pairs_.end()) {
    return; // already ended when one of the colliders left the world
  }
  // If a second fixture touches before the first lets go, the count runs 1, 2, 1 and no end is
  // sent; only 0 ends the pair.
  if (--it->second.touching > 0) {
    return;
  }
  end(it);
}

void ContactTracker::end(std::map<Key, Pair>::iterator it) {
  // Copied because erasing the pair invalidates the iterator, and the event still needs its
  // colliders.
  const Pair p = it->second;
  pairs_.erase(it);
  queue({p.trigger ? Kind::TriggerEnd : Kind::CollisionEnd, keyOf(*p.a, *p.b), p.a, p.b});
}

void ContactTracker::zonesTouching(std::vector<TriggerZones::Touch>& now) {
  // In the order of the pairs' keys, as the stays are: the same on every run.
  const auto keyOfTouch = [](const TriggerZones::Touch& t) { return keyOf(*t.a, *t.b); };
  std::sort(now.begin(), now.end(),
            [&](const TriggerZones::Touch& x, const TriggerZones::Touch& y) { return keyOfTouch(x) < keyOfTouch(y); });
  // Sorted touches put duplicates side by side and leave zoneKeys_ ready for the binary search:
  // (1,5), (1,5), (2,3) becomes (1,5), (2,3), and a zone pair (1,4) is then ended.
  zoneKeys_.clear();
  for (const TriggerZones::Touch& t : now) {
    const Key key = keyOfTouch(t);
    if (!zoneKeys_.empty() && zoneKeys_.back() == key) {
      continue; // another shape pair of the same two colliders
    }
    zoneKeys_.push_back(key);
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    // Taken first, as end erases the current entry; a map's other iterators stay valid.
    auto next = std::next(it);
    if (it->second.zone && !std::binary_search(zoneKeys_.begin(), zoneKeys_.end(), it->first)) {
      end(it);
    }
    it = next;
  }
  const TriggerZones::Touch* last = nullptr;
  for (const TriggerZones::Touch& t : now) {
    if (last != nullptr && keyOfTouch(*last) == keyOfTouch(t)) {
      continue;
    }
    last = &t;
    // A pair already known is left as it is, stayDue included, so a lasting touch begins only
    // once.
    const auto [it, made] = pairs_.try_emplace(keyOfTouch(t), Pair{t.a, t.b, 1, true, false, true});
    if (made) {
      queue({Kind::TriggerBegin, it->first, t.a, t.b});
    }
  }
}

void ContactTracker::leavingZones(const Collider2D& collider) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    auto next = std::next(it);
    if (it->second.zone && (it->second.a == &collider || it->second.b == &collider)) {
      end(it);
    }
    it = next;
  }
}

void ContactTracker::stepEnded() {
  // Cleared before the stays are queued below, so that they read their velocities at once.
  inStep_ = false;
  for (Event& e : queue_) {
    if (e.velocityAfterStep) {
      e.velocityA = velocityOf(*e.a);
      e.velocityB = velocityOf(*e.b);
      e.velocityAfterStep = false;
    }
  }
  for (auto& [key, pair] : pairs_) {
    if (pair.trigger && pair.stayDue) {
      queue({Kind::TriggerStay, key, pair.a, pair.b});
    }
    // Set after the check, so a trigger pair that begins in step 1 gets its first stay in step 2.
    pair.stayDue = true;
  }
}

void ContactTracker::colliderLeaving(const Collider2D& collider) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair p = it->second;
    if (p.a != &collider && p.b != &collider) {
      ++it;
      continue;
    }
    auto next = std::next(it);
    end(it);
    it = next;
  }
}

bool ContactTracker::isTouching(const Collider2D& a, const Collider2D& b) const {
  // Answers from pairs_, so it can already be false while the end event still waits in the queue.
  return pairs_.contains(keyOf(a, b));
}

void ContactTracker::deliver() {
  if (delivering_ || holds_ > 0) {
    return;
  }
  delivering_ = true;
  // By index: callbacks append to the queue while it is being sent.
  for (std::size_t i = 0; i < queue_.size(); ++i) { // NOLINT(modernize-loop-convert)
    // A copy, since a callback that queues an event may reallocate the vector.
    const Event e = queue_[i];
    send(e, *e.a, *e.b, true);
    send(e, *e.b, *e.a, false);
  }
  queue_.clear();
  delivering_ = false;
}

void ContactTracker::send(const Event& e, Collider2D& self, Collider2D& other, bool selfIsA) {
  // Only stays are dropped here; begins and ends are sent even when the pair has since changed.
  if (e.kind == Kind::TriggerStay && !pairs_.contains(e.key)) {
    return; // an earlier callback of this round ended the pair
  }
  Collision2D c;
  if (e.kind == Kind::CollisionBegin || e.kind == Kind::CollisionEnd) {
    c.collider = &self;
    c.otherCollider = &other;
    c.otherObject = &other.gameObject();
    c.otherRigidbody = other.attachedRigidbody();
    c.point = e.point;
    // The stored normal points from a to b, and each side wants it pointing towards itself. With a
    // floor as a and a ball above it as b, (0, 1) reaches the ball unchanged and the floor as (0,
    // -1).
    c.normal = selfIsA ? -e.normal : e.normal;
    c.velocity = selfIsA ? e.velocityA : e.velocityB;
    c.relativeVelocity = c.velocity - (selfIsA ? e.velocityB : e.velocityA);
  }
  // Destroyed objects stay in memory until the frame ends, but their behaviours are no longer
  // live: skip them. By index, as a callback may add behaviours.
  const auto& behaviours = self.gameObject().behaviours();
  for (std::size_t i = 0; i < behaviours.size(); ++i) { // NOLINT(modernize-loop-convert)
    Behaviour& b = *behaviours[i];
    if (!b.isActiveAndEnabled()) {
      continue;
    }
    switch (e.kind) {
    case Kind::TriggerBegin:
      b.onTriggerBegin(other);
      break;
    case Kind::TriggerStay:
      b.onTriggerStay(other);
      break;
    case Kind::TriggerEnd:
      b.onTriggerEnd(other);
      break;
    case Kind::CollisionBegin:
      b.onCollisionBegin(c);
      break;
    case Kind::CollisionEnd:
      b.onCollisionEnd(c);
      break;
    }
  }
}

} // namespace eng
