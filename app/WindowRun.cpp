#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/GameFont.h"
#include "app/PlaySession.h"
#include "app/Runners.h"
#include "app/ScratchFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthWorkers.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/Offscreen.h"
#include "engine/sdl/SdlDesktop.h"
#include "engine/sdl/SdlDraw.h"
#include "engine/sdl/SdlMixer.h"
#include "engine/sdl/SdlWindow.h"
#include "game/services/Settings.h"
#ifdef __EMSCRIPTEN__
#include "web/platform/WebPage.h"
#endif

namespace app {

namespace {
#ifndef __EMSCRIPTEN__
constexpr int kMinWindowWidth = 800;
constexpr int kMinWindowHeight = 450;
#endif

// The font of the settings, or DejaVu Sans; a warning when the settings' font is unreadable.
// Nothing, after the reason on standard error, when there is no font at all.
std::optional<eng::sdl::FontFiles> fontFiles(eng::Engine& engine) {
  const GameFont font = chooseGameFont(engine.service<game::SettingsStore>().values.fontPath);
  if (!font.warning.empty()) {
    eng::log::warning(font.warning);
  }
  if (!font.files) {
    std::cerr << "vortelan: " << font.error << '\n';
  }
  return font.files;
}

std::string screenshotPath(eng::Engine& engine) {
  const std::string dir = engine.platform().dataDir() + "/screenshots";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  return dir + "/vortelan-" + stamp.data() + "-" + std::to_string(engine.time().frameCount) + ".png";
}

// A player needs a moment to take in a picture that has just appeared (a quarter of a second
// at the quickest, more to choose what to do): a click or a key sooner than this after a new
// scene shows was meant for the screen before (a double click on "Again", a Space after it).
constexpr std::uint32_t kNewScreenSettleMs = 400;

using Clock = std::chrono::steady_clock;
double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}
} // namespace

// The game in a window, at the engine's target frame rate: input is read before each step and
// the picture drawn after it.
int runWindow(const Options& options) {
  const auto began = Clock::now();
  // The bot, a replay or a recording, when the options ask for one.
  PlaySession session(options, std::cout, std::cerr);
  if (!session.ready()) {
    return 2;
  }
  auto window = eng::sdl::SdlWindow::open("Vortelan", options.width, options.height);
  if (!window) {
    std::cerr << "vortelan: no window could be opened (is there a display?); "
                 "--headless and --screenshot need none\n";
    return 1;
  }
#ifndef __EMSCRIPTEN__
  // The picture scales with the window: below this the smallest words of the panels (the
  // missions' counts) get too small to read. A page is as big as the phone's screen, though: a
  // minimum there would only push the canvas past its edges.
  window->setMinimumSize(kMinWindowWidth, kMinWindowHeight);
#endif
  eng::Engine engine(session.seed());
  eng::sdl::installDesktopHooks(engine.platform());
  // Before the scene is built, so that its music starts on the sound card (or on the quiet
  // mixer, with one warning, when there is none).
  // The sounds are made once the first frame is drawn, on the workers, not before or beside it.
  struct HeldSynthesis {
    HeldSynthesis() { eng::SynthWorkers::shared().hold(true); }
    HeldSynthesis(const HeldSynthesis&) = delete;
    HeldSynthesis& operator=(const HeldSynthesis&) = delete;
    ~HeldSynthesis() { release(); }
    void release() { eng::SynthWorkers::shared().hold(false); }
  } heldSynthesis;
  auto& audio = engine.service<eng::AudioSystem>();
  audio.setMixer(eng::sdl::openMixer());
  if (audio.mixer().name() == "null") {
    audio.keepLengthsOnly(); // nothing will be heard: no sound is worth making
  }
  if (!session.prepare(engine)) {
    return 2;
  }
#ifdef __EMSCRIPTEN__
  web::showStatus(engine);
#endif
  const std::optional<eng::sdl::FontFiles> font = fontFiles(engine);
  if (!font) {
    return 1;
  }
  // While the bot or a replay plays, the viewer's clicks and keys go here and do nothing.
  eng::Input ignored;
  eng::sdl::SdlDraw draw(window->renderer(), engine.platform().assetsDir(), *font);
  auto& render = engine.service<eng::RenderSystem>();
  render.setBackend(&draw);

  double workSum = 0.0;
  double worstWork = 0.0;
  long frames = 0;
  const auto started = Clock::now();
  auto last = started;
  // Frames are due on a fixed schedule, so that the rate holds at the target on average even
  // though each sleep wakes a little late; a frame that falls far behind starts a new schedule.
  auto due = started;
  int shownLoads = -1;
  eng::sdl::WindowEvents skipped;
  // One frame: the input, the step, the picture; false once the window is closed.
  auto frame = [&] {
    const auto frameStart = Clock::now();
    const auto target = static_cast<double>(engine.time().targetFrameSeconds());
    // A long stall (a dragged window, a debugger) counts as one slow frame, not a jump.
    const double dt = frames == 0 || session.fixedFrames() ? target : std::min(secondsBetween(last, frameStart), 0.1);
    last = frameStart;

    eng::sdl::WindowEvents ev =
        window->pumpEvents(session.drivesInput() ? ignored : engine.input(), render.letterbox());
    ev.quit = ev.quit || skipped.quit;
    ev.screenshot = ev.screenshot || skipped.screenshot;
    ev.toggleOverlay = ev.toggleOverlay != skipped.toggleOverlay;
    skipped = {};
    ignored.endFrame();
    if (ev.quit) {
      engine.quit();
      return false;
    }
    if (ev.toggleOverlay) {
      render.showFrameTime = !render.showFrameTime;
    }
    if (ev.screenshot) {
      draw.captureNextFrame(screenshotPath(engine));
    }
    session.beforeFrame();
    engine.step(static_cast<float>(dt));
    session.afterFrame();
    render.render();
    if (frames == 0) {
      // How long a player looks at nothing: the start-up benchmark waits for this line.
      std::array<char, 80> line{};
      std::snprintf(line.data(), line.size(), "First frame drawn %.3f s after start-up began",
                    secondsBetween(began, Clock::now()));
      eng::log::info(line.data());
      heldSynthesis.release();
    }
    // The first picture of a new scene is on screen: what was pressed while it was built, or
    // is pressed quicker than a player can see what came, was meant for the scene before.
    if (engine.scenes().loadCount() != shownLoads) {
      shownLoads = engine.scenes().loadCount();
      skipped =
          window->screenShown(session.drivesInput() ? ignored : engine.input(), render.letterbox(), kNewScreenSettleMs);
    }

    const double work = secondsBetween(frameStart, Clock::now());
    render.frameTimes().add(work, dt);
    workSum += work;
    worstWork = std::max(worstWork, work);
    ++frames;
    return true;
  };
  // What the run did, once it is over.
  auto finish = [&] {
    const double wall = secondsBetween(started, Clock::now());
    std::array<char, 200> line{};
    std::snprintf(line.data(), line.size(),
                  "%ld frames in %.2f s (%.1f fps; %.1f fps over the last second), frame time %.2f ms on average, "
                  "%.2f ms at worst (%s renderer)",
                  frames, wall, wall > 0.0 ? static_cast<double>(frames) / wall : 0.0, render.frameTimes().fps(),
                  frames > 0 ? 1000.0 * workSum / static_cast<double>(frames) : 0.0, 1000.0 * worstWork,
                  window->rendererName().c_str());
    eng::log::info(line.data());
    const int code = session.finish();
    render.setBackend(nullptr);
    return code;
  };
#ifdef __EMSCRIPTEN__
  // The browser calls each frame when it is due to draw one; this does not return.
  web::runFrames([&] { return !session.done() && frame(); }, finish,
                 static_cast<double>(engine.time().targetFrameSeconds()));
#endif
  while (!session.done() && frame()) {
    const auto target = static_cast<double>(engine.time().targetFrameSeconds());
    if (target > 0.0) {
      due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(target));
      const auto now = Clock::now();
      if (now - due > std::chrono::duration<double>(target)) {
        due = now;
      }
      std::this_thread::sleep_until(due);
    }
  }
  return finish();
}

// Draws N frames offscreen with SDL's software renderer (no display needed) and saves the last
// one as a PNG: how tests and reviewers see the game.
namespace {

// The frames of the picture's run, then the picture.
int drawPicture(eng::sdl::Offscreen& target, const Options& options) {
  eng::Engine engine(options.seed);
  engine.service<eng::AudioSystem>().keepLengthsOnly(); // a picture plays no sound
  if (!prepareEngine(engine, options)) {
    return 2;
  }
  const std::optional<eng::sdl::FontFiles> font = fontFiles(engine);
  if (!font) {
    return 1;
  }
  eng::sdl::SdlDraw draw(target.renderer(), engine.platform().assetsDir(), *font);
  auto& render = engine.service<eng::RenderSystem>();
  render.setBackend(&draw);
  const int frames = options.frames >= 0 ? options.frames : 60;
  engine.stepFrames(frames);
  render.render();
  const bool saved = target.savePng(options.screenshotFile);
  engine.quit();
  render.setBackend(nullptr);
  if (!saved) {
    std::cerr << "vortelan: could not write " << options.screenshotFile << '\n';
    return 1;
  }
  std::cout << "Saved " << options.screenshotFile << " (" << options.width << "x" << options.height << ", after "
            << frames << " frames of " << engine.scenes().activeScene() << ")\n";
  return 0;
}

} // namespace

int runScreenshot(const Options& given) {
  auto target = eng::sdl::Offscreen::open(given.width, given.height);
  if (!target) {
    std::cerr << "vortelan: offscreen drawing is not available\n";
    return 1;
  }
  // A picture plays the game for a while: unless a folder is given, it plays on saves of its
  // own, and the player's are never touched.
  Options options = given;
  std::string scratch;
  if (options.dataDir.empty()) {
    scratch = makeScratchFolder("picture");
    if (scratch.empty()) {
      std::cerr << "vortelan: cannot make a temporary folder for the picture's saves\n";
      return 1;
    }
    options.dataDir = scratch;
  }
  const int result = drawPicture(*target, options);
  removeScratchFolder(scratch);
  return result;
}

} // namespace app
