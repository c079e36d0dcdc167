#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/DrawBackend.h"
#include "engine/render/NullDraw.h"

namespace {

eng::SlicedDraw panel(eng::Rect dest, float corner) {
  eng::SlicedDraw s;
  s.sprite = "ui/panel";
  s.dest = dest;
  s.corner = {corner, corner};
  s.cornerFraction = {0.25f, 0.25f};
  return s;
}

TEST(DrawBackendTest, NineSlicesTileTheRectangleWithCornersKeptWhole) {
  const auto pieces = eng::DrawBackend::slices(panel({10.4f, 20.f, 300.f, 100.f}, 24.f));
  float area = 0.f;
  for (const auto& p : pieces) {
    area += p.dest.w * p.dest.h;
    // Whole pixels, so that neighbours meet exactly.
    EXPECT_EQ(p.dest.x, std::round(p.dest.x));
    EXPECT_EQ(p.dest.right(), std::round(p.dest.right()));
  }
  EXPECT_FLOAT_EQ(area, 300.f * 100.f);
  EXPECT_EQ(pieces[0].dest, (eng::Rect{10, 20, 24, 24}));             // top-left corner
  EXPECT_EQ(pieces[8].dest, (eng::Rect{286, 96, 24, 24}));            // bottom-right corner
  EXPECT_EQ(pieces[4].source, (eng::Rect{0.25f, 0.25f, 0.5f, 0.5f})); // the middle stretches
}

TEST(DrawBackendTest, DefaultSlicedDrawSkipsPiecesOfNoSize) {
  eng::NullDraw draw;
  draw.beginFrame({});
  // As tall as two corners: the middle row has no height.
  draw.drawSliced(panel({0, 0, 100, 48}, 24.f));
  EXPECT_EQ(draw.callsOf(eng::NullDraw::Call::Kind::Sprite).size(), 6u);
}

} // namespace
