#include "game/flow/CtrlFases.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/SceneRefs.h"

namespace game {

void CtrlFases::onTriggerBegin(eng::Collider2D& other) {
  if (!other.gameObject().compareTag("Chicken")) {
    return;
  }
  auto* zona = gameObject().getComponent<eng::BoxCollider2D>();
  // Two chicken colliders may begin in the same step: the zone's switch is already spent.
  if (zona != nullptr && !zona->enabled()) {
    return;
  }
  if (zona != nullptr) {
    zona->setEnabled(false);
  }
  startSequence(activaPosterior());
  setShown(bloqueAnterior, false);
}

eng::Sequence CtrlFases::activaPosterior() {
  // The block ahead comes alive on the next frame, not inside the contact dispatch.
  co_await eng::nextFrame();
  setShown(bloquePosterior, true);
}

} // namespace game
