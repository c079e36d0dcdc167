/*
 * Registers the canvas with UiSystem on enable and removes it on disable.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::onEnable() {
  engine().service<UiSystem>().addCanvas(this);
}
void Canvas::onDisable() {
  engine().service<UiSystem>().removeCanvas(this);
}

} // namespace eng
