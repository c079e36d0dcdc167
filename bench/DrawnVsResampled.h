// The software benchmarks' side-by-side measure: each frame drawn twice in turn, with sprites
// copied at their drawn size (the time measured) and resampled from rounded-up pictures
// (`resampled_ms`), so that a load on the machine weighs on both.
#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlDraw.h"

namespace bench {

// `beforeFrame` runs ahead of each pair of pictures (an engine step, or nothing for a still frame).
template <class BeforeFrame>
void timeDrawnAgainstResampled(benchmark::State& state, eng::RenderSystem& render, eng::sdl::SdlDraw& drawn,
                               eng::sdl::SdlDraw& resampled, BeforeFrame beforeFrame) {
  auto frame = [&render](eng::sdl::SdlDraw& draw) {
    render.setBackend(&draw);
    const auto t = std::chrono::steady_clock::now();
    render.render();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
  };
  for (int i = 0; i < 30; ++i) { // every sprite and text in view is rasterised before timing
    beforeFrame();
    frame(resampled);
    frame(drawn);
  }
  double drawnSeconds = 0.0;
  double resampledSeconds = 0.0;
  for (auto _ : state) {
    beforeFrame();
    resampledSeconds += frame(resampled);
    const double s = frame(drawn);
    drawnSeconds += s;
    state.SetIterationTime(s);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["sprites"] = render.lastDrawCount();
  state.counters["drawn_ms"] = drawnSeconds * 1e3 / n;
  state.counters["resampled_ms"] = resampledSeconds * 1e3 / n;
  state.counters["vs_resampled"] = drawnSeconds / resampledSeconds;
  render.setBackend(nullptr);
}

} // namespace bench
