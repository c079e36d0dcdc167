#include "engine/sdl/SdlWindow.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/platform/Log.h"

namespace eng::sdl {

namespace {
bool keyOf(SDL_Keycode k, Key& out) {
  switch (k) {
  case SDLK_SPACE:
    out = Key::Space;
    return true;
  case SDLK_t:
    out = Key::T;
    return true;
  case SDLK_ESCAPE:
    out = Key::Escape;
    return true;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    out = Key::Enter;
    return true;
  case SDLK_LEFT:
    out = Key::Left;
    return true;
  case SDLK_RIGHT:
    out = Key::Right;
    return true;
  case SDLK_UP:
    out = Key::Up;
    return true;
  case SDLK_DOWN:
    out = Key::Down;
    return true;
  case SDLK_F3:
    out = Key::F3;
    return true;
  case SDLK_F11:
    out = Key::F11;
    return true;
  case SDLK_F12:
    out = Key::F12;
    return true;
  default:
    return false;
  }
}
// With no display to talk to, SDL falls back to drivers that draw into memory: a window there
// is never seen, and the game would play on unseen until killed.
bool showsNothing(const std::string& driver) {
  return SDL_strcasecmp(driver.c_str(), "offscreen") == 0 || SDL_strcasecmp(driver.c_str(), "dummy") == 0;
}

// Named in SDL_VIDEODRIVER: someone wants exactly that (tests run the window on "dummy").
bool askedFor(const std::string& driver) {
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return wanted != nullptr && SDL_strcasecmp(wanted, driver.c_str()) == 0;
}
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height) {
  // Touches are read as touches; SDL must not turn them into mouse clicks as well (one tap
  // would count twice), nor mouse clicks into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The software renderer shows its picture through the window's own framebuffer; SDL would
  // otherwise put that in a GL texture, loading a GL driver (a tenth of a second or more of
  // start-up) to show what is already drawn in memory.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::warning(std::string("No display for a window: ") + SDL_GetError());
    return nullptr;
  }
  if (const std::string driver = SDL_GetCurrentVideoDriver(); showsNothing(driver) && !askedFor(driver)) {
    log::warning("No display for a window: SDL found only its " + driver + " video driver, which shows nothing");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) {
    log::warning(std::string("The window could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED);
  if (w->renderer_ == nullptr) {
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (w->renderer_ == nullptr) {
    log::warning(std::string("No renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->renderer_, &info);
  w->rendererName_ = info.name != nullptr ? info.name : "unknown";
  log::info("Window open with the " + w->rendererName_ + " renderer");
  return w;
}

SdlWindow::~SdlWindow() {
  if (renderer_ != nullptr) {
    SDL_DestroyRenderer(renderer_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::setMinimumSize(int width, int height) {
  SDL_SetWindowMinimumSize(window_, width, height);
}

void SdlWindow::toggleFullscreen() {
  if (!fullscreen_) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  }
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen_ && windowedWidth_ > 0 && windowedHeight_ > 0) {
    // Without a window manager to size it back, SDL keeps the desktop's size as the window's,
    // and the picture would be drawn for a screen the window no longer has: cropped.
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  }
}

Vec2 SdlWindow::outputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::toReference(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, const Letterbox& lb) {
  // Events come in window points; on a high-density screen the picture has more pixels.
  const float sx = windowSize.x > 0.f ? outputSize.x / windowSize.x : 1.f;
  const float sy = windowSize.y > 0.f ? outputSize.y / windowSize.y : 1.f;
  return lb.toReference({windowPoint.x * sx, windowPoint.y * sy});
}

Vec2 SdlWindow::toReference(float windowX, float windowY, const Letterbox& lb) const {
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  return toReference({windowX, windowY}, {static_cast<float>(ww), static_cast<float>(wh)},
                     {static_cast<float>(ow), static_cast<float>(oh)}, lb);
}

int SdlWindow::fingerSlot(std::int64_t fingerId) {
  auto it = fingers_.find(fingerId);
  if (it != fingers_.end()) {
    return it->second;
  }
  int slot = 0;
  for (bool taken = true; taken; ++slot) {
    taken = false;
    for (const auto& [id, s] : fingers_) {
      if (s == slot) {
        taken = true;
        break;
      }
    }
    if (!taken) {
      break;
    }
  }
  fingers_[fingerId] = slot;
  return slot;
}

void SdlWindow::handleKey(const SDL_Event& e, Input& input, const Letterbox& lb, WindowEvents& out, bool pressesCount) {
  Key key{};
  const bool known = keyOf(e.key.keysym.sym, key);
  if (e.type == SDL_KEYUP) {
    if (keysIgnored_.erase(e.key.keysym.sym) == 0 && known) {
      input.keyUp(key);
    }
    return;
  }
  if (e.key.repeat != 0) {
    return;
  }
  // The window's own keys work at any time.
  switch (e.key.keysym.sym) {
  case SDLK_F11:
    toggleFullscreen();
    break;
  case SDLK_F12:
    out.screenshot = true;
    break;
  case SDLK_F3:
    out.toggleOverlay = true;
    break;
  default:
    break;
  }
  if (!pressesCount) {
    keysIgnored_.insert(e.key.keysym.sym);
    return;
  }
  if (e.key.keysym.sym == SDLK_SPACE || e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
    // A tap where the mouse is, for players without a touch screen.
    int mx = 0;
    int my = 0;
    SDL_GetMouseState(&mx, &my);
    const Vec2 p = toReference(static_cast<float>(mx), static_cast<float>(my), lb);
    input.pointerDown(p);
    input.pointerUp(p);
  }
  if (known) {
    input.keyDown(key);
  }
}

void SdlWindow::handleMouse(const SDL_Event& e, Input& input, const Letterbox& lb, bool pressesCount, bool touched) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which != SDL_TOUCH_MOUSEID) {
      input.pointerMoved(toReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), lb));
    }
    return;
  }
  if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
    return;
  }
  const Vec2 p = toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y), lb);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A click made from a touch, in the bars, or before the screen appeared is not the game's.
    mouseIgnored_ = touched || !fingers_.empty() || !pressesCount || !Letterbox::onScreen(p);
    if (!mouseIgnored_) {
      input.pointerDown(p);
    }
    return;
  }
  if (!std::exchange(mouseIgnored_, false)) {
    input.pointerUp(p);
  }
}

void SdlWindow::handleFinger(const SDL_Event& e, Input& input, const Letterbox& lb, bool pressesCount) {
  int ow = 0;
  int oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // Touches come as fractions of the window, which the picture fills.
  const Vec2 p = lb.toReference({e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)});
  const std::int64_t id = e.tfinger.fingerId;
  if (e.type == SDL_FINGERDOWN && (!pressesCount || !Letterbox::onScreen(p))) {
    fingersIgnored_.insert(id);
  }
  if (fingersIgnored_.contains(id)) {
    if (e.type == SDL_FINGERUP) {
      fingersIgnored_.erase(id);
    }
    return;
  }
  switch (e.type) {
  case SDL_FINGERDOWN:
    input.touchBegan(fingerSlot(id), p);
    input.pointerMoved(p);
    break;
  case SDL_FINGERMOTION:
    input.touchMoved(fingerSlot(id), p);
    input.pointerMoved(p);
    break;
  default:
    input.touchEnded(fingerSlot(id), p);
    fingers_.erase(id);
    break;
  }
}

WindowEvents SdlWindow::readEvents(Input& input, const Letterbox& last, bool pressesCount) {
  Letterbox lb = last;
  // The whole batch first: a touch in it tells that its mouse clicks were made from the touch.
  std::vector<SDL_Event> events;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    events.push_back(e);
  }
  const bool touched = std::any_of(events.begin(), events.end(), [](const SDL_Event& ev) {
    return ev.type == SDL_FINGERDOWN || ev.type == SDL_FINGERUP || ev.type == SDL_FINGERMOTION;
  });
  WindowEvents out;
  for (const SDL_Event& ev : events) {
    const bool counts = pressesCount && static_cast<std::int32_t>(ev.common.timestamp - countFrom_) >= 0;
    switch (ev.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The events after it already land on the new picture.
        lb = Letterbox::fit(outputSize());
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handleMouse(ev, input, lb, counts, touched);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(ev, input, lb, counts);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(ev, input, lb, out, counts);
      break;
    default:
      break;
    }
  }
  return out;
}

WindowEvents SdlWindow::pumpEvents(Input& input, const Letterbox& lb) {
  return readEvents(input, lb, true);
}

WindowEvents SdlWindow::screenShown(Input& input, const Letterbox& lb, std::uint32_t settleMs) {
  WindowEvents out = readEvents(input, lb, false);
  countFrom_ = SDL_GetTicks() + settleMs;
  return out;
}

} // namespace eng::sdl
