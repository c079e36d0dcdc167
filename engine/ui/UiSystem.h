#pragma once

#include <functional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawBackend.h"
#include "engine/render/Letterbox.h"

namespace eng {

class Button;
class Canvas;
class Engine;
class GameObject;
class UiPainter;
class Widget;

// The user interface as a whole: draws the canvases and sends taps where they belong.
//
// Taps. Once per frame (after the behaviours' frame step), the frame's tap (Input::tapped: the
// first touch that began this frame, or the pointer pressed this frame) is routed:
//   1. Going down from the topmost widget under it, the first one that catches taps decides:
//      an image, a slider or a button does; text does not, unless told so.
//   2. If that widget is, or lies inside, an interactable button, the button is clicked.
//      A button that is not interactable (and whatever lies inside it) lets the tap through, so
//      the search goes on beneath it.
//   3. Any other widget (a panel) swallows the tap.
//   4. A tap on no widget goes to the tap handler the scene has set, if any.
// A button shown in this very frame is met (the tap stops there) but not clicked: the tap
// began before the player could see it.
//
// Keys. Space, Enter or Esc pressed this frame press the topmost button that answers keys
// (Button::answersKeys: the closing button of a dialog), if a tap at its centre would click
// it; the frame's tap then goes nowhere (the window sends Space and Enter as a tap as well).
// Behaviours that read Input themselves can ask hitTest() whether a tap lies on the interface.
class UiSystem : public EngineService {
public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  struct Hit {
    Button* button = nullptr; // the button the tap would click
    Widget* widget = nullptr; // the widget that caught it (the button itself, a panel...)
  };
  [[nodiscard]] Hit hitTest(Vec2 reference) const;
  [[nodiscard]] Button* buttonAt(Vec2 reference) const { return hitTest(reference).button; }

  // Taps that land on no widget. The handler belongs to the scene: loading another scene
  // drops it.
  void setTapHandler(std::function<void(Vec2 reference)> handler) { tapHandler_ = std::move(handler); }
  // Sends one tap through the rules above; true when a button was clicked.
  bool routeTap(Vec2 reference);
  // Presses the button that answers keys, as Space, Enter or Esc do; true if there was one.
  bool pressKeyButton();

  // Draws every canvas; returns the number of pieces drawn.
  int draw(DrawBackend& out, const Letterbox& lb);

  void frame(float dt) override;
  void sceneUnloading() override;

  // Called by canvases and buttons.
  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);
  void forgetButton(const Button* b);

private:
  struct Placed {
    Widget* widget;
    Rect rect;
  };
  [[nodiscard]] std::vector<Canvas*> sortedCanvases() const;
  void collect(GameObject& object, const Rect& parent, std::vector<Placed>& out) const;
  void drawObject(GameObject& object, const Rect& parent, UiPainter& painter) const;
  void release();

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::function<void(Vec2)> tapHandler_;
  Button* pressed_ = nullptr;
};

} // namespace eng
