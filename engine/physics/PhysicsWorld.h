#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/TriggerZones.h"

class b2Body;
class b2World;

namespace eng {

class Collider2D;
class Engine;
class GameObject;
class Rigidbody2D;

// The one Box2D world of an engine (engine.service<PhysicsWorld>()). Each physics step it
// brings the bodies to where game code put their objects (looking only under the transforms
// written since the last step, see MovedTransforms), steps Box2D, writes the moving
// bodies back into their transforms and then sends the contacts of the step to behaviours.
//
// Only what takes part is in Box2D: bodies and fixtures come and go with the enabled state of
// their components, so inactive objects cost nothing in a step. Static triggers are not in Box2D
// at all (TriggerZones): Box2D holds the moving bodies and the solid ground they meet.
class PhysicsWorld : public EngineService {
public:
  static constexpr Vec2 kDefaultGravity{0.f, -9.81f};

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  [[nodiscard]] Vec2 gravity() const;
  void setGravity(Vec2 gravity);
  int velocityIterations = 8;
  int positionIterations = 3;
  // Static triggers held outside Box2D (the default) or as Box2D static bodies, as they once
  // were: the two meet the same bodies at the same steps. Those in the world move over at once.
  [[nodiscard]] bool triggersOutsideBox2D() const { return triggersOutside_; }
  void setTriggersOutsideBox2D(bool on);

  [[nodiscard]] b2World& box2d() { return *world_; }
  // The bodies taking part: Box2D's and the static triggers held outside it.
  [[nodiscard]] int bodyCount() const;
  [[nodiscard]] int triggerZoneCount() const { return zones_.count(); }
  [[nodiscard]] const TriggerZones& triggerZones() const { return zones_; }
  [[nodiscard]] bool isTouching(const Collider2D& a, const Collider2D& b) const { return contacts_.isTouching(a, b); }

  void fixedStep(float dt) override;

  // Used by the components as they join and leave the world.
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void rebuildCollider(Collider2D& c);
  void refreshMaterials(Rigidbody2D& rb);
  void refreshMaterial(Collider2D& c);
  // After a change of body type: Box2D ends the body's contacts at once, and a body that is no
  // longer dynamic meets no static trigger either.
  void bodyTypeChanged(Rigidbody2D& rb);

private:
  // Keeps contact events waiting while an update of the world is under way.
  class Hold;
  // An object's components in the world.
  struct Parts {
    std::vector<Collider2D*> colliders;
    Rigidbody2D* body = nullptr;
  };
  Parts& partsOf(GameObject& o);
  void releaseParts(GameObject& o);

  void attach(Collider2D& c);
  void detach(Collider2D& c);
  void listSolid(Collider2D& c);
  void unlistSolid(Collider2D& c);
  void buildFixtures(Collider2D& c);
  void destroyFixtures(Collider2D& c);
  [[nodiscard]] b2Body* bodyOf(const Collider2D& c) const;
  [[nodiscard]] bool heldAsZone(const Collider2D& c, const Rigidbody2D* rb) const {
    return triggersOutside_ && c.trigger_ && rb == nullptr;
  }
  [[nodiscard]] ColliderPlacement placementOf(const Collider2D& c, bool& stillUnderBody) const;
  // The colliders (in the world's order) and bodies under the transforms written since the
  // last step: the only ones that can have moved.
  void gatherMoved();
  void syncBeforeStep();
  void meetTriggerZones();
  void writeBackAfterStep();

  Engine& engine_;
  std::unique_ptr<b2World> world_;
  ContactTracker contacts_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> solids_; // those held in Box2D (not zones)
  TriggerZones zones_;
  bool triggersOutside_ = true;
  std::vector<TriggerZones::Touch> touches_; // kept between steps for their memory
  std::uint64_t nextSerial_ = 1;
  std::vector<Parts> parts_; // by each object's physicsSlot - 1
  std::vector<int> freeSlots_;
  std::vector<GameObject*> movedObjects_; // kept between steps for their memory
  std::vector<Collider2D*> movedColliders_;
};

} // namespace eng
