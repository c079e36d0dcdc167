#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
Rigidbody2D* nearestRigidbody(GameObject& object) {
  for (GameObject* o = &object; o != nullptr; o = o->parent()) {
    if (auto* rb = o->getComponent<Rigidbody2D>()) {
      return rb;
    }
  }
  return nullptr;
}

const PhysicsMaterial2D& materialOf(const Collider2D& c) {
  static const PhysicsMaterial2D kDefault{};
  if (c.sharedMaterial()) {
    return *c.sharedMaterial();
  }
  if (const Rigidbody2D* rb = c.attachedRigidbody(); rb != nullptr && rb->sharedMaterial()) {
    return *rb->sharedMaterial();
  }
  return kDefault;
}
} // namespace

// Contact events queued while the world is being changed wait until the change is complete.
class PhysicsWorld::Hold {
public:
  explicit Hold(PhysicsWorld& w) : w_(w) { w_.contacts_.hold(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  ~Hold() {
    w_.contacts_.release();
    w_.contacts_.deliver();
  }

private:
  PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), world_(std::make_unique<b2World>(toB2(kDefaultGravity))) {
  world_->SetContactListener(&contacts_);
  // A body at rest stays awake: a sleeping one would not notice a trigger or a ground that
  // game code moves onto it, and the game has only a handful of moving bodies.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
  return fromB2(world_->GetGravity());
}
void PhysicsWorld::setGravity(Vec2 gravity) {
  world_->SetGravity(toB2(gravity));
}
int PhysicsWorld::bodyCount() const {
  return world_->GetBodyCount() + zones_.count();
}

void PhysicsWorld::setTriggersOutsideBox2D(bool on) {
  if (on == triggersOutside_) {
    return;
  }
  Hold hold(*this);
  triggersOutside_ = on;
  for (Collider2D* c : colliders_) {
    if (c->body_ == nullptr && c->trigger_) {
      detach(*c);
      attach(*c);
    }
  }
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D& rb) {
  if (rb.type_ != BodyType::Dynamic) {
    for (const Collider2D* c : rb.attached_) {
      contacts_.leavingZones(*c);
    }
  }
  // Box2D finds the pairs of a body made dynamic at the end of its next step, and so they begin
  // a step later.
  rb.zonesWait_ = rb.type_ == BodyType::Dynamic;
  contacts_.deliver();
}

// ---- joining and leaving ----

PhysicsWorld::Parts& PhysicsWorld::partsOf(GameObject& o) {
  if (o.physicsSlot == 0) {
    if (freeSlots_.empty()) {
      parts_.emplace_back();
      o.physicsSlot = static_cast<int>(parts_.size());
    } else {
      o.physicsSlot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    for (GameObject* p = &o; p != nullptr; p = p->parent()) {
      ++p->physicsBelow;
    }
  }
  return parts_[static_cast<std::size_t>(o.physicsSlot - 1)];
}

void PhysicsWorld::releaseParts(GameObject& o) {
  const Parts& parts = parts_[static_cast<std::size_t>(o.physicsSlot - 1)];
  if (parts.body == nullptr && parts.colliders.empty()) {
    freeSlots_.push_back(o.physicsSlot);
    o.physicsSlot = 0;
    for (GameObject* p = &o; p != nullptr; p = p->parent()) {
      --p->physicsBelow;
    }
  }
}

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.body_ != nullptr) {
    return;
  }
  Hold hold(*this);
  const Transform& t = rb.transform();
  rb.pose_ = t.position();
  rb.poseDegrees_ = t.rotation();
  b2BodyDef def;
  def.type = toB2(rb.type_);
  def.position = toB2(rb.pose_);
  def.angle = rb.poseDegrees_ * kDegToRad;
  def.linearVelocity = toB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.fixedRotation_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  partsOf(rb.gameObject()).body = &rb;
  rb.bodyPosition_ = fromB2(rb.body_->GetPosition());
  rb.bodyAngle_ = rb.body_->GetAngle();
  bodies_.push_back(&rb);
  // Take in the colliders below that belong to this body: those waiting for it, and those
  // that were static or part of a body further up until it came.
  for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>()) {
    if (!c->inWorld_ || nearestRigidbody(c->gameObject()) != &rb) {
      continue;
    }
    if (c->body_ != &rb) {
      detach(*c);
      listSolid(*c);
      c->body_ = &rb;
      rb.attached_.push_back(c);
    }
    buildFixtures(*c);
  }
  rb.applyMass();
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  if (rb.body_ == nullptr) {
    return;
  }
  Hold hold(*this);
  rb.velocity_ = fromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
  for (Collider2D* c : rb.attached_) {
    contacts_.colliderLeaving(*c);
    c->fixtures_.clear(); // they go with the body; the colliders wait for it to come back
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.moved_ = false;
  partsOf(rb.gameObject()).body = nullptr;
  releaseParts(rb.gameObject());
  std::erase(bodies_, &rb);
}

void PhysicsWorld::addCollider(Collider2D& c) {
  if (c.inWorld_) {
    return;
  }
  Hold hold(*this);
  if (c.serial_ == 0) {
    c.serial_ = nextSerial_++;
  }
  c.inWorld_ = true;
  partsOf(c.gameObject()).colliders.push_back(&c);
  c.index_ = colliders_.size();
  colliders_.push_back(&c);
  attach(c);
}

void PhysicsWorld::removeCollider(Collider2D& c) {
  if (!c.inWorld_) {
    return;
  }
  Hold hold(*this);
  detach(c);
  Collider2D* last = colliders_.back();
  colliders_[c.index_] = last;
  last->index_ = c.index_;
  colliders_.pop_back();
  c.inWorld_ = false;
  std::erase(partsOf(c.gameObject()).colliders, &c);
  releaseParts(c.gameObject());
}

void PhysicsWorld::rebuildCollider(Collider2D& c) {
  if (!c.inWorld_) {
    return;
  }
  Hold hold(*this);
  if (c.body_ == nullptr && (c.zone_ >= 0) != heldAsZone(c, nullptr)) {
    // Made a trigger or made solid: a static one moves between Box2D and the zones.
    detach(c);
    attach(c);
    return;
  }
  contacts_.colliderLeaving(c);
  destroyFixtures(c);
  buildFixtures(c);
  if (c.body_ != nullptr) {
    c.body_->applyMass();
  }
}

void PhysicsWorld::attach(Collider2D& c) {
  Rigidbody2D* rb = nearestRigidbody(c.gameObject());
  const bool zone = heldAsZone(c, rb);
  if (!zone) {
    listSolid(c);
  }
  if (rb != nullptr) {
    c.body_ = rb;
    rb->attached_.push_back(&c);
    if (rb->body_ != nullptr) {
      buildFixtures(c);
      rb->applyMass();
    }
    return; // a body that takes no part yet builds its colliders when it joins
  }
  const Transform& t = c.transform();
  c.ownPose_ = t.position();
  c.ownPoseDegrees_ = t.rotation();
  if (zone) {
    c.zone_ = zones_.add(c, c.ownPose_, c.ownPoseDegrees_);
    buildFixtures(c);
    return;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = toB2(c.ownPose_);
  def.angle = c.ownPoseDegrees_ * kDegToRad;
  c.ownBody_ = world_->CreateBody(&def);
  buildFixtures(c);
}

void PhysicsWorld::listSolid(Collider2D& c) {
  c.solidIndex_ = solids_.size();
  solids_.push_back(&c);
}

void PhysicsWorld::unlistSolid(Collider2D& c) {
  Collider2D* last = solids_.back();
  solids_[c.solidIndex_] = last;
  last->solidIndex_ = c.solidIndex_;
  solids_.pop_back();
}

void PhysicsWorld::detach(Collider2D& c) {
  contacts_.colliderLeaving(c);
  destroyFixtures(c);
  if (c.ownBody_ != nullptr) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (c.zone_ >= 0) {
    zones_.remove(c.zone_);
    c.zone_ = -1;
  } else {
    unlistSolid(c);
  }
  if (Rigidbody2D* rb = c.body_) {
    std::erase(rb->attached_, &c);
    c.body_ = nullptr;
    rb->applyMass();
  }
}

b2Body* PhysicsWorld::bodyOf(const Collider2D& c) const {
  if (c.ownBody_ != nullptr) {
    return c.ownBody_;
  }
  return c.body_ != nullptr ? c.body_->body_ : nullptr;
}

void PhysicsWorld::buildFixtures(Collider2D& c) {
  b2Body* body = bodyOf(c);
  if (body == nullptr && c.zone_ < 0) {
    return;
  }
  bool underBody = true;
  c.placed_ = placementOf(c, underBody);
  const PhysicsMaterial2D& m = materialOf(c);
  c.appliedFriction_ = m.friction;
  c.appliedBounciness_ = m.bounciness;
  if (body == nullptr) {
    TriggerZones::Sink zone = zones_.shapesOf(c.zone_);
    FixtureBuilder out(zone, c.placed_);
    c.buildShapes(out);
    return;
  }
  b2FixtureDef proto;
  proto.friction = m.friction;
  proto.restitution = m.bounciness;
  proto.density = c.density_;
  proto.isSensor = c.trigger_;
  proto.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  FixtureSink fixtures(*body, proto, c.fixtures_);
  FixtureBuilder out(fixtures, c.placed_);
  c.buildShapes(out);
}

void PhysicsWorld::destroyFixtures(Collider2D& c) {
  if (c.zone_ >= 0) {
    zones_.clearShapes(c.zone_);
  }
  if (b2Body* body = bodyOf(c)) {
    for (b2Fixture* f : c.fixtures_) {
      body->DestroyFixture(f);
    }
  }
  c.fixtures_.clear();
}

ColliderPlacement PhysicsWorld::placementOf(const Collider2D& c, bool& stillUnderBody) const {
  const GameObject* top = c.body_ != nullptr ? &c.body_->gameObject() : &c.gameObject();
  // Compose the local transforms up to the body's object: the result only changes when game
  // code changes one of them, not when the body itself moves.
  Vec2 position{};
  float degrees = 0.f;
  const GameObject* o = &c.gameObject();
  for (; o != nullptr && o != top; o = o->parent()) {
    const Transform& t = o->transform();
    const Vec2 s = t.localScale();
    position = t.localPosition() + rotated({position.x * s.x, position.y * s.y}, t.localRotation());
    degrees += t.localRotation();
  }
  stillUnderBody = o == top;
  // The body's frame is unscaled: the body object's own scale stretches the offsets.
  const Vec2 s = top->transform().lossyScale();
  return {{position.x * s.x, position.y * s.y}, degrees, c.transform().lossyScale()};
}

// ---- materials ----

void PhysicsWorld::refreshMaterials(Rigidbody2D& rb) {
  for (Collider2D* c : rb.attached_) {
    refreshMaterial(*c);
  }
}

void PhysicsWorld::refreshMaterial(Collider2D& c) {
  const PhysicsMaterial2D& m = materialOf(c);
  if (m.friction == c.appliedFriction_ && m.bounciness == c.appliedBounciness_) {
    return;
  }
  c.appliedFriction_ = m.friction;
  c.appliedBounciness_ = m.bounciness;
  b2Body* body = bodyOf(c);
  if (body == nullptr) {
    return;
  }
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
  // A contact mixes the two frictions when it begins: the ones going on must be told.
  const auto mine = [&c](b2Fixture* f) { return f->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(&c); };
  for (b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
    if (mine(e->contact->GetFixtureA()) || mine(e->contact->GetFixtureB())) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  }
}

// ---- the step ----

void PhysicsWorld::fixedStep(float dt) {
  contacts_.hold();
  syncBeforeStep();
  contacts_.stepStarting();
  meetTriggerZones();
  world_->Step(dt, velocityIterations, positionIterations);
  writeBackAfterStep();
  contacts_.stepEnded();
  contacts_.release();
  contacts_.deliver();
}

// Box2D finds its sensors' contacts at the start of its step, where the bodies are now: the
// zones are met at the same moment.
void PhysicsWorld::meetTriggerZones() {
  touches_.clear();
  for (Rigidbody2D* rb : bodies_) {
    if (rb->zonesWait_) {
      rb->zonesWait_ = false;
    } else if (rb->type_ == BodyType::Dynamic) {
      zones_.touching(*rb->body_, touches_);
    }
  }
  contacts_.zonesTouching(touches_);
}

void PhysicsWorld::gatherMoved() {
  movedObjects_.clear();
  movedColliders_.clear();
  engine_.movedTransforms().drain(movedObjects_);
  for (const GameObject* o : movedObjects_) {
    if (o->physicsSlot == 0) {
      continue;
    }
    const Parts& parts = parts_[static_cast<std::size_t>(o->physicsSlot - 1)];
    movedColliders_.insert(movedColliders_.end(), parts.colliders.begin(), parts.colliders.end());
    if (parts.body != nullptr) {
      parts.body->moved_ = true;
    }
  }
  // In the order of the world's list, as when every collider was looked at: Box2D then meets
  // the same changes in the same order, and a replay stays the same.
  std::sort(movedColliders_.begin(), movedColliders_.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->index_ < b->index_; });
}

void PhysicsWorld::syncBeforeStep() {
  // Nothing here calls behaviours (events wait), so the lists stay as they are.
  gatherMoved();
  for (Collider2D* collider : movedColliders_) {
    Collider2D& c = *collider;
    bool underBody = true;
    const ColliderPlacement now = placementOf(c, underBody);
    if (!underBody) {
      // Game code took it out from under its body: it belongs somewhere else now.
      detach(c);
      attach(c);
      continue;
    }
    if (bodyOf(c) == nullptr && c.zone_ < 0) {
      continue; // waiting for its body
    }
    if (now != c.placed_) {
      contacts_.colliderLeaving(c);
      destroyFixtures(c);
      buildFixtures(c);
      if (c.body_ != nullptr) {
        c.body_->applyMass();
      }
    }
    if (c.ownBody_ != nullptr || c.zone_ >= 0) {
      const Vec2 p = c.transform().position();
      const float d = c.transform().rotation();
      if (p != c.ownPose_ || d != c.ownPoseDegrees_) {
        if (c.ownBody_ != nullptr) {
          c.ownBody_->SetTransform(toB2(p), d * kDegToRad);
        } else {
          zones_.move(c.zone_, p, d);
        }
        c.ownPose_ = p;
        c.ownPoseDegrees_ = d;
      }
    }
  }
  // A material may be retuned in place: two numbers to compare per collider that has one
  // (those with neither a material nor a body keep the default, which never changes; a zone
  // pushes nothing).
  for (Collider2D* c : solids_) {
    if (!c->sharedMaterial() && c->body_ == nullptr) {
      continue;
    }
    const PhysicsMaterial2D& m = materialOf(*c);
    if (m.friction != c->appliedFriction_ || m.bounciness != c->appliedBounciness_) {
      refreshMaterial(*c);
    }
  }
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->moved_) {
      continue;
    }
    rb->moved_ = false;
    const Vec2 p = rb->transform().position();
    const float d = rb->transform().rotation();
    if (p == rb->pose_ && d == rb->poseDegrees_) {
      continue;
    }
    rb->body_->SetTransform(toB2(p), d * kDegToRad);
    rb->pose_ = p;
    rb->poseDegrees_ = d;
    rb->bodyPosition_ = fromB2(rb->body_->GetPosition());
    rb->bodyAngle_ = rb->body_->GetAngle();
  }
}

void PhysicsWorld::writeBackAfterStep() {
  for (Rigidbody2D* rb : bodies_) {
    if (rb->type_ == BodyType::Static) {
      continue;
    }
    const Vec2 p = fromB2(rb->body_->GetPosition());
    const float a = rb->body_->GetAngle();
    const bool moved = p != rb->bodyPosition_;
    const bool turned = a != rb->bodyAngle_;
    if (!moved && !turned) {
      continue;
    }
    Transform& t = rb->transform();
    if (moved) {
      t.setPosition(p);
    }
    if (turned) {
      t.setRotation(a * kRadToDeg);
    }
    rb->bodyPosition_ = p;
    rb->bodyAngle_ = a;
    // Read back what the transform holds, so that the next step does not take the rounding of
    // a parent's transform for a move by game code.
    rb->pose_ = t.position();
    rb->poseDegrees_ = t.rotation();
  }
}

} // namespace eng
