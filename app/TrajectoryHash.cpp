/*
 * Folds the chicken's motion into a running hash, looking up the scene's GameCtrl when it has none
 * cached. Steps without a controller or body change neither the hash nor the count.
 */
#include "app/TrajectoryHash.h"

#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/GameCtrl.h"

namespace app {

std::uint64_t TrajectoryHash::mix(std::uint64_t hash, std::uint32_t word) {
  constexpr std::uint64_t kPrime = 1099511628211ull;
  for (int i = 0; i < 4; ++i) {
    hash ^= (word >> (8 * i)) & 0xffu;
    hash *= kPrime;
  }
  return hash;
}

void TrajectoryHash::fixedStep(float /*dt*/) {
  if (ctrl_ == nullptr) {
    eng::GameObject* o = engine_.find("GameCtrl");
    ctrl_ = o != nullptr ? o->getComponent<game::GameCtrl>() : nullptr;
  }
  if (ctrl_ == nullptr || ctrl_->chickenRigid == nullptr) {
    return;
  }
  const eng::Vec2 p = ctrl_->chickenRigid->position();
  const eng::Vec2 v = ctrl_->chickenRigid->velocity();
  for (float f : {p.x, p.y, v.x, v.y}) {
    // Raw bits are hashed, so 0.0 and -0.0 differ.
    hash_ = mix(hash_, std::bit_cast<std::uint32_t>(f));
  }
  ++steps_;
}

void TrajectoryHash::sceneUnloading() {
  // The next fixed step looks the controller up again.
  ctrl_ = nullptr;
}

} // namespace app
