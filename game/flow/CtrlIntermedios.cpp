#include "game/flow/CtrlIntermedios.h"

#include "engine/core/Engine.h"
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
  const std::uint64_t frame = engine().time().frameCount;
  if (compartidas != nullptr && compartidas->found != nullptr && compartidas->frame == frame) {
    monedas = compartidas->found;
    return;
  }
  auto found = std::make_shared<Monedas>();
  recogeMonedas(*bloqueMonedas, *found);
  monedas = found;
  if (compartidas != nullptr) {
    *compartidas = {frame, monedas};
  }
}

// Only active objects count: a coin switched off in the scene stays out of the reuse.
void CtrlIntermedios::recogeMonedas(eng::GameObject& object, Monedas& into) {
  if (!object.activeInHierarchy()) {
    return;
  }
  if (object.compareTag("Moneda")) {
    if (auto* sprite = object.getComponent<eng::SpriteRenderer>()) {
      into.sprites.push_back(sprite);
    }
    if (auto* circle = object.getComponent<eng::CircleCollider2D>()) {
      into.circles.push_back(circle);
    }
  }
  for (eng::GameObject* child : object.children()) {
    recogeMonedas(*child, into);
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
  if (monedas == nullptr) {
    return;
  }
  for (eng::SpriteRenderer* sprite : monedas->sprites) {
    sprite->setEnabled(true);
  }
  for (eng::CircleCollider2D* circle : monedas->circles) {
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
