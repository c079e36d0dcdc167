// The world file: how long reading, checking and building the shipped world takes when
// "GameScene" loads, and what one frame of the built world costs when only one block is on
// (the chain streams, so this is the frame a flight runs at). The frame is the engine step and
// the picture through the null back end (sorting and culling; no pixels).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/WorldLoader.h"

namespace {

const std::string kWorld = std::string(VORTELAN_ASSETS_DIR) + "/world/world.json";

// A fresh engine with the controller and camera the world hooks into.
struct Stage {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  game::GameCtrl* ctrl = nullptr;
  eng::Camera* camera = nullptr;

  Stage() {
    engine->build([&] {
      ctrl = &engine->createObject("GameCtrl").addComponent<game::GameCtrl>();
      camera = &engine->createObject("Main Camera").addComponent<eng::Camera>();
      camera->orthographicSize = 5.625f;
      ctrl->myVirtualCam = camera;
    });
  }
};

void BM_LoadAndBuildWorld(benchmark::State& state) {
  eng::log::setQuiet(true);
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stage = std::make_unique<Stage>();
    state.ResumeTiming();
    const game::WorldLoadResult r = game::loadWorld(*stage->engine, *stage->ctrl, kWorld);
    if (!r.ok()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    state.PauseTiming();
    objects = stage->engine->objectCount();
    stage.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadAndBuildWorld)->Unit(benchmark::kMillisecond);

void BM_FrameWithOneBlockOn(benchmark::State& state) {
  eng::log::setQuiet(true);
  Stage stage;
  const game::WorldLoadResult r = game::loadWorld(*stage.engine, *stage.ctrl, kWorld);
  if (!r.ok()) {
    state.SkipWithError(r.error.c_str());
    return;
  }
  stage.engine->stepFrames(2); // the variants are drawn
  // Every block off but the start, as when the chicken is on its way through the first one.
  eng::GameObject* bloques = r.root->findChild("Bloques");
  for (eng::GameObject* block : bloques->children()) {
    block->setActive(block == bloques->child(0));
  }
  auto& render = stage.engine->service<eng::RenderSystem>();
  stage.camera->transform().setPosition({30.f, 3.75f});
  for (auto _ : state) {
    stage.engine->step(1.f / 60.f);
    render.render();
  }
  state.counters["objects"] = static_cast<double>(stage.engine->objectCount());
  state.counters["drawn"] = render.lastDrawCount();
}
BENCHMARK(BM_FrameWithOneBlockOn)->Unit(benchmark::kMicrosecond);

} // namespace
