#include "game/flow/CtrlIntermedios.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/SceneRefs.h"

namespace game {

void CtrlIntermedios::onStart() {
  if (bloqueMonedas == nullptr) {
    return;
  }
  // The world's zones start together and all carry the same block: a sibling that has walked it
  // with the tree unchanged since hands over what it found (a walk of every coin for each zone
  // cost more than the rest of a game's start).
  const bool fresh = monedasSPR.empty() && monedasCC2D.empty();
  if (const CtrlIntermedios* done = walkedSibling()) {
    monedasSPR.insert(monedasSPR.end(), done->monedasSPR.begin(), done->monedasSPR.end());
    monedasCC2D.insert(monedasCC2D.end(), done->monedasCC2D.begin(), done->monedasCC2D.end());
  } else {
    recogeMonedas(*bloqueMonedas);
  }
  walkedAt_ = engine().treeVersion();
  walkedFresh_ = fresh;
}

const CtrlIntermedios* CtrlIntermedios::walkedSibling() const {
  const eng::GameObject* parent = gameObject().parent();
  if (parent == nullptr) {
    return nullptr;
  }
  const std::uint64_t now = engine().treeVersion();
  for (const eng::GameObject* o : parent->children()) {
    const auto* z = o != &gameObject() ? o->getComponent<CtrlIntermedios>() : nullptr;
    // Only a zone whose lists were empty before its walk: one given some beforehand holds those too.
    if (z != nullptr && z->walkedFresh_ && z->walkedAt_ == now && z->bloqueMonedas == bloqueMonedas) {
      return z;
    }
  }
  return nullptr;
}

// Only active objects count: a coin switched off in the scene stays out of the reuse.
void CtrlIntermedios::recogeMonedas(eng::GameObject& object) {
  if (!object.activeInHierarchy()) {
    return;
  }
  if (object.compareTag("Moneda")) {
    if (auto* sprite = object.getComponent<eng::SpriteRenderer>()) {
      monedasSPR.push_back(sprite);
    }
    if (auto* circle = object.getComponent<eng::CircleCollider2D>()) {
      monedasCC2D.push_back(circle);
    }
  }
  for (eng::GameObject* child : object.children()) {
    recogeMonedas(*child);
  }
}

void CtrlIntermedios::onTriggerBegin(eng::Collider2D& other) {
  if (!other.gameObject().compareTag("Chicken")) {
    return;
  }
  // The zone fires once: with its collider off, a chicken that bounces back passes freely.
  if (auto* zona = gameObject().getComponent<eng::BoxCollider2D>()) {
    zona->setEnabled(false);
  }
  setShown(bloqueAnterior, false);
  setShown(bloquePosterior, true);
  if (bloqueMonedas != nullptr && posicionObjetivo != nullptr) {
    bloqueMonedas->setParent(posicionObjetivo);
    bloqueMonedas->transform().setPosition(posicionObjetivo->transform().position());
  }
  startSequence(restauraMonedas());
}

void CtrlIntermedios::muestraMonedas() {
  for (eng::SpriteRenderer* sprite : monedasSPR) {
    sprite->setEnabled(true);
  }
  for (eng::CircleCollider2D* circle : monedasCC2D) {
    circle->setEnabled(true);
  }
}

eng::Sequence CtrlIntermedios::restauraMonedas() {
  co_await eng::nextFrame();
  muestraMonedas();
  // A coin the chicken took in the moment of the move is given back once more.
  co_await eng::wait(0.2f);
  muestraMonedas();
}

} // namespace game
