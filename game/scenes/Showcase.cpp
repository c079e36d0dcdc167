#include "game/scenes/Showcase.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/flow/CtrlTramos.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameScene.h"

namespace game {

namespace {
// A point of the sky, away from every control: where a player taps to aim and fire.
constexpr eng::Vec2 kOpenSky{640.f, 300.f};
} // namespace

void ShowcaseScript::onStart() {
  if (eng::GameObject* o = engine().find("GameCtrl")) {
    ctrl_ = o->getComponent<GameCtrl>();
  }
  if (ctrl_ != nullptr && ctrl_->powerBar != nullptr) {
    startSequence(run());
  }
}

void ShowcaseScript::onFrame(float /*dt*/) {
  if (release_) {
    engine().input().pointerUp(kOpenSky);
    release_ = false;
  }
  if (!firePerfect_) {
    return;
  }
  const eng::Slider* bar = ctrl_->powerBar;
  const float v = bar->value();
  if (v > lastPower_ && v == bar->maxValue() - bar->maxValue() / 20.f) {
    engine().input().pointerDown(kOpenSky);
    firePerfect_ = false;
    release_ = true;
  }
  lastPower_ = v;
}

eng::Sequence ShowcaseScript::tapAt(eng::Vec2 where) {
  engine().input().pointerDown(where);
  co_await eng::nextFrame();
  engine().input().pointerUp(where);
}

eng::Sequence ShowcaseScript::tapButton(std::string_view name) {
  if (const eng::GameObject* button = engine().find(name)) {
    co_await tapAt(eng::Widget::referenceRectOf(*button).center());
  }
}

eng::Sequence ShowcaseScript::run() {
  co_await eng::wait(0.2f);
  if (engine().find("PanelFirstShow") != nullptr) {
    co_await tapButton("BotonFin");
    co_await eng::wait(0.2f);
  }
  if (until == Until::Menu) {
    co_return;
  }
  if (until == Until::Guide) {
    co_await tapButton("BotonComoJugar");
    co_return;
  }
  co_await tapButton("BotonJugar");
  // The missions the play button shows are left for the aim.
  co_await eng::wait(0.2f);
  co_await tapButton("BotonJugarMisiones");
  co_await eng::wait(0.5f);
  co_await tapAt(kOpenSky); // the angle
  if (until == Until::Aim) {
    co_return;
  }
  // Fire at full power, as a player who has the knack does: a perfect shot.
  firePerfect_ = true;
  while (!ctrl_->powerFijado) {
    co_await eng::nextFrame();
  }
  while (!ctrl_->jugando) {
    co_await eng::nextFrame();
  }
  if (flyAt) {
    // Carried as soon as it flies: the picture can be taken a moment later.
    co_await eng::nextFrame();
    carryTo(*flyAt);
  }
  if (until == Until::Pause) {
    // Paused as soon as the chicken is well on its way, so that any picture of the flight
    // shows the panel.
    co_await eng::wait(0.4f);
    co_await tapButton("ButtonPause");
    co_return;
  }
  for (float gap : {0.8f, 0.35f}) {
    co_await eng::wait(gap);
    co_await tapAt(kOpenSky); // a flap
  }
}

namespace {
// The x range of the ground strips under a block or a variant.
bool groundCovers(const eng::GameObject& holder, float x) {
  for (const eng::GameObject* c : holder.children()) {
    if (!c->compareTag("Ground")) {
      continue;
    }
    if (const auto* edge = c->getComponent<eng::EdgeCollider2D>(); edge != nullptr && !edge->points().empty()) {
      const float left = c->transform().position().x + edge->points().front().x;
      const float right = c->transform().position().x + edge->points().back().x;
      if (x >= left - 60.f && x <= right + 60.f) {
        return true;
      }
    }
  }
  return false;
}

// The highest ground line over x among the strips of a block or a variant, if any is there.
void groundHeight(const eng::GameObject& holder, float x, float& best) {
  for (const eng::GameObject* c : holder.children()) {
    const auto* edge = c->compareTag("Ground") ? c->getComponent<eng::EdgeCollider2D>() : nullptr;
    if (edge == nullptr) {
      continue;
    }
    const eng::Vec2 at = c->transform().position();
    const auto& pts = edge->points();
    for (std::size_t i = 1; i < pts.size(); ++i) {
      const eng::Vec2 a = at + pts[i - 1];
      const eng::Vec2 b = at + pts[i];
      if (x >= a.x && x <= b.x && b.x > a.x) {
        best = std::max(best, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
      }
    }
  }
}
} // namespace

void ShowcaseScript::carryTo(float x) {
  // The blocks in view of x on, the others off, as the zones would have left them.
  float ground = 0.f;
  if (eng::GameObject* bloques = engine().find("Bloques")) {
    for (eng::GameObject* block : bloques->children()) {
      block->makeContents(); // its ground is looked at while it is still hidden
      for (eng::GameObject* variant : block->children()) {
        variant->makeContents();
      }
      bool near = groundCovers(*block, x);
      groundHeight(*block, x, ground);
      for (const eng::GameObject* variant : block->children()) {
        near = near || (variant->activeSelf() && groundCovers(*variant, x));
        if (variant->activeSelf()) {
          groundHeight(*variant, x, ground);
        }
      }
      block->setActive(near);
      if (near) {
        eng::log::info("Showcase: block " + block->name() + " is on at x " + std::to_string(static_cast<int>(x)));
      }
    }
  }
  const eng::Vec2 to{x, ground + 1.2f}; // low over the ground there, hill or not
  if (ctrl_->chicken != nullptr) {
    ctrl_->chicken->transform().setPosition(to);
    if (auto* body = ctrl_->chicken->getComponent<eng::Rigidbody2D>()) {
      body->setVelocity({12.f, 2.f});
    }
  }
  // The camera jumps with it (its rig follows the chicken from this frame on).
  if (eng::GameObject* rig = engine().find("CameraRig")) {
    rig->transform().setPosition(to);
  }
  if (ctrl_->myVirtualCam != nullptr) {
    ctrl_->myVirtualCam->snapToTarget();
  }
  // The stretch there as a flight arriving there finds it: its sky, its layers, its tune.
  if (eng::GameObject* fondo = engine().find("Fondo")) {
    if (auto* tramos = fondo->getComponent<CtrlTramos>()) {
      tramos->saltaAqui();
    }
  }
}

void registerShowcases(eng::Engine& engine) {
  using Until = ShowcaseScript::Until;
  const std::pair<const char*, Until> shows[] = {{"showcase-menu", Until::Menu},
                                                 {"showcase-guide", Until::Guide},
                                                 {"showcase-aim", Until::Aim},
                                                 {"showcase-flight", Until::Flight},
                                                 {"showcase-pause", Until::Pause}};
  for (const auto& [name, until] : shows) {
    // Copied by name: a lambda cannot capture a structured binding before C++20's fix, which
    // clang 14 does not have.
    engine.scenes().registerScene(name, [until = until](eng::Engine& e) {
      buildGameScene(e);
      e.createObject("Showcase").addComponent<ShowcaseScript>().until = until;
    });
  }
}

} // namespace game
