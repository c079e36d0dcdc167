// Start-up as a player meets it: a fresh `vortelan` process in a window, from the spawn to the
// moment its first frame is drawn (the game writes "First frame drawn" to its log then).
//
//   BM_WindowStartUp/0  the game with a sound device (SDL's "dummy" one: every clip the game
//                       makes is mixed, nothing is heard), drawn by SDL's software renderer.
//   BM_WindowStartUp/1  the same with no sound device at all.
//
//   BM_OneFrameAndExit/0  `vortelan --frames 1` with a sound device, spawn to exit: a measure
//                         that any build of the game can be put through, marker or not.
//   BM_OneFrameAndExit/1  the same for the build named in VORTELAN_BENCH_BASELINE (another
//                         checkout's build/release/vortelan), side by side in the same run.
//
//   BM_FrameWhileSynthesizing/0  a frame of the game's first scene (step and software drawing at
//                                1280x720), nothing else running;
//   BM_FrameWhileSynthesizing/1  the same frame while as many sound workers as the game starts
//                                synthesize every clip: what the first seconds of play cost.
//                                Each prints the median, 99th-percentile and worst frame.
//
// The window is SDL's "offscreen" one unless VORTELAN_BENCH_DISPLAY names an X display (":43"),
// where a real window opens. Each row prints the target (target_ms) and its ratio to it.
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Options.h"
#include "app/Runners.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"

extern char** environ; // NOLINT: posix_spawn hands the environment on

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kTargetSeconds = 0.15;
constexpr const char* kMarker = "First frame drawn";

std::string scratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "vortelan-bench-window-XXXXXX").string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// The environment of the child: ours, with the video, renderer and sound drivers chosen here.
std::vector<std::string> childEnvironment(bool sound) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v(*e);
    if (v.rfind("SDL_", 0) != 0 && v.rfind("DISPLAY=", 0) != 0) {
      env.push_back(v);
    }
  }
  const char* display = std::getenv("VORTELAN_BENCH_DISPLAY");
  if (display != nullptr && *display != '\0') {
    env.push_back(std::string("DISPLAY=") + display);
  } else {
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
  }
  env.emplace_back("SDL_RENDER_DRIVER=software");
  env.emplace_back(sound ? "SDL_AUDIODRIVER=dummy" : "SDL_AUDIODRIVER=none-here");
  return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  p.reserve(strings.size() + 1);
  for (std::string& s : strings) {
    p.push_back(s.data());
  }
  p.push_back(nullptr);
  return p;
}

// Reads the child's log until the marker line; false if the child ends (or goes quiet for ten
// seconds) first.
bool waitForMarker(int fd) {
  std::string seen;
  std::array<char, 4096> buffer{};
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) {
      return false;
    }
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    seen.append(buffer.data(), static_cast<std::size_t>(n));
    if (seen.find(kMarker) != std::string::npos) {
      return true;
    }
    // Keep only what could hold the start of the marker.
    if (seen.size() > 4096) {
      seen.erase(0, seen.size() - 64);
    }
  }
}

// One start: the seconds from the spawn to the marker (or to the exit, when `toExit`), or a
// negative number on failure.
double startOnce(const char* binary, std::vector<char*>& argv, std::vector<char*>& envp, bool toExit = false) {
  std::array<int, 2> pipeEnds{};
  if (::pipe(pipeEnds.data()) != 0) {
    return -1.0;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const auto t = Clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, binary, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    return -1.0;
  }
  bool drawn = toExit || waitForMarker(pipeEnds[0]);
  if (!toExit) {
    ::kill(pid, SIGKILL); // what happens after the first frame is not start-up
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - t).count();
  if (toExit) {
    drawn = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  ::close(pipeEnds[0]);
  return drawn ? seconds : -1.0;
}

// Starts `binary` once an iteration, times each start, and prints the mean against the target;
// a start that does not get there skips the run with `failure`.
void timeStarts(benchmark::State& state, const char* binary, std::vector<char*>& argv, std::vector<char*>& envp,
                bool toExit, const char* failure) {
  double total = 0.0;
  for (auto _ : state) {
    const double s = startOnce(binary, argv, envp, toExit);
    if (s < 0.0) {
      state.SkipWithError(failure);
      break;
    }
    state.SetIterationTime(s);
    total += s;
  }
  const double mean = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
  state.counters["target_ms"] = kTargetSeconds * 1000.0;
  state.counters["vs_target"] = mean / kTargetSeconds;
}

void BM_WindowStartUp(benchmark::State& state) {
  const bool sound = state.range(0) == 0;
  const std::string folder = scratchFolder();
  std::vector<std::string> args = {VORTELAN_BINARY, "--data-dir", folder};
  std::vector<char*> argv = pointers(args);
  std::vector<std::string> env = childEnvironment(sound);
  std::vector<char*> envp = pointers(env);
  timeStarts(state, VORTELAN_BINARY, argv, envp, false, "the game drew no frame (no SDL video driver?)");
  state.SetLabel(sound ? "with a sound device" : "no sound device");
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_WindowStartUp)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_OneFrameAndExit(benchmark::State& state) {
  const char* baseline = std::getenv("VORTELAN_BENCH_BASELINE");
  const bool other = state.range(0) == 1;
  if (other && (baseline == nullptr || *baseline == '\0')) {
    state.SkipWithError("no VORTELAN_BENCH_BASELINE to compare with");
    return;
  }
  const std::string binary = other ? baseline : VORTELAN_BINARY;
  const std::string folder = scratchFolder();
  std::vector<std::string> args = {binary, "--frames", "1", "--data-dir", folder};
  std::vector<char*> argv = pointers(args);
  std::vector<std::string> env = childEnvironment(true);
  std::vector<char*> envp = pointers(env);
  timeStarts(state, binary.c_str(), argv, envp, true, "the game did not run its frame and exit");
  state.SetLabel(other ? baseline : "this build");
  std::error_code ec;
  fs::remove_all(folder, ec);
}
void BM_FrameWhileSynthesizing(benchmark::State& state) {
  const bool busy = state.range(0) == 1;
  eng::log::setQuiet(true);
  const std::string folder = scratchFolder();
  auto target = eng::sdl::Offscreen::open(1280, 720);
  eng::Engine engine;
  app::Options o;
  o.dataDir = folder;
  engine.service<eng::AudioSystem>().keepLengthsOnly(); // the workers below are the only synthesis
  if (!target || !app::prepareEngine(engine, o)) {
    state.SkipWithError("no offscreen renderer or no first scene");
    return;
  }
  eng::sdl::SdlDraw draw(target->renderer(), engine.platform().assetsDir());
  auto& render = engine.service<eng::RenderSystem>();
  render.setBackend(&draw);
  engine.stepFrames(30); // sprites and text rasterised once before timing
  eng::SynthWorkers workers(busy ? eng::SynthWorkers::shared().threads() : 0);
  std::unique_ptr<eng::SoundBank> bank;
  std::vector<double> frames;
  for (auto _ : state) {
    if (busy && (!bank || workers.waiting() == 0)) {
      state.PauseTiming();
      bank = std::make_unique<eng::SoundBank>(engine.platform().assetPath("sounds"), workers);
      bank->startAll();
      state.ResumeTiming();
    }
    const auto t = Clock::now();
    engine.step(1.f / 60.f);
    render.render();
    frames.push_back(std::chrono::duration<double>(Clock::now() - t).count());
  }
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) {
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000.0;
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1000.0;
    state.counters["worst_ms"] = frames.back() * 1000.0;
  }
  state.SetLabel(busy ? std::to_string(workers.threads()) + " workers synthesizing" : "nothing else running");
  render.setBackend(nullptr);
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_FrameWhileSynthesizing)->Arg(0)->Arg(1)->Iterations(300)->Repetitions(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OneFrameAndExit)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
