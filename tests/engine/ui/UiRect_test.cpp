/*
 * Checks where anchored rectangles land, first by resolving them directly against a fixed parent,
 * then through a chain of game objects under a canvas.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace {

using eng::Rect;
using eng::UiRect;

// The origin is not zero, so a result that forgets to add the parent's position fails.
constexpr Rect kParent{100, 50, 400, 200};

struct Case {
  const char* name;
  UiRect rect;
  Rect expected;
};

class UiRectResolve : public ::testing::TestWithParam<Case> {};

TEST_P(UiRectResolve, PlacesTheRectangleInItsParent) {
  EXPECT_EQ(GetParam().rect.resolve(kParent), GetParam().expected);
}

// With at(), the anchor is also the point of the rectangle that is placed. Centre gives x = 100 +
// 200 - 25 = 275, and BottomRight gives x = 500 - 10 - 50 = 440. Where the anchors differ, as in
// StretchAcrossTheTop, the size is added to the span between them: 400 + 0 wide, 0 + 40 high.
INSTANTIATE_TEST_SUITE_P(
    Anchors, UiRectResolve,
    ::testing::Values(
        Case{"TopLeft", UiRect::at({0, 0}, {10, 20}, {50, 30}), {110, 70, 50, 30}},
        Case{"Centre", UiRect::at({0.5f, 0.5f}, {}, {50, 30}), {275, 135, 50, 30}},
        Case{"BottomRight", UiRect::at({1, 1}, {-10, -10}, {50, 30}), {440, 210, 50, 30}},
        Case{"Fill", UiRect::fill(), kParent}, Case{"FillWithMargin", UiRect::fill(10), {110, 60, 380, 180}},
        Case{"StretchAcrossTheTop", UiRect{{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}}, {100, 55, 400, 40}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(WidgetTest, ReferenceRectGoesThroughTheParentsAndGroups) {
  eng::Engine engine;
  eng::Image* inner = nullptr;
  engine.build([&] {
    auto& canvas = engine.createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& panel = engine.createObject("Panel", &canvas);
    panel.addComponent<eng::Image>("ui/panel", UiRect::at({1, 0}, {-20, 20}, {300, 200}));
    auto& group = engine.createObject("Group", &panel); // no widget: placed as its parent
    inner = &engine.createObject("Icon", &group)
                 .addComponent<eng::Image>("ui/icon", UiRect::at({0, 0}, {10, 10}, {40, 40}));
  });
  // On a canvas 1280 wide the panel's left edge is 1280 - 20 - 300 = 960, and the icon lies 10
  // further in; vertically it is 20 + 10 = 30.
  EXPECT_EQ(inner->referenceRect(), (Rect{970, 30, 40, 40}));
}

} // namespace
