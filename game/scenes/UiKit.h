#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/scenes/Palette.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

// Small builders for the interface of the game's scenes, so that every panel, button and label
// has the same look: the nine-slice corners of the art, the ink outline colour for dark text,
// a soft shadow for light text over the sky.
namespace game::kit {

struct Style {
  int size = 28;
  eng::Color color = palette::kInk;
  bool bold = false;
  eng::HAlign align = eng::HAlign::Center;
  bool shadow = false; // light text over the world needs one to be read on any background
};

// A plain group that places its children in a rectangle and draws nothing.
eng::GameObject& group(eng::Engine& e, eng::GameObject& parent, std::string name, eng::UiRect rect);
// A full-screen colour that swallows every tap that reaches it.
eng::Image& veil(eng::Engine& e, eng::GameObject& parent, std::string name, eng::Color color = palette::kVeil);
// A sprite picture; it lets taps through unless told otherwise.
eng::Image& picture(eng::Engine& e, eng::GameObject& parent, std::string name, std::string sprite, eng::UiRect rect,
                    eng::Color tint = palette::kWhite);
// A nine-sliced panel ("ui/panel", "ui/panel_paper", "ui/panel_wood", "ui/panel_dark").
eng::Image& panel(eng::Engine& e, eng::GameObject& parent, std::string name, eng::UiRect rect,
                  std::string sprite = "ui/panel");
eng::Text& label(eng::Engine& e, eng::GameObject& parent, std::string name, std::string text, eng::UiRect rect,
                 const Style& style = {});
// One label per language, "<name>Es" and "<name>En" under one object whose LanguageChanger
// shows the player's.
eng::GameObject& labelPair(eng::Engine& e, eng::GameObject& parent, const std::string& name, std::string es,
                           std::string en, eng::UiRect rect, const Style& style = {});
// A wide button with a label and an optional icon on its left.
eng::Button& labelButton(eng::Engine& e, eng::GameObject& parent, std::string name, std::string text, eng::UiRect rect,
                         eng::Color color, std::function<void()> onClick, std::string icon = {});
// The same with a label in both languages. A label size of 0 fits the label to the button's height.
eng::Button& textButton(eng::Engine& e, eng::GameObject& parent, std::string name, std::string es, std::string en,
                        eng::UiRect rect, eng::Color color, std::function<void()> onClick, std::string icon = {},
                        int labelSize = 0);
// A round button with an icon; an empty icon leaves the icons to the caller (the mute buttons
// have two).
eng::Button& roundButton(eng::Engine& e, eng::GameObject& parent, std::string name, std::string icon, eng::UiRect rect,
                         eng::Color color, std::function<void()> onClick);
eng::Slider& bar(eng::Engine& e, eng::GameObject& parent, std::string name, eng::UiRect rect, std::string fillSprite,
                 float minValue, float maxValue);

} // namespace game::kit
