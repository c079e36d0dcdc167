// What the whole game costs against what it has to cost: each benchmark runs the real game as
// `vortelan --headless --autoplay` plays it and prints its ratio against a baseline taken in the
// same run, so that a loaded machine slows both sides alike. Run with --benchmark_repetitions=5
// (the default here) and read the median rows.
//
//   BM_FlightStep        one fixed step in flight (behaviours, physics sync, Box2D step and
//                        contacts) against a plain Box2D world holding a copy of the same bodies
//                        and shapes, made from the live world at the start of the flight:
//                        `vs_plain_box2d`; and against a plain Box2D world that also holds the
//                        static triggers the game keeps outside Box2D: `vs_box2d_with_triggers`.
//   BM_WholeGame         a whole game, every frame, against the plain Box2D steps it holds
//                        (`vs_plain_box2d`; with the static triggers too: `vs_box2d_with_triggers`),
//                        and the game seconds it runs per second of wall time
//                        on one core (`game_s_per_wall_s`).
//   BM_WorldLength       the mean frame cost of a 20-game bot run over the whole world against the same
//                        games over the world cut to the farm (`vs_farm_only`), and over a world
//                        four times longer, its stretches repeated (`x4_vs_whole`).
//   BM_StartUp           a fresh `vortelan --headless --frames 4` process, start to exit: the
//                        first scene, then "GameScene" built and stepped once.
//   BM_GameSceneSoftware a frame of the game scene drawn by SDL's software renderer at 1280x720, its
//                        sprites copied at their drawn size, against the same frame resampled.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include "app/Options.h"
#include "app/PlaySession.h"
#include "app/Runners.h"
#include "bench/DrawnVsResampled.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDraw.h"
#include "game/flow/GameCtrl.h"

extern char** environ; // NOLINT: posix_spawn hands the environment on

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 5;

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

std::string scratchFolder(const char* what) {
  std::string pattern = (fs::temp_directory_path() / (std::string("vortelan-bench-") + what + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// A plain Box2D world holding the same bodies and shapes as `live`, in the same order, with
// the same poses, velocities and masses; no listener and no game around it. The game holds its
// static triggers outside Box2D: with `zones`, the copy also holds them, each a static body
// with sensor fixtures, as Box2D alone would have to.
std::unique_ptr<b2World> plainCopy(b2World& live, const eng::TriggerZones* zones = nullptr) {
  auto copy = std::make_unique<b2World>(live.GetGravity());
  copy->SetAllowSleeping(live.GetAllowSleeping());
  std::vector<b2Body*> bodies;
  for (b2Body* b = live.GetBodyList(); b != nullptr; b = b->GetNext()) {
    bodies.push_back(b);
  }
  // Box2D puts a new body at the head of its list: made last to first, the copy keeps the order.
  std::reverse(bodies.begin(), bodies.end());
  for (b2Body* b : bodies) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.gravityScale = b->GetGravityScale();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    b2Body* c = copy->CreateBody(&def);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      fixtures.push_back(f);
    }
    std::reverse(fixtures.begin(), fixtures.end());
    for (b2Fixture* f : fixtures) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      c->CreateFixture(&fd);
    }
    b2MassData mass{};
    b->GetMassData(&mass);
    c->SetMassData(&mass);
  }
  if (zones != nullptr) {
    zones->eachZone([&](const b2Transform& xf, const std::vector<const b2Shape*>& shapes) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = xf.p;
      def.angle = xf.q.GetAngle();
      b2Body* c = copy->CreateBody(&def);
      for (const b2Shape* shape : shapes) {
        b2FixtureDef fd;
        fd.shape = shape;
        fd.isSensor = true;
        c->CreateFixture(&fd);
      }
    });
  }
  return copy;
}

// Seconds per step of a plain copy of the engine's world, the median of a few steps after one
// that finds the contacts the copy starts with.
double plainStepSeconds(eng::Engine& engine, int steps, bool withZones = false) {
  auto& physics = engine.service<eng::PhysicsWorld>();
  std::unique_ptr<b2World> copy = plainCopy(physics.box2d(), withZones ? &physics.triggerZones() : nullptr);
  const auto dt = static_cast<float>(engine.time().fixedDeltaTime);
  copy->Step(dt, physics.velocityIterations, physics.positionIterations);
  std::vector<double> each;
  for (int i = 0; i < steps; ++i) {
    const auto t = Clock::now();
    copy->Step(dt, physics.velocityIterations, physics.positionIterations);
    each.push_back(secondsSince(t));
  }
  std::sort(each.begin(), each.end());
  return each[each.size() / 2];
}

// The game as the headless runner plays it with the bot: `vortelan --headless --autoplay N`.
class BotGame {
public:
  BotGame(int games, std::uint64_t seed) : folder_(scratchFolder("saves")) {
    eng::log::setQuiet(true);
    app::Options o;
    o.mode = app::Options::Mode::Headless;
    o.autoplayGames = games;
    o.seed = seed;
    o.seedGiven = true;
    o.dataDir = folder_;
    o.json = true;
    session_ = std::make_unique<app::PlaySession>(o, out_, err_);
    engine_ = std::make_unique<eng::Engine>(session_->seed());
    engine_->service<eng::AudioSystem>().keepLengthsOnly(); // as the headless runner does
    ok_ = session_->ready() && session_->prepare(*engine_);
  }
  ~BotGame() {
    session_.reset();
    engine_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  BotGame(const BotGame&) = delete;
  BotGame& operator=(const BotGame&) = delete;

  [[nodiscard]] bool ok() const { return ok_; }
  [[nodiscard]] bool done() const { return session_->done(); }
  eng::Engine& engine() { return *engine_; }
  [[nodiscard]] game::GameCtrl* ctrl() const {
    eng::GameObject* o = engine_->find("GameCtrl");
    return o != nullptr ? o->getComponent<game::GameCtrl>() : nullptr;
  }

  // One frame as the runner steps it; the seconds the engine took (the bot's own look at the
  // screen is left out).
  double frame() {
    session_->beforeFrame();
    const auto t = Clock::now();
    engine_->step(engine_->time().targetFrameSeconds());
    const double s = secondsSince(t);
    session_->afterFrame();
    return s;
  }
  // Frames until the chicken has flown `frames` frames; false if no flight came.
  bool flyFor(int frames) {
    for (int i = 0; i < 20'000 && !done(); ++i) {
      game::GameCtrl* c = ctrl();
      if (c != nullptr && c->volando && --frames <= 0) {
        return true;
      }
      frame();
    }
    return false;
  }

private:
  std::string folder_;
  std::ostringstream out_;
  std::ostringstream err_;
  std::unique_ptr<app::PlaySession> session_;
  std::unique_ptr<eng::Engine> engine_;
  bool ok_ = false;
};

std::uint64_t nextSeed() {
  static std::uint64_t seed = 1;
  return seed++;
}

void BM_FlightStep(benchmark::State& state) {
  constexpr int kSteps = 150;
  double mine = 0.0;
  double plain = 0.0;
  double plainWithZones = 0.0;
  int box2dBodies = 0;
  int zones = 0;
  for (auto _ : state) {
    BotGame game(1, nextSeed());
    if (!game.ok() || !game.flyFor(10)) {
      state.SkipWithError("the bot did not fly");
      return;
    }
    eng::Engine& engine = game.engine();
    const double fdt = engine.time().fixedDeltaTime;
    // The copy is made as the flight starts, and stepped alone; the game's own steps are timed
    // one by one, each followed by the rest of its frame (which runs no fixed step of its own).
    const double plainStep = plainStepSeconds(engine, kSteps);
    const double withZonesStep = plainStepSeconds(engine, kSteps, true);
    auto& physics = engine.service<eng::PhysicsWorld>();
    box2dBodies = physics.box2d().GetBodyCount();
    zones = physics.triggerZoneCount();
    double engineSeconds = 0.0;
    for (int i = 0; i < kSteps && !game.done(); ++i) {
      const auto t = Clock::now();
      engine.fixedStep();
      engineSeconds += secondsSince(t);
      engine.time().fixedTime += fdt;
      engine.time().fixedAccumulator = -1.0;
      game.frame();
      engine.time().fixedAccumulator = 0.0;
    }
    mine = engineSeconds / kSteps;
    plain = plainStep;
    plainWithZones = withZonesStep;
    state.SetIterationTime(engineSeconds);
  }
  state.counters["step_us"] = mine * 1e6;
  state.counters["plain_us"] = plain * 1e6;
  state.counters["vs_plain_box2d"] = mine / plain;
  state.counters["vs_box2d_with_triggers"] = mine / plainWithZones;
  state.counters["box2d_bodies"] = box2dBodies;
  state.counters["trigger_zones"] = zones;
}
BENCHMARK(BM_FlightStep)->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);

struct RunCost {
  double frameSeconds = 0.0; // the engine's, all frames
  double plainSecondsPerStep = 0.0;
  double withTriggersSecondsPerStep = 0.0; // the plain copy holding the static triggers too
  double fixedSteps = 0.0;
  double frames = 0.0;
  double gameSeconds = 0.0;
};

// Plays `games` bot games to their end; every 30th frame a plain copy of the world is stepped.
RunCost playAll(int games, std::uint64_t seed) {
  RunCost cost;
  BotGame game(games, seed);
  if (!game.ok()) {
    return cost;
  }
  eng::Engine& engine = game.engine();
  double plainSum = 0.0;
  double withTriggersSum = 0.0;
  int plainSamples = 0;
  const double fixedStart = engine.time().fixedTime;
  while (!game.done()) {
    cost.frameSeconds += game.frame();
    cost.frames += 1.0;
    if (static_cast<int>(cost.frames) % 30 == 0) {
      plainSum += plainStepSeconds(engine, 3);
      withTriggersSum += plainStepSeconds(engine, 3, true);
      ++plainSamples;
    }
  }
  cost.fixedSteps = (engine.time().fixedTime - fixedStart) / engine.time().fixedDeltaTime;
  cost.gameSeconds = engine.time().time;
  cost.plainSecondsPerStep = plainSamples > 0 ? plainSum / plainSamples : 0.0;
  cost.withTriggersSecondsPerStep = plainSamples > 0 ? withTriggersSum / plainSamples : 0.0;
  return cost;
}

void BM_WholeGame(benchmark::State& state) {
  RunCost cost;
  for (auto _ : state) {
    cost = playAll(1, nextSeed());
    state.SetIterationTime(cost.frameSeconds);
  }
  if (cost.frames == 0.0) {
    state.SkipWithError("the game did not run");
    return;
  }
  state.counters["frame_us"] = cost.frameSeconds / cost.frames * 1e6;
  state.counters["vs_plain_box2d"] = cost.frameSeconds / (cost.plainSecondsPerStep * cost.fixedSteps);
  state.counters["vs_box2d_with_triggers"] = cost.frameSeconds / (cost.withTriggersSecondsPerStep * cost.fixedSteps);
  state.counters["game_s_per_wall_s"] = cost.gameSeconds / cost.frameSeconds;
}
BENCHMARK(BM_WholeGame)->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);

// Names the blocks and sets of a block list, variants included.
void blockNames(const nlohmann::json& blocks, std::set<std::string>& out) {
  for (const nlohmann::json& b : blocks) {
    if (b.contains("name")) {
      out.insert(b["name"].get<std::string>());
    }
    if (b.contains("variants")) {
      blockNames(b["variants"], out);
    }
  }
}

// An assets folder like the shipped one whose world file is changed by `edit`.
class EditedAssets {
public:
  template <class Edit> explicit EditedAssets(const Edit& edit) : folder_(scratchFolder("assets")) {
    const fs::path shipped(VORTELAN_ASSETS_DIR);
    for (const fs::directory_entry& e : fs::directory_iterator(shipped)) {
      if (e.path().filename() != "world") {
        fs::create_directory_symlink(e.path(), fs::path(folder_) / e.path().filename());
      }
    }
    fs::create_directory(fs::path(folder_) / "world");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "world")) {
      if (e.path().filename() != "world.json") {
        fs::create_symlink(e.path(), fs::path(folder_) / "world" / e.path().filename());
      }
    }
    std::ifstream in(shipped / "world" / "world.json");
    nlohmann::json world = nlohmann::json::parse(in);
    edit(world, fs::path(folder_) / "world");
    std::ofstream(fs::path(folder_) / "world" / "world.json") << world.dump();
  }
  ~EditedAssets() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  EditedAssets(const EditedAssets&) = delete;
  EditedAssets& operator=(const EditedAssets&) = delete;
  [[nodiscard]] const std::string& folder() const { return folder_; }

private:
  std::string folder_;
};

// The farm alone: no stretch files, and only the triggers between the farm's own blocks.
void cutToFarm(nlohmann::json& world, const fs::path& /*folder*/) {
  world["include"] = nlohmann::json::array();
  std::set<std::string> names;
  blockNames(world["blocks"], names);
  nlohmann::json kept = nlohmann::json::array();
  for (const nlohmann::json& t : world["triggers"]) {
    auto known = [&names](const nlohmann::json& name) {
      return name.is_null() || names.contains(name.get<std::string>());
    };
    const bool inside = known(t["before"]) && known(t["after"]) &&
                        (!t.contains("coinTarget") || names.contains(t["coinTarget"]["in"].get<std::string>()));
    if (inside) {
      kept.push_back(t);
    }
  }
  world["triggers"] = kept;
}

// Renames every name of a stretch file's blocks and triggers and moves it along x.
void shiftStretch(nlohmann::json& j, const std::set<std::string>& own, const std::string& suffix, float dx) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if ((key == "x" || key == "from") && value.is_number()) {
        value = value.get<float>() + dx;
      } else if ((key == "position" || key == "points") && value.is_array()) {
        auto shiftPoint = [dx](nlohmann::json& p) {
          if (p.is_array() && p.size() == 2 && p[0].is_number()) {
            p[0] = p[0].get<float>() + dx;
          }
        };
        if (key == "points") {
          for (nlohmann::json& p : value) {
            shiftPoint(p);
          }
        } else {
          shiftPoint(value);
        }
      } else if (value.is_string() && own.contains(value.get<std::string>())) {
        value = value.get<std::string>() + suffix;
      } else {
        shiftStretch(value, own, suffix, dx);
      }
    }
  } else if (j.is_array()) {
    for (nlohmann::json& v : j) {
      shiftStretch(v, own, suffix, dx);
    }
  }
}

// The whole world repeated: the stretch files come four times, each copy moved on by the
// length of the world and its names made its own; what a copy names outside itself is the
// last block of the copy before it.
void fourTimesLonger(nlohmann::json& world, const fs::path& folder) {
  const fs::path shipped = fs::path(VORTELAN_ASSETS_DIR) / "world";
  const std::vector<std::string> files = world["include"].get<std::vector<std::string>>();
  std::vector<nlohmann::json> stretches;
  std::set<std::string> own;
  float end = 0.f;
  for (const std::string& f : files) {
    std::ifstream in(shipped / f);
    stretches.push_back(nlohmann::json::parse(in));
    blockNames(stretches.back()["blocks"], own);
    end = std::max(end, stretches.back()["stretch"]["from"].get<float>());
  }
  end += 1500.f; // past the last stretch's own length
  nlohmann::json includes = files;
  std::string previousLast = stretches.back()["blocks"].back()["name"].get<std::string>();
  for (int copy = 1; copy < 4; ++copy) {
    const std::string suffix = "_" + std::to_string(copy);
    for (std::size_t i = 0; i < files.size(); ++i) {
      nlohmann::json s = stretches[i];
      shiftStretch(s, own, suffix, end * static_cast<float>(copy));
      for (nlohmann::json& t : s["triggers"]) {
        for (const char* key : {"before", "after"}) {
          if (t[key].is_string() && !t[key].get<std::string>().ends_with(suffix)) {
            t[key] = previousLast;
          }
        }
      }
      s["stretch"]["name"] = s["stretch"]["name"].get<std::string>() + suffix;
      const std::string name = fs::path(files[i]).stem().string() + suffix + ".json";
      std::ofstream(folder / name) << s.dump();
      includes.push_back(name);
    }
    previousLast = stretches.back()["blocks"].back()["name"].get<std::string>() + suffix;
  }
  world["include"] = includes;
}

double meanFrameOn(const std::string& assets, int games, std::uint64_t seed) {
  ::setenv("VORTELAN_ASSETS", assets.c_str(), 1);
  const RunCost cost = playAll(games, seed);
  ::unsetenv("VORTELAN_ASSETS");
  return cost.frames > 0.0 ? cost.frameSeconds / cost.frames : 0.0;
}

void BM_WorldLength(benchmark::State& state) {
  constexpr int kGames = 20; // a 20-game bot run, as the goal is measured
  static const EditedAssets farm(cutToFarm);
  static const EditedAssets longer(fourTimesLonger);
  double whole = 0.0;
  double farmOnly = 0.0;
  double x4 = 0.0;
  for (auto _ : state) {
    const std::uint64_t seed = nextSeed();
    whole = meanFrameOn(VORTELAN_ASSETS_DIR, kGames, seed);
    farmOnly = meanFrameOn(farm.folder(), kGames, seed);
    x4 = meanFrameOn(longer.folder(), kGames, seed);
    state.SetIterationTime(whole);
  }
  if (whole == 0.0 || farmOnly == 0.0 || x4 == 0.0) {
    state.SkipWithError("a world did not load");
    return;
  }
  state.counters["whole_us"] = whole * 1e6;
  state.counters["farm_us"] = farmOnly * 1e6;
  state.counters["x4_us"] = x4 * 1e6;
  state.counters["vs_farm_only"] = whole / farmOnly;
  state.counters["x4_vs_whole"] = x4 / whole;
}
BENCHMARK(BM_WorldLength)->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new process each time: nothing made by an earlier run is at hand.
void BM_StartUp(benchmark::State& state) {
  const std::string folder = scratchFolder("start");
  std::vector<std::string> args = {VORTELAN_BINARY, "--headless", "--frames", "4", "--data-dir", folder};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  for (auto _ : state) {
    const auto t = Clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, VORTELAN_BINARY, nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game");
      return;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    state.SetIterationTime(secondsSince(t));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not start");
      return;
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_StartUp)->Iterations(3)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GameSceneSoftware(benchmark::State& state) {
  eng::log::setQuiet(true);
  auto target = eng::sdl::Offscreen::open(1280, 720);
  BotGame game(1, 7);
  if (!target || !game.ok()) {
    state.SkipWithError("no offscreen renderer or no game");
    return;
  }
  eng::Engine& engine = game.engine();
  eng::sdl::SdlDraw drawn(target->renderer(), engine.platform().assetsDir());
  eng::sdl::SdlDraw resampled(target->renderer(), engine.platform().assetsDir());
  resampled.sprites().setDrawnSizes(false);
  auto& render = engine.service<eng::RenderSystem>();
  render.setBackend(&drawn);
  if (!game.flyFor(30)) {
    state.SkipWithError("the bot did not fly");
    return;
  }
  bench::timeDrawnAgainstResampled(state, render, drawn, resampled, [] {});
}
BENCHMARK(BM_GameSceneSoftware)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
