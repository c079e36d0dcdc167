/*
 * Sets up the first scene in one pass: the stores, a camera for the background colour, a canvas
 * with the title, and the object that carries the flow onwards.
 */
#include "game/scenes/MainScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/flow/CtrlMainScene.h"
#include "game/scenes/Palette.h"
#include "game/scenes/Stores.h"
#include "game/scenes/UiKit.h"

namespace game {

void buildMainScene(eng::Engine& engine) {
  makeStores(engine);
  engine.createObject("Main Camera").addComponent<eng::Camera>().background = palette::kSky;
  eng::GameObject& canvas = engine.createObject("Canvas");
  canvas.addComponent<eng::Canvas>();
  // Offsets grow downwards from the anchor, so -20 lifts the title slightly above the middle.
  kit::label(engine, canvas, "Titulo", "Vortelan", eng::UiRect::at({0.5f, 0.5f}, {0.f, -20.f}, {800.f, 140.f}),
             kit::Style{.size = 110, .color = palette::kButter, .bold = true, .shadow = true});
  engine.createObject("CtrlMainScene").addComponent<CtrlMainScene>();
}

} // namespace game
