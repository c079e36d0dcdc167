/*
 * Draws the canvases in sorting order and routes taps and keys to the widgets on them. Drawing and
 * hit testing walk the same object trees with the same visibility tests and rectangles, so the
 * widget drawn last is the first one tried for a tap. Each frame first lets go of a button whose
 * press has ended, then offers a key press to the dialog's button, and only then routes the tap.
 * The pressed button is remembered between frames and must be forgotten before it goes away.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/Widget.h"

namespace eng {

namespace {
const Rect kScreen{0.f, 0.f, Letterbox::kReference.x, Letterbox::kReference.y};

// The rectangle an object gives its children: that of its first widget.
Rect placeOf(const GameObject& o, const Rect& parent) {
  // A canvas starts again from the whole screen, whatever its parent or its own widget's
  // rectangle.
  if (o.getComponent<Canvas>() != nullptr) {
    return kScreen;
  }
  const Widget* w = o.getComponent<Widget>();
  return w != nullptr ? w->rect.resolve(parent) : parent;
}

// The nearest button on the object or above it, up to its canvas.
Button* owningButton(const GameObject& o) {
  for (const GameObject* g = &o; g != nullptr; g = g->parent()) {
    if (auto* b = g->getComponent<Button>()) {
      return b;
    }
    // Tested after the button, so a button on the canvas object itself still counts.
    if (g->getComponent<Canvas>() != nullptr) {
      break;
    }
  }
  return nullptr;
}
} // namespace

void UiSystem::addCanvas(Canvas* c) {
  // Adding a canvas twice has no effect; otherwise it would be drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) {
    canvases_.push_back(c);
  }
}

void UiSystem::removeCanvas(Canvas* c) {
  std::erase(canvases_, c);
}

void UiSystem::forgetButton(const Button* b) {
  // Only the pointer is dropped, so that release() does not later write held_ through it.
  if (pressed_ == b) {
    pressed_ = nullptr;
  }
}

std::vector<Canvas*> UiSystem::sortedCanvases() const {
  std::vector<Canvas*> out = canvases_;
  // Stable, so canvases of equal sortingOrder stay in the order they were added, the later one on
  // top.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// Appends the visible widgets in drawing order, parent before children. Its tests and rectangles
// must stay in step with drawObject(), or taps would land on something other than what is seen.
void UiSystem::collect(GameObject& object, const Rect& parent, std::vector<Placed>& out) const {
  if (!object.activeInHierarchy() || object.destroyed()) {
    return;
  }
  for (const auto& b : object.behaviours()) {
    if (auto* w = dynamic_cast<Widget*>(b.get());
        w != nullptr && !w->hidden && (w->enabled() || w->drawnWhenDisabled())) {
      out.push_back({w, object.getComponent<Canvas>() != nullptr ? kScreen : w->rect.resolve(parent)});
    }
  }
  const Rect mine = placeOf(object, parent);
  for (GameObject* c : object.children()) {
    // A nested canvas is a root of its own in sortedCanvases(); going into it here would place its
    // widgets twice.
    if (c->getComponent<Canvas>() == nullptr) {
      collect(*c, mine, out);
    }
  }
}

UiSystem::Hit UiSystem::hitTest(Vec2 reference) const {
  std::vector<Placed> placed;
  for (Canvas* c : sortedCanvases()) {
    collect(c->gameObject(), kScreen, placed);
  }
  // The last drawn is on top. (A reverse loop rather than views::reverse, which clang 14
  // cannot compile against this standard library.)
  for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
    const Placed& p = *it;
    Widget* w = p.widget;
    if (!w->raycastTarget || !p.rect.contains(reference)) {
      continue;
    }
    auto* b = dynamic_cast<Button*>(w);
    if (b == nullptr) {
      b = owningButton(w->gameObject());
    }
    if (b != nullptr && !b->canBeClicked()) {
      continue; // a dimmed button lets taps through
    }
    // b is null for a plain panel: the widget alone tells routeTap() that the tap was caught.
    return {b, w};
  }
  return {};
}

bool UiSystem::routeTap(Vec2 reference) {
  const Hit hit = hitTest(reference);
  if (hit.button != nullptr && hit.button->justShown()) {
    return false; // not seen yet: the tap began before it appeared, and stops there
  }
  if (hit.button != nullptr) {
    release();
    // Recorded before click(), so that if the click leads to forgetButton() or sceneUnloading(),
    // pressed_ stays null afterwards.
    pressed_ = hit.button;
    pressed_->held_ = true;
    hit.button->click();
    return true;
  }
  if (hit.widget == nullptr && tapHandler_) {
    // As with a button's handler: it may set another handler, which then stays.
    std::function<void(Vec2)> handler = std::move(tapHandler_);
    // A moved-from std::function may still hold something; the explicit null makes the test after
    // the call tell whether a new handler was set.
    tapHandler_ = nullptr;
    handler(reference);
    if (!tapHandler_) {
      tapHandler_ = std::move(handler);
    }
  }
  return false;
}

bool UiSystem::pressKeyButton() {
  std::vector<Placed> placed;
  for (Canvas* c : sortedCanvases()) {
    collect(c->gameObject(), kScreen, placed);
  }
  for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
    const Placed& p = *it;
    auto* b = dynamic_cast<Button*>(p.widget);
    if (b == nullptr || !b->answersKeys || !b->canBeClicked() || b->justShown()) {
      continue;
    }
    // Covered by another panel, it is not the dialog on top.
    if (hitTest(p.rect.center()).button != b) {
      continue;
    }
    // Ends any earlier press; a key click does not mark its own button as held.
    release();
    b->click();
    return true;
  }
  return false;
}

void UiSystem::release() {
  if (pressed_ != nullptr) {
    pressed_->held_ = false;
    pressed_ = nullptr;
  }
}

void UiSystem::frame(float /*dt*/) {
  const Input& in = engine_.input();
  // Both must be over: a press lasts while the pointer is held or any finger is down.
  if (pressed_ != nullptr && !in.pointerHeld() && in.touchCount() == 0) {
    release();
  }
  const bool key =
      in.keyPressedThisFrame(Key::Space) || in.keyPressedThisFrame(Key::Enter) || in.keyPressedThisFrame(Key::Escape);
  if (key && pressKeyButton()) {
    return;
  }
  Vec2 where;
  if (in.tapped(&where)) {
    routeTap(where);
  }
}

void UiSystem::sceneUnloading() {
  tapHandler_ = nullptr;
  release();
}

int UiSystem::draw(DrawBackend& out, const Letterbox& lb) {
  UiPainter painter(out, lb);
  for (Canvas* c : sortedCanvases()) {
    drawObject(c->gameObject(), kScreen, painter);
  }
  return painter.drawn();
}

void UiSystem::drawObject(GameObject& object, const Rect& parent, UiPainter& painter) const {
  if (!object.activeInHierarchy() || object.destroyed()) {
    return;
  }
  const Color saved = painter.tint();
  const bool isCanvas = object.getComponent<Canvas>() != nullptr;
  for (const auto& b : object.behaviours()) {
    auto* w = dynamic_cast<Widget*>(b.get());
    if (w == nullptr || w->hidden || !(w->enabled() || w->drawnWhenDisabled())) {
      continue;
    }
    if (const auto* button = dynamic_cast<const Button*>(w); button != nullptr && button->enabled()) {
      // Tints this button, the behaviours after it on the object and the whole subtree. Nested
      // tints multiply: 128 inside 128 gives 64.
      painter.setTint(UiPainter::multiply(painter.tint(), button->stateTint()));
    }
    w->draw(painter, isCanvas ? kScreen : w->rect.resolve(parent));
  }
  const Rect mine = placeOf(object, parent);
  for (GameObject* c : object.children()) {
    if (c->getComponent<Canvas>() == nullptr) {
      drawObject(*c, mine, painter);
    }
  }
  // Puts the tint back, so that siblings drawn next are not dimmed too.
  painter.setTint(saved);
}

} // namespace eng
