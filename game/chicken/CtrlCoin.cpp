#include "game/chicken/CtrlCoin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void CtrlCoin::onEnable() {
  // Only a pulled coin has anything to do on a step: the others (most of a long world's) are
  // not called.
  setFixedStepping(atracted);
  if (!primeraVez_) {
    return;
  }
  primeraVez_ = false;
  startPos = transform().localPosition();
  myParent = gameObject().parent();
}

// A magnet that ends while the coin is still on its way hides it along with itself; shown
// again, the coin would be part of the chicken's own body and could never meet it. It goes
// back to its block instead, on the next frame, once the hiding is over.
void CtrlCoin::onDisable() {
  if (atracted) {
    invoke("vuelveAlBloque", 0.f, [this] {
      if (atracted) {
        vuelveAlBloque();
      }
    });
  }
}

void CtrlCoin::onFixedStep(float dt) {
  if (!atracted || puntoDeAtraccion == nullptr) {
    return;
  }
  const eng::Vec2 target = puntoDeAtraccion->transform().position();
  transform().setPosition(eng::Vec2::moveTowards(transform().position(), target, dt * atractSpeed));
  atractSpeed += kAtractSpeedGain;
}

void CtrlCoin::onTriggerBegin(eng::Collider2D& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag("MagnetRadius")) {
    // Under the magnet the coin rides along with the chicken while it closes in.
    gameObject().setParent(&o);
    puntoDeAtraccion = &o;
    atracted = true;
    setFixedStepping(true);
  }
  if (o.compareTag("Chicken")) {
    // The chicken has counted and hidden it already; put it back where its block keeps it.
    vuelveAlBloque();
  }
}

void CtrlCoin::vuelveAlBloque() {
  gameObject().setParent(myParent, false);
  transform().setLocalPosition(startPos);
  atracted = false;
  atractSpeed = kAtractSpeedStart;
  setFixedStepping(false);
}

} // namespace game
