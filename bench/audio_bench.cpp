#include <string>

#include <benchmark/benchmark.h>

#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/platform/Log.h"

namespace {

const std::string kSounds = std::string(VORTELAN_ASSETS_DIR) + "/sounds";

// Every effect and tune of the game made at once, on the sound workers and this thread.
void BM_SynthesizeEverySound(benchmark::State& state) {
  eng::log::setQuiet(true);
  for (auto _ : state) {
    eng::SoundBank bank(kSounds);
    bank.loadAll();
    benchmark::DoNotOptimize(bank.get("music_menu"));
  }
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a start pays on its own thread: every recipe read and its clip handed out, the
// synthesis left to the workers (here workers with no threads, which make nothing).
void BM_HandOutEveryClip(benchmark::State& state) {
  eng::log::setQuiet(true);
  for (auto _ : state) {
    eng::SynthWorkers workers(0);
    eng::SoundBank bank(kSounds, workers);
    bank.startAll();
    benchmark::DoNotOptimize(bank.get("music_menu"));
  }
}
BENCHMARK(BM_HandOutEveryClip)->Unit(benchmark::kMillisecond);

// The same work on one core, recipe by recipe: the cost of each kind on its own.
void BM_RenderOnOneCore(benchmark::State& state) {
  eng::log::setQuiet(true);
  const bool tunes = state.range(0) == 1;
  eng::SoundBank bank(kSounds);
  std::vector<eng::SoundRecipe> recipes;
  for (const std::string& n : bank.recipeNames()) {
    if (auto r = eng::Synth::readFile(kSounds + "/" + n + ".json", n);
        r && (r->kind == eng::SoundRecipe::Kind::Tune) == tunes) {
      recipes.push_back(std::move(*r));
    }
  }
  for (auto _ : state) {
    for (const eng::SoundRecipe& r : recipes) {
      benchmark::DoNotOptimize(eng::Synth::render(r));
    }
  }
  state.SetLabel(std::to_string(recipes.size()) + (tunes ? " tunes" : " effects"));
}
BENCHMARK(BM_RenderOnOneCore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
