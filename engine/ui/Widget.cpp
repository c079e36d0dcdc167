/*
 * Finds a widget's rectangle on the reference screen by resolving each ancestor's rectangle from
 * the top down.
 */
#include "engine/ui/Widget.h"

#include "engine/core/GameObject.h"
#include "engine/render/Letterbox.h"
#include "engine/ui/Canvas.h"

namespace eng {

Rect Widget::referenceRect() const {
  return referenceRectOf(gameObject());
}

Rect Widget::referenceRectOf(const GameObject& object) {
  const Rect screen{0.f, 0.f, Letterbox::kReference.x, Letterbox::kReference.y};
  if (object.getComponent<Canvas>() != nullptr) {
    return screen;
  }
  // The recursion ends at a canvas or at an object without a parent, both starting from the whole
  // screen.
  const Rect parent = object.parent() != nullptr ? referenceRectOf(*object.parent()) : screen;
  const Widget* w = object.getComponent<Widget>();
  return w != nullptr ? w->rect.resolve(parent) : parent;
}

} // namespace eng
