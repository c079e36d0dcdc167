#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/FrameTimeStats.h"
#include "engine/render/Letterbox.h"
#include "engine/render/NullDraw.h"

namespace eng {

class Camera;
class Engine;
class ParticleEffect;
class SpriteRenderer;

// Draws one picture of the game: the world's sprites and particles through the main camera,
// sorted by layer and order, then the user interface on top in reference pixels, all inside
// the letterboxed 1280 x 720 screen. Without a back end it draws into a NullDraw.
class RenderSystem : public EngineService {
public:
  explicit RenderSystem(Engine& engine) : engine_(engine) {}

  // The back end is not owned; nullptr goes back to the null back end.
  void setBackend(DrawBackend* backend) { backend_ = backend; }
  [[nodiscard]] DrawBackend& backend() { return backend_ != nullptr ? *backend_ : null_; }
  [[nodiscard]] Letterbox letterbox() { return Letterbox::fit(backend().outputSize()); }

  // The picture of the current frame (call after Engine::step).
  void render();

  // The first camera enabled, or nullptr.
  [[nodiscard]] Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
  // Converts a tap (reference pixels) to the world through the main camera; the point as it
  // is when there is no camera.
  [[nodiscard]] Vec2 screenToWorld(Vec2 referencePixels) const;

  Color barColor{24, 20, 28, 255}; // the letterbox bars

  // The frame-time overlay (F3 in the window): the window feeds it every frame.
  bool showFrameTime = false;
  FrameTimeStats& frameTimes() { return frameTimes_; }

  // Sprites drawn by the last render (world and interface), for tests and the overlay.
  [[nodiscard]] int lastDrawCount() const { return lastDrawCount_; }

  // Called by the behaviours as they are enabled and disabled.
  void addSprite(SpriteRenderer* s);
  void removeSprite(SpriteRenderer* s);
  void addCamera(Camera* c);
  void removeCamera(Camera* c);
  void addParticles(ParticleEffect* p);
  void removeParticles(ParticleEffect* p);

private:
  struct WorldItem {
    int layer;
    int order;
    std::size_t sequence;
    const SpriteRenderer* sprite;
    const ParticleEffect* particles;
  };
  // The camera and letterbox a picture of the world is taken through.
  struct WorldView {
    const Camera& camera;
    const Letterbox& lb;
    // The output rectangle of something of that world size centred at a world point.
    [[nodiscard]] Rect place(Vec2 world, Vec2 worldSize) const;
  };
  [[nodiscard]] std::vector<WorldItem> sortedWorld() const;
  void drawWorld(DrawBackend& out, const Letterbox& lb);
  void drawSprite(DrawBackend& out, const WorldView& view, const SpriteRenderer& s);
  void drawParticles(DrawBackend& out, const WorldView& view, const ParticleEffect& p);
  void drawOverlay(DrawBackend& out);

  Engine& engine_;
  DrawBackend* backend_ = nullptr;
  NullDraw null_;
  std::vector<SpriteRenderer*> sprites_; // in the order they came; gone ones leave nulls
  std::size_t gaps_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<ParticleEffect*> particles_;
  FrameTimeStats frameTimes_;
  int lastDrawCount_ = 0;
};

} // namespace eng
