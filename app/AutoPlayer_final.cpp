// The bot at the world's end: it rides weapon X (climbing to meet what is ahead, the flame held
// on it), presses start at the reactor, and goes through the chest and the prizes when the
// reactor falls. What it sees there goes into the game's report.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/AutoPlayer.h"
#include "app/BotLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/EstadoJuego.h"

namespace app {

namespace {

constexpr std::array<std::string_view, 4> kTargets{"LabMan", "Camion", "Turbina", "EnergyBarrel"};
// The flame reaches about 5 m ahead of the chicken, level with the weapon under it.
constexpr float kFlameAhead = 5.f;
constexpr float kLookAhead = 14.f;
constexpr float kFlameBelowSeat = 1.06f;
constexpr float kClimbMargin = 0.3f;

} // namespace

void AutoPlayer::watchFinal(game::GameCtrl& ctrl) {
  if (!final_.reactorBefore && ctrl.reactorLifeBar != nullptr && ctrl.jugando) {
    final_.reactorBefore = ctrl.reactorLifeBar->value();
  }
  if (ctrl.finalReached && !final_.eggsAtStart) {
    final_.eggsAtStart = ctrl.huevosActual;
  }
  if (ctrl.finalReached && !ctrl.gameEnded) {
    final_.eggsLeft = ctrl.huevosActual; // the results may add eggs of a level-up after
  }
  const game::CtrlChicken* c = ctrl.myChickenController;
  if (c != nullptr && (c->gettingArmaX || c->armaXActiva || c->finalShooting || ctrl.finalReached)) {
    final_.reached = true;
  }
}

bool AutoPlayer::rideArmaX(game::GameCtrl& ctrl) {
  game::CtrlChicken* c = ctrl.myChickenController;
  if (c == nullptr || !shown(c->buttonArmaX) || ctrl.chicken == nullptr) {
    if (final_.riding) {
      final_.riding = false;
      holdKey(eng::Key::Up, false);
      holdKey(eng::Key::Right, false);
    }
    return false;
  }
  if (!final_.riding) {
    final_.riding = true;
    for (std::string_view tag : kTargets) {
      for (eng::GameObject* t : engine_.findAllWithTag(tag)) {
        final_.targets.push_back(t->id());
      }
    }
  }
  const eng::Vec2 at = ctrl.chicken->transform().position();
  // The nearest target ahead that is still standing decides the height and the flame.
  std::optional<eng::Vec2> next;
  for (std::uint64_t id : final_.targets) {
    const eng::GameObject* t = engine_.findById(id);
    if (t == nullptr || t->destroyed() || !t->activeInHierarchy()) {
      continue;
    }
    const bool wrecked = t->compareTag("Turbina") && t->child(1) != nullptr && t->child(1)->activeSelf();
    const eng::Vec2 p = t->transform().position();
    if (wrecked || p.x < at.x - 1.f || p.x > at.x + kLookAhead) {
      continue;
    }
    if (!next || p.x < next->x) {
      next = p;
    }
  }
  const float wanted = next ? next->y + kFlameBelowSeat : 0.f;
  holdKey(eng::Key::Up, next && at.y < wanted - kClimbMargin);
  holdKey(eng::Key::Right, next && next->x < at.x + kFlameAhead);
  return true;
}

bool AutoPlayer::finalShot(game::GameCtrl& ctrl) {
  if (shown(ctrl.endingGroup)) {
    eng::GameObject& ending = *ctrl.endingGroup;
    if (shown(ending.child(1))) {
      return tapButton(ending.child(1)); // the chest
    }
    if (eng::GameObject* prizes = ending.child(2); shown(prizes)) {
      for (eng::GameObject* prize : prizes->children()) {
        if (shown(prize) && prize->name().starts_with("Premio")) {
          ++final_.prizes;
          return tapButton(prize);
        }
      }
    }
    if (shown(ending.child(3))) {
      return tapButton(findInside(*ending.child(3), "ButtonNuevaPartida"));
    }
    return true; // the chest is opening: wait
  }
  if (shown(ctrl.panelFinalShot)) {
    tapButton(ctrl.panelFinalShot->child(2));
    return true;
  }
  return ctrl.finalReached && !ctrl.gameEnded;
}

void AutoPlayer::noteFinal(GameReport& r) {
  r.finalArea = final_.reached;
  if (ctrl_ != nullptr && ctrl_->reactorLifeBar != nullptr) {
    r.reactorBefore = final_.reactorBefore.value_or(ctrl_->reactorLifeBar->value());
  }
  if (const game::EstadoJuego* estado = game::EstadoJuego::estadoJuego) {
    r.reactorAfter = estado->reactorLifeStatus;
    if (final_.eggsAtStart) {
      r.eggsSpent = *final_.eggsAtStart - final_.eggsLeft;
    }
  }
  for (std::uint64_t id : final_.targets) {
    const eng::GameObject* t = engine_.findById(id);
    const bool wrecked =
        t != nullptr && t->compareTag("Turbina") && t->child(1) != nullptr && t->child(1)->activeSelf();
    if (t == nullptr || t->destroyed() || wrecked) {
      ++r.targetsBurnt;
    }
  }
  r.finalPrizes = final_.prizes;
  final_ = {};
}

} // namespace app
