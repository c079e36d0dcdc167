/*
 * Keeps lists of the enabled sprites, cameras and particle effects and turns them into one frame
 * of calls on the draw back end. render() fits the letterbox, then drawWorld() walks the items in
 * the order sortedWorld() gives; each is placed by WorldView::place, dropped if mayShow says it is
 * out of view, and otherwise handed over as a SpriteDraw. The lists hold bare pointers, so an
 * object has to be removed before it is destroyed. lastDrawCount_ starts from zero in each render
 * and is shown by the overlay, which therefore comes last.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// True when a rectangle turned by any angle about its centre may touch the viewport.
bool mayShow(const Rect& dest, const Rect& viewport) {
  // Half the diagonal is the radius of the circle the rectangle turns in: 6 x 8 gives 5. The test
  // may keep one just off a corner but does not drop a visible one.
  const float r = 0.5f * std::sqrt(dest.w * dest.w + dest.h * dest.h);
  const Vec2 c = dest.center();
  return c.x + r >= viewport.x && c.x - r <= viewport.right() && c.y + r >= viewport.y && c.y - r <= viewport.bottom();
}

Color multiply(Color a, Color b) {
  // Adding 127 rounds to the nearest: 100 * 150 gives 59, where plain division gives 58.
  // Multiplying by 255 leaves a channel unchanged.
  auto m = [](unsigned char x, unsigned char y) { return static_cast<unsigned char>((x * y + 127) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
} // namespace

void RenderSystem::addSprite(SpriteRenderer* s) {
  if (s->listedAt_ != SpriteRenderer::kUnlisted) {
    return;
  }
  // The index is kept in the sprite so that removal needs no search.
  s->listedAt_ = sprites_.size();
  sprites_.push_back(s);
}
// A sprite that goes leaves a gap, closed up (in order: it is the order of drawing among equals)
// once gaps are half the list; a world showing and hiding its coins does not move the rest
// each time.
void RenderSystem::removeSprite(SpriteRenderer* s) {
  if (s->listedAt_ == SpriteRenderer::kUnlisted) {
    return;
  }
  sprites_[s->listedAt_] = nullptr;
  s->listedAt_ = SpriteRenderer::kUnlisted;
  // A list of 10 keeps its fifth gap (10 <= 10) and is closed up at the sixth, leaving 4.
  if (++gaps_ * 2 <= sprites_.size()) {
    return;
  }
  std::erase(sprites_, nullptr);
  // Closing up moves the sprites, so their indices are written again; a stale one would make a
  // later removal blank another sprite's slot.
  for (std::size_t i = 0; i < sprites_.size(); ++i) {
    sprites_[i]->listedAt_ = i;
  }
  gaps_ = 0;
}
void RenderSystem::addCamera(Camera* c) {
  // Adding twice changes nothing. The order matters: the front camera is the main one, and when it
  // goes the next takes over.
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) {
    cameras_.push_back(c);
  }
}
void RenderSystem::removeCamera(Camera* c) {
  std::erase(cameras_, c);
}
void RenderSystem::addParticles(ParticleEffect* p) {
  if (std::find(particles_.begin(), particles_.end(), p) == particles_.end()) {
    particles_.push_back(p);
  }
}
void RenderSystem::removeParticles(ParticleEffect* p) {
  std::erase(particles_, p);
}

Vec2 RenderSystem::screenToWorld(Vec2 referencePixels) const {
  const Camera* cam = mainCamera();
  return cam != nullptr ? cam->screenToWorld(referencePixels) : referencePixels;
}

void RenderSystem::render() {
  DrawBackend& out = backend();
  const Letterbox lb = letterbox();
  lastDrawCount_ = 0;
  out.beginFrame(barColor);
  if (lb.scale > 0.f) {
    const Camera* cam = mainCamera();
    out.fillRect(lb.viewport, cam != nullptr ? cam->background : Color{90, 90, 110, 255});
    // mayShow lets through sprites that reach over the edge; the clip keeps them off the bars.
    out.setClip(&lb.viewport);
    drawWorld(out, lb);
    if (auto* ui = engine_.findService<UiSystem>()) {
      lastDrawCount_ += ui->draw(out, lb);
    }
    // Lifted for the overlay, which starts at the corner of the output and may lie on a bar.
    out.setClip(nullptr);
  }
  if (showFrameTime) {
    drawOverlay(out);
  }
  out.endFrame();
}

std::vector<RenderSystem::WorldItem> RenderSystem::sortedWorld() const {
  std::vector<WorldItem> items;
  items.reserve(sprites_.size() + particles_.size());
  std::size_t seq = 0;
  for (const SpriteRenderer* s : sprites_) {
    if (s != nullptr && s->visible && !s->sprite.empty()) {
      items.push_back({s->sortingLayer, s->sortingOrder, seq++, s, nullptr});
    }
  }
  for (const ParticleEffect* p : particles_) {
    if (!p->particles().empty()) {
      items.push_back({p->settings.sortingLayer, p->settings.sortingOrder, seq++, nullptr, p});
    }
  }
  // std::sort is not stable, so the sequence number settles ties. Sprites are numbered before
  // effects, which puts an effect over a sprite of equal layer and order.
  std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) {
      return a.layer < b.layer;
    }
    if (a.order != b.order) {
      return a.order < b.order;
    }
    return a.sequence < b.sequence;
  });
  return items;
}

Rect RenderSystem::WorldView::place(Vec2 world, Vec2 worldSize) const {
  const Vec2 c = lb.toOutput(camera.worldToScreen(world));
  const float ppu = camera.pixelsPerUnit() * lb.scale;
  // A mirrored object has a negative scale; its size is made positive here and drawSprite turns
  // the sign into a flip. At 50 output pixels per unit, {2, -1} becomes 100 x 50.
  const Vec2 s{std::abs(worldSize.x) * ppu, std::abs(worldSize.y) * ppu};
  return Rect{c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

void RenderSystem::drawSprite(DrawBackend& out, const WorldView& view, const SpriteRenderer& s) {
  const Transform& t = s.transform();
  const Vec2 scale = t.lossyScale();
  SpriteDraw d;
  d.sprite = s.sprite;
  d.dest = view.place(t.position(), {s.size.x * scale.x, s.size.y * scale.y});
  if (d.dest.empty() || !mayShow(d.dest, view.lb.viewport)) {
    return;
  }
  d.rasterSize = d.dest.size();
  d.angle = -t.rotation(); // counter-clockwise in the world, clockwise on the screen
  // A flip and a negative scale cancel out: flipX with scale.x of -1 draws the sprite unflipped.
  d.flipX = s.flipX != (scale.x < 0.f);
  d.flipY = s.flipY != (scale.y < 0.f);
  d.color = s.color;
  out.drawSprite(d);
  ++lastDrawCount_;
}

void RenderSystem::drawParticles(DrawBackend& out, const WorldView& view, const ParticleEffect& p) {
  for (const ParticleEffect::Particle& part : p.particles()) {
    const float size = p.sizeOf(part);
    SpriteDraw d;
    d.sprite = p.settings.sprite;
    d.dest = view.place(part.position, {size, size});
    if (d.dest.empty() || !mayShow(d.dest, view.lb.viewport)) {
      continue;
    }
    d.rasterSize = d.dest.size();
    d.color = p.colorOf(part);
    out.drawSprite(d);
    ++lastDrawCount_;
  }
}

void RenderSystem::drawWorld(DrawBackend& out, const Letterbox& lb) {
  const Camera* cam = mainCamera();
  if (cam == nullptr) {
    return;
  }
  // The view only refers to the camera and letterbox, so it must not outlive this call.
  const WorldView view{*cam, lb};
  for (const WorldItem& item : sortedWorld()) {
    if (item.sprite != nullptr) {
      drawSprite(out, view, *item.sprite);
    } else {
      drawParticles(out, view, *item.particles);
    }
  }
}

void RenderSystem::drawOverlay(DrawBackend& out) {
  std::array<char, 96> buf{};
  std::snprintf(buf.data(), buf.size(), "%.2f ms  %.0f fps  %d sprites", frameTimes_.averageWorkMs(), frameTimes_.fps(),
                lastDrawCount_);
  // An output 720 high gives 15 pixels; at 576 and below the minimum of 12 holds.
  const int px = std::max(12, static_cast<int>(std::lround(out.outputSize().y / 48.f)));
  const std::string_view line(buf.data());
  const TextMetrics m = out.measureText(line, px, true);
  const float pad = static_cast<float>(px) * 0.4f;
  out.fillRect({0.f, 0.f, m.width + 2.f * pad, m.lineHeight + 2.f * pad}, multiply(barColor, {255, 255, 255, 210}));
  out.drawText(line, px, true, {pad, pad}, {255, 244, 170, 255});
}

} // namespace eng
