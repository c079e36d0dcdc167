// Frame time of the widgets test scene: one engine step and one picture per iteration, drawn
// offscreen with SDL's software renderer (the slowest path a player can get), its sprites at
// their drawn size against the same pictures resampled, and with the null back end (the cost of
// the layout and the sorting alone).
#include <memory>

#include <benchmark/benchmark.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "app/WidgetsScene.h"
#include "bench/DrawnVsResampled.h"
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

// Each frame drawn twice in turn: with sprites copied at their drawn size (the time measured)
// and resampled from rounded-up pictures (`resampled_ms`), so that a load on the machine
// weighs on both.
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
  eng::sdl::SdlDraw drawn(target->renderer(), engine.platform().assetsDir());
  eng::sdl::SdlDraw resampled(target->renderer(), engine.platform().assetsDir());
  resampled.sprites().setDrawnSizes(false);
  auto& render = engine.service<eng::RenderSystem>();
  bench::timeDrawnAgainstResampled(state, render, drawn, resampled, [&engine] { engine.step(1.f / 60.f); });
}
BENCHMARK(BM_WidgetsSceneSoftware)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
