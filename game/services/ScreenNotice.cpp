/*
 * Puts a message strip on a canvas of its own and takes it away after some seconds. Both show
 * overloads end in the one that builds the objects; frame counts left_ down and calls hide. A
 * non-null view_ means a message is up.
 */
#include "game/services/ScreenNotice.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/persistence/EstadoJuego.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {
constexpr int kNoticeCanvasOrder = 110; // over everything, adverts too
} // namespace

// Falls back to English while there is no EstadoJuego.
void ScreenNotice::show(std::string_view es, std::string_view en, float seconds) {
  const bool spanish = EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->languageDetected == 0;
  show(std::string(spanish ? es : en), seconds);
}

void ScreenNotice::show(std::string text, float seconds) {
  hide();
  text_ = std::move(text);
  left_ = seconds;
  eng::GameObject& root = engine_.createObject("Aviso");
  root.addComponent<eng::Canvas>().sortingOrder = kNoticeCanvasOrder;
  eng::Image& strip =
      kit::panel(engine_, root, "Tira", eng::UiRect::at({0.f, 0.f}, {24.f, 20.f}, {770.f, 96.f}), "ui/panel_dark");
  strip.raycastTarget = false; // a message never stands in the way of a tap
  kit::label(engine_, strip.gameObject(), "Texto", text_, eng::UiRect::at({0.5f, 0.5f}, {}, {740.f, 84.f}),
             kit::Style{.size = 28, .color = palette::kCream, .bold = true});
  view_ = &root;
}

void ScreenNotice::frame(float /*dt*/) {
  if (view_ == nullptr) {
    return;
  }
  left_ -= engine_.time().unscaledDeltaTime;
  if (left_ <= 0.f) {
    hide();
  }
}

// text_ stays, so text() still gives the last message afterwards.
void ScreenNotice::hide() {
  if (view_ != nullptr) {
    engine_.destroy(*view_);
    view_ = nullptr;
  }
}

// Only forgets the pointer, so that a later hide does not destroy an object that went with the
// scene.
void ScreenNotice::sceneUnloading() {
  view_ = nullptr;
}

} // namespace game
