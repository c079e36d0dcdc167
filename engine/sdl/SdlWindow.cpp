#include "engine/sdl/SdlWindow.h"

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
} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height) {
  // Touches are read as touches; SDL must not turn them into mouse clicks as well (one tap
  // would count twice), nor mouse clicks into touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::warning(std::string("No display for a window: ") + SDL_GetError());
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

Vec2 SdlWindow::toReference(float windowX, float windowY, const Letterbox& lb) const {
  // Events come in window points; on a high-density screen the picture has more pixels.
  int ww = 0;
  int wh = 0;
  int ow = 0;
  int oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
  const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.f;
  return lb.toReference({windowX * sx, windowY * sy});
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

void SdlWindow::handleKey(const SDL_Event& e, Input& input, const Letterbox& lb, WindowEvents& out) {
  Key key{};
  const bool known = keyOf(e.key.keysym.sym, key);
  if (e.type == SDL_KEYUP) {
    if (known) {
      input.keyUp(key);
    }
    return;
  }
  if (e.key.repeat != 0) {
    return;
  }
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
  case SDLK_SPACE:
  case SDLK_RETURN:
  case SDLK_KP_ENTER: {
    // A tap where the mouse is, for players without a touch screen.
    int mx = 0;
    int my = 0;
    SDL_GetMouseState(&mx, &my);
    const Vec2 p = toReference(static_cast<float>(mx), static_cast<float>(my), lb);
    input.pointerDown(p);
    input.pointerUp(p);
    break;
  }
  default:
    break;
  }
  if (known) {
    input.keyDown(key);
  }
}

WindowEvents SdlWindow::pumpEvents(Input& input, const Letterbox& last) {
  WindowEvents out;
  SDL_Event e;
  Letterbox lb = last;
  Vec2 output = outputSize();
  auto fingerPos = [&](const SDL_TouchFingerEvent& f) { return lb.toReference({f.x * output.x, f.y * output.y}); };
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The events after it already land on the new picture.
        output = outputSize();
        lb = Letterbox::fit(output);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        input.pointerDown(toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y), lb));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        input.pointerUp(toReference(static_cast<float>(e.button.x), static_cast<float>(e.button.y), lb));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        input.pointerMoved(toReference(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), lb));
      }
      break;
    case SDL_FINGERDOWN: {
      const Vec2 p = fingerPos(e.tfinger);
      input.touchBegan(fingerSlot(e.tfinger.fingerId), p);
      input.pointerMoved(p);
      break;
    }
    case SDL_FINGERMOTION: {
      const Vec2 p = fingerPos(e.tfinger);
      input.touchMoved(fingerSlot(e.tfinger.fingerId), p);
      input.pointerMoved(p);
      break;
    }
    case SDL_FINGERUP: {
      input.touchEnded(fingerSlot(e.tfinger.fingerId), fingerPos(e.tfinger));
      fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(e, input, lb, out);
      break;
    default:
      break;
    }
  }
  return out;
}

} // namespace eng::sdl
