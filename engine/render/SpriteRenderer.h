#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace eng {

// Draws a sprite centred on its object, through the main camera. Sprites are drawn by sorting
// layer, then by order within the layer, then in the order they were enabled.
class SpriteRenderer : public Behaviour {
public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteName, Vec2 worldSize = {1.f, 1.f})
      : sprite(std::move(spriteName)), size(worldSize) {}

  std::string sprite;  // asset name, "world/cloud" for assets/sprites/world/cloud.svg
  Vec2 size{1.f, 1.f}; // world units, before the object's scale
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool visible = true;

  void onEnable() override;
  void onDisable() override;

private:
  friend class RenderSystem;
  static constexpr std::size_t kUnlisted = ~std::size_t{0};
  std::size_t listedAt_ = kUnlisted; // its place in the render system's list
};

} // namespace eng
