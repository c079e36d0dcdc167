#include "game/chicken/CtrlBubbleItem.h"

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/flow/ADestruir.h"

namespace game {

void CtrlBubbleItem::onEnable() {
  if (!primeraVez_) {
    return;
  }
  primeraVez_ = false;
  startSequence("rotandoObjetos", rotandoObjetos());
}

eng::Sequence CtrlBubbleItem::rotandoObjetos() {
  // Items are looked up by id on every turn: one the chicken has eaten may be gone already.
  std::vector<std::uint64_t> ids;
  for (eng::GameObject* item : itemsForPickUp) {
    if (item != nullptr) {
      ids.push_back(item->id());
    }
  }
  // An empty bubble has nothing to wait on: it would cycle for ever within one frame.
  while (!explotada && !ids.empty()) {
    for (const std::uint64_t id : ids) {
      if (eng::GameObject* item = vivo(id); item != nullptr && !explotada) {
        item->setActive(true);
      }
      co_await eng::wait(kItemSeconds);
      if (eng::GameObject* item = vivo(id)) {
        item->setActive(false);
      }
    }
  }
}

eng::GameObject* CtrlBubbleItem::vivo(std::uint64_t id) const {
  eng::GameObject* item = engine().findById(id);
  return item != nullptr && !item->destroyed() ? item : nullptr;
}

void CtrlBubbleItem::onTriggerBegin(eng::Collider2D& other) {
  if (!other.gameObject().compareTag("Chicken")) {
    return;
  }
  explotada = true;
  if (auto* circle = gameObject().getComponent<eng::CircleCollider2D>()) {
    circle->setEnabled(false);
  }
  if (auto* anim = gameObject().getComponent<eng::Animator>()) {
    anim->setEnabled(true);
  }
  if (auto* fin = gameObject().getComponent<ADestruir>()) {
    fin->setEnabled(true);
  }
}

} // namespace game
