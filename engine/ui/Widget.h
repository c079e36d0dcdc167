#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiRect.h"

namespace eng {

class GameObject;
class UiPainter;

// The base of the interface's pieces: a behaviour placed by a rectangle inside its parent's
// (or the canvas's) rectangle. A widget on an object with no widget of its own parent is placed
// in the nearest ancestor that has one. A Widget of its own draws nothing: it groups others.
// Widgets are drawn parent first, then children in order; a hidden object hides its subtree.
class Widget : public Behaviour {
public:
  Widget() = default;
  explicit Widget(UiRect r) : rect(r) {}

  UiRect rect;
  // Whether taps stop here: a tap on a panel does not reach what lies beneath it.
  bool raycastTarget = false;
  // Put out of sight for a while (under a panel): neither drawn nor tapped, whatever its
  // enabled state, which stays the game's.
  bool hidden = false;

  // The rectangle on the reference screen, through the parents.
  [[nodiscard]] Rect referenceRect() const;
  // The rectangle of any object of the interface (the whole screen above the canvas).
  [[nodiscard]] static Rect referenceRectOf(const GameObject& object);

  virtual void draw(UiPainter& /*painter*/, const Rect& /*referenceRect*/) {}
  // A widget whose component is disabled is not drawn, except where this says otherwise.
  [[nodiscard]] virtual bool drawnWhenDisabled() const { return false; }
};

} // namespace eng
