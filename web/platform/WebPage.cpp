#include "web/platform/WebPage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <spawn.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/SaveShow.h"

// In web/platform/page.js.
extern "C" {
void page_saves_written();
void page_set_status(const char* key, const char* value);
int page_open_url(const char* url);
}

namespace {

void setStatus(const std::string& key, const std::string& value) {
  page_set_status(key.c_str(), value.c_str());
}

// Reads the running game each frame and shows what changed.
class PageStatus : public eng::EngineService {
public:
  explicit PageStatus(eng::Engine& engine) : engine_(engine) {}

  void frame(float dt) override {
    const std::string& scene = engine_.scenes().activeScene();
    if (scene != shownScene_) {
      shownScene_ = scene;
      setStatus("scene", scene);
    }
    watchFlight();
    sinceRate_ += dt;
    if (sinceRate_ >= 1.f) {
      sinceRate_ = 0.f;
      std::ostringstream fps;
      fps.precision(3);
      fps << engine_.service<eng::RenderSystem>().frameTimes().fps();
      setStatus("fps", fps.str());
    }
  }

  void sceneUnloading() override {
    ctrl_ = nullptr;
    shownValue_ = 0.f;
  }

private:
  // A flight has ended when the controller holds its measured distance.
  void watchFlight() {
    if (ctrl_ == nullptr) {
      eng::GameObject* o = engine_.find("GameCtrl");
      ctrl_ = o != nullptr ? o->getComponent<game::GameCtrl>() : nullptr;
    }
    if (ctrl_ == nullptr || ctrl_->distanciaFinalValue == shownValue_) {
      return;
    }
    shownValue_ = ctrl_->distanciaFinalValue;
    if (shownValue_ == 0.f) {
      return;
    }
    ++flights_;
    std::ostringstream metres;
    metres.setf(std::ios::fixed);
    metres.precision(1);
    metres << shownValue_;
    setStatus("distance", metres.str());
    setStatus("flights", std::to_string(flights_));
  }

  eng::Engine& engine_;
  game::GameCtrl* ctrl_ = nullptr;
  std::string shownScene_;
  float shownValue_ = 0.f;
  int flights_ = 0;
  float sinceRate_ = 0.f;
};

} // namespace

namespace web {

namespace {
struct FrameLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
  double frameMs = 0.0;
  double dueMs = 0.0;
};

void oneFrame(void* arg) {
  auto& loop = *static_cast<FrameLoop*>(arg);
  // A screen drawing faster than the game's rate skips its turns until the next frame is due,
  // as the desktop's loop sleeps; one far behind starts a new schedule.
  const double now = emscripten_get_now();
  if (loop.frameMs > 0.0 && now < loop.dueMs - 2.0) {
    return;
  }
  loop.dueMs = now - loop.dueMs > loop.frameMs ? now + loop.frameMs : loop.dueMs + loop.frameMs;
  if (!loop.frame()) {
    emscripten_cancel_main_loop();
    emscripten_force_exit(loop.finish());
  }
}
} // namespace

void runFrames(std::function<bool()> frame, std::function<int()> finish, double frameSeconds) {
  static FrameLoop loop;
  loop = {std::move(frame), std::move(finish), 1000.0 * frameSeconds, emscripten_get_now()};
  // 0: at the browser's own drawing rate; true: the caller's frame stays in place for the loop.
  emscripten_set_main_loop_arg(oneFrame, &loop, 0, true);
  __builtin_unreachable();
}

void savesWritten() noexcept {
  page_saves_written();
}

void showStatus(eng::Engine& engine) {
  engine.service<PageStatus>();
}

} // namespace web

// `save show` for the page's backup link: both save files of the save folder as one JSON text
// (the caller frees it), or the reason it could not be made.
extern "C" EMSCRIPTEN_KEEPALIVE char* vortelan_save_show(const char* dataDir) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = game::saveShow(dataDir, out, err);
  const std::string text = code == 0 ? out.str() : nlohmann::json{{"error", err.str()}}.dump();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) {
    std::memcpy(copy, text.c_str(), text.size() + 1);
  }
  return copy;
}

// The browser's C library starts no programs. The one the game starts is the desktop's web
// browser ("xdg-open URL"); in a page that is a new tab of the browser it already runs in.
extern "C" int posix_spawnp(pid_t* pid, const char* file, const posix_spawn_file_actions_t* /*actions*/,
                            const posix_spawnattr_t* /*attributes*/, char* const argv[], char* const /*env*/[]) {
  if (file == nullptr || std::strcmp(file, "xdg-open") != 0 || argv[0] == nullptr || argv[1] == nullptr) {
    return ENOSYS;
  }
  if (page_open_url(argv[1]) == 0) {
    return EPERM; // the browser blocked the new tab
  }
  if (pid != nullptr) {
    *pid = 0;
  }
  return 0;
}
