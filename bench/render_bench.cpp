// Frame time of the widgets test scene: one engine step and one picture per iteration, drawn
// offscreen with SDL's software renderer (the slowest path a player can get) and with the null
// back end (the cost of the layout and the sorting alone).
#include <memory>

#include <benchmark/benchmark.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "app/WidgetsScene.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/NullDraw.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"

namespace {

app::Options widgets(int w, int h) {
  app::Options o;
  o.scene = app::kWidgetsScene;
  o.width = w;
  o.height = h;
  return o;
}

void frames(benchmark::State& state, eng::Engine& engine) {
  auto& render = engine.service<eng::RenderSystem>();
  for (auto _ : state) {
    engine.step(1.f / 60.f);
    render.render();
  }
  state.counters["sprites"] = render.lastDrawCount();
  state.SetItemsProcessed(state.iterations());
}

void BM_WidgetsSceneSoftware(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  eng::log::setQuiet(true);
  auto target = eng::sdl::Offscreen::open(w, h);
  eng::Engine engine;
  if (!target || !app::prepareEngine(engine, widgets(w, h))) {
    state.SkipWithError("no offscreen renderer or no scene");
    return;
  }
  eng::sdl::SdlDraw draw(target->renderer(), engine.platform().assetsDir());
  engine.service<eng::RenderSystem>().setBackend(&draw);
  engine.stepFrames(30); // rasterise sprites and text once before timing
  frames(state, engine);
  engine.service<eng::RenderSystem>().setBackend(nullptr);
}
BENCHMARK(BM_WidgetsSceneSoftware)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_WidgetsSceneNullDraw(benchmark::State& state) {
  eng::log::setQuiet(true);
  eng::Engine engine;
  if (!app::prepareEngine(engine, widgets(1280, 720))) {
    state.SkipWithError("no scene");
    return;
  }
  eng::NullDraw draw;
  engine.service<eng::RenderSystem>().setBackend(&draw);
  frames(state, engine);
  engine.service<eng::RenderSystem>().setBackend(nullptr);
}
BENCHMARK(BM_WidgetsSceneNullDraw)->Unit(benchmark::kMicrosecond);

} // namespace
