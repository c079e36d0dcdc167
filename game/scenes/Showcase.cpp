#include "game/scenes/Showcase.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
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
  co_await eng::wait(0.7f);
  co_await tapAt(kOpenSky); // the angle
  if (until == Until::Aim) {
    co_return;
  }
  // Fire at full power, as a player who has the knack does: a perfect shot.
  firePerfect_ = true;
  while (!ctrl_->powerFijado) {
    co_await eng::nextFrame();
  }
  for (float gap : {0.8f, 0.35f}) {
    co_await eng::wait(gap);
    co_await tapAt(kOpenSky); // a flap
  }
  if (until == Until::Pause) {
    co_await eng::wait(0.3f);
    co_await tapButton("ButtonPause");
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
    engine.scenes().registerScene(name, [until](eng::Engine& e) {
      buildGameScene(e);
      e.createObject("Showcase").addComponent<ShowcaseScript>().until = until;
    });
  }
}

} // namespace game
