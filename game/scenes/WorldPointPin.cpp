/*
 * Turns the object's world position into a widget position once, on creation, so later camera
 * movement does not shift it.
 */
#include "game/scenes/WorldPointPin.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Widget.h"

namespace game {

void WorldPointPin::onCreate() {
  auto* widget = gameObject().getComponent<eng::Widget>();
  const eng::Camera* camera = engine().service<eng::RenderSystem>().mainCamera();
  // Lacking either one, the widget's rectangle stays as it was set up.
  if (widget == nullptr || camera == nullptr) {
    return;
  }
  const eng::Vec2 seen = camera->worldToScreen(transform().position());
  const eng::Rect parent = gameObject().parent() != nullptr
                               ? eng::Widget::referenceRectOf(*gameObject().parent())
                               : eng::Rect{0.f, 0.f, camera->referenceSize.x, camera->referenceSize.y};
  widget->rect.anchorMin = {0.f, 0.f};
  widget->rect.anchorMax = {0.f, 0.f};
  widget->rect.pivot = {0.5f, 0.5f};
  // Seen at (500, 300) in a parent starting at (100, 50), it lands at (400, 250); without a parent
  // nothing is subtracted.
  widget->rect.position = {seen.x - parent.x, seen.y - parent.y};
}

} // namespace game
