/*
 * Keeps the sprite on the render system's list for as long as it is enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderSystem.h"

namespace eng {

void SpriteRenderer::onEnable() {
  engine().service<RenderSystem>().addSprite(this);
}
void SpriteRenderer::onDisable() {
  engine().service<RenderSystem>().removeSprite(this);
}

} // namespace eng
