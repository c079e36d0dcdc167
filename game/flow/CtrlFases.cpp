#include "game/flow/CtrlFases.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/flow/SceneRefs.h"

namespace game {

void CtrlFases::onTriggerBegin(eng::Collider2D& other) {
  if (!other.gameObject().compareTag("Chicken")) {
    return;
  }
  // The zone fires once: with its collider off, a chicken that bounces back passes freely.
  if (auto* zona = gameObject().getComponent<eng::BoxCollider2D>()) {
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
