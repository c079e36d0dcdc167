/*
 * Builds the widgets of the interface: each builder creates an object under the given parent, adds
 * its component, sets the shared look and returns a reference, so a caller can still adjust what
 * it gets. The two wide buttons both go through buttonShell, which adds the frame and the icon and
 * hands back the rectangle left for the label. Labels in two languages are a pair of texts laid
 * over each other, with a LanguageChanger on the object that holds them.
 */
#include "game/scenes/UiKit.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widget.h"
#include "game/services/LanguageChanger.h"

namespace game::kit {

namespace {
// Corners of the art that must not stretch (assets/README.md).
constexpr float kPanelBorder = 28.f;
constexpr float kButtonBorder = 30.f;
constexpr float kBarBorder = 18.f;
// The buttons' lip is drawn at their bottom: their labels sit a little higher to look centred.
constexpr float kLipLift = -4.f;
} // namespace

eng::GameObject& group(eng::Engine& e, eng::GameObject& parent, std::string name, eng::UiRect rect) {
  eng::GameObject& o = e.createObject(std::move(name), &parent);
  o.addComponent<eng::Widget>(rect);
  return o;
}

eng::Image& veil(eng::Engine& e, eng::GameObject& parent, std::string name, eng::Color color) {
  auto& img = e.createObject(std::move(name), &parent).addComponent<eng::Image>("", eng::UiRect::fill());
  // raycastTarget is left as it is here, unlike in picture, because the veil has to catch the
  // taps.
  img.color = color;
  return img;
}

eng::Image& picture(eng::Engine& e, eng::GameObject& parent, std::string name, std::string sprite, eng::UiRect rect,
                    eng::Color tint) {
  auto& img = e.createObject(std::move(name), &parent).addComponent<eng::Image>(std::move(sprite), rect);
  img.color = tint;
  img.preserveAspect = true;
  // An icon lies on top of its button, so it must not take the tap meant for the button below. A
  // caller that wants a picture to be tapped sets this back on the returned image.
  img.raycastTarget = false;
  return img;
}

eng::Image& panel(eng::Engine& e, eng::GameObject& parent, std::string name, eng::UiRect rect, std::string sprite) {
  auto& img = e.createObject(std::move(name), &parent).addComponent<eng::Image>(std::move(sprite), rect);
  img.sliceBorder = kPanelBorder;
  return img;
}

eng::Text& label(eng::Engine& e, eng::GameObject& parent, std::string name, std::string text, eng::UiRect rect,
                 const Style& style) {
  auto& t = e.createObject(std::move(name), &parent).addComponent<eng::Text>(std::move(text), rect, style.size);
  t.color = style.color;
  t.bold = style.bold;
  t.align = style.align;
  if (style.shadow) {
    t.shadowColor = palette::kShadow;
  }
  return t;
}

eng::GameObject& labelPair(eng::Engine& e, eng::GameObject& parent, const std::string& name, std::string es,
                           std::string en, eng::UiRect rect, const Style& style) {
  // The group alone carries the rectangle and both texts fill it, so they share one place and
  // exactly one of them may be active. The name is used three times, which is why it is not moved:
  // "Texto" gives "Texto", "TextoEs" and "TextoEn".
  eng::GameObject& pair = group(e, parent, name, rect);
  eng::Text& textEs = label(e, pair, name + "Es", std::move(es), eng::UiRect::fill(), style);
  eng::Text& textEn = label(e, pair, name + "En", std::move(en), eng::UiRect::fill(), style);
  auto& changer = pair.addComponent<LanguageChanger>();
  changer.textEs = &textEs.gameObject();
  changer.textEn = &textEn.gameObject();
  // The changer decides when it starts, a frame after its panel is first shown: until then the
  // pair already shows the player's language rather than both at once.
  const bool english = playerReadsEnglish();
  changer.textEs->setActive(!english);
  changer.textEn->setActive(english);
  return pair;
}

namespace {
// The button's frame and icon; returns where its label goes.
eng::UiRect buttonShell(eng::Engine& e, eng::GameObject& o, eng::UiRect rect, eng::Color color,
                        std::function<void()> onClick, std::string icon) {
  auto& b = o.addComponent<eng::Button>("ui/button", rect);
  b.sliceBorder = kButtonBorder;
  b.color = color;
  b.onClick = std::move(onClick);
  // The icon's side, its offset and the room for the label all derive from this height, so
  // rect.size.y has to be the button's real height. At 100 the icon is 62 wide and textLeft is 30
  // + 46.5 = 76.5.
  const float h = rect.size.y;
  float textLeft = 0.f;
  if (!icon.empty()) {
    const float side = h * 0.62f;
    picture(e, o, "Icono", std::move(icon), eng::UiRect::at({0.f, 0.5f}, {h * 0.3f, kLipLift}, {side, side}));
    textLeft = h * 0.3f + side * 0.75f;
  }
  // The label fills the button less the icon's share: moving the centre by half of textLeft while
  // narrowing by all of it takes the room from the left side only. The further 16 leaves 8 at each
  // end, and is all that is taken when there is no icon.
  eng::UiRect textRect = eng::UiRect::fill();
  textRect.position = {textLeft * 0.5f, kLipLift};
  textRect.size = {-textLeft - 16.f, 0.f};
  return textRect;
}

Style buttonText(const eng::UiRect& rect, int size = 0) {
  // A size of zero or less means 42% of the height, rounded down: a button 90 high gets 37.
  return Style{.size = size > 0 ? size : static_cast<int>(rect.size.y * 0.42f), .color = palette::kInk, .bold = true};
}
} // namespace

eng::Button& labelButton(eng::Engine& e, eng::GameObject& parent, std::string name, std::string text, eng::UiRect rect,
                         eng::Color color, std::function<void()> onClick, std::string icon) {
  eng::GameObject& o = e.createObject(std::move(name), &parent);
  const eng::UiRect textRect = buttonShell(e, o, rect, color, std::move(onClick), std::move(icon));
  label(e, o, "Texto", std::move(text), textRect, buttonText(rect));
  // buttonShell returns the label's rectangle rather than the button, so the button is fetched
  // from the object; it was added just above, so the pointer is not null.
  return *o.getComponent<eng::Button>();
}

eng::Button& textButton(eng::Engine& e, eng::GameObject& parent, std::string name, std::string es, std::string en,
                        eng::UiRect rect, eng::Color color, std::function<void()> onClick, std::string icon,
                        int labelSize) {
  eng::GameObject& o = e.createObject(std::move(name), &parent);
  const eng::UiRect textRect = buttonShell(e, o, rect, color, std::move(onClick), std::move(icon));
  labelPair(e, o, "Texto", std::move(es), std::move(en), textRect, buttonText(rect, labelSize));
  return *o.getComponent<eng::Button>();
}

eng::Button& roundButton(eng::Engine& e, eng::GameObject& parent, std::string name, std::string icon, eng::UiRect rect,
                         eng::Color color, std::function<void()> onClick) {
  eng::GameObject& o = e.createObject(std::move(name), &parent);
  // The round frame is scaled whole with its proportions kept, not sliced like the wide ones, and
  // the icon is sized from the width: 58 on a button 100 wide.
  auto& b = o.addComponent<eng::Button>("ui/button_round", rect);
  b.preserveAspect = true;
  b.color = color;
  b.onClick = std::move(onClick);
  if (!icon.empty()) {
    const float side = rect.size.x * 0.58f;
    picture(e, o, "Icono", std::move(icon), eng::UiRect::at({0.5f, 0.5f}, {0.f, kLipLift}, {side, side}));
  }
  return b;
}

eng::Slider& bar(eng::Engine& e, eng::GameObject& parent, std::string name, eng::UiRect rect, std::string fillSprite,
                 float minValue, float maxValue) {
  auto& s = e.createObject(std::move(name), &parent).addComponent<eng::Slider>(rect);
  s.sliceBorder = kBarBorder;
  s.fillInset = 6.f;
  s.fillSprite = std::move(fillSprite);
  // The bounds in an order that never clamps the first against the default 0..1.
  s.setMaxValue(maxValue);
  s.setMinValue(minValue);
  // The bar starts at its lower bound, set only once both bounds are in place.
  s.setValue(minValue);
  // The bar only displays a value, so taps pass through it.
  s.raycastTarget = false;
  return s;
}

} // namespace game::kit
