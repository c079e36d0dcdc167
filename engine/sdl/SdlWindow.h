#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace eng::sdl {

// What the window's events asked of the runner this frame, beyond the game's input.
struct WindowEvents {
  bool quit = false;
  bool screenshot = false;    // F12
  bool toggleOverlay = false; // F3
};

// The game's window: resizable, high-DPI aware, F11 for fullscreen, with the accelerated
// renderer where there is one and the software renderer otherwise. Its events become the
// engine's input, in reference pixels through the letterbox:
//   the mouse's left button      the pointer (press, move, release)
//   touches                      touches (the pointer follows them)
//   Space, Enter                 a tap where the pointer is, and the key itself
//   Escape, T, arrows            keys
class SdlWindow {
public:
  // nullptr (and a warning) when there is no display or no renderer.
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] const std::string& rendererName() const { return rendererName_; }

  // Reads every pending event into `input`; `lb` is the letterbox of the last picture, until
  // an event says the window's size has changed.
  WindowEvents pumpEvents(Input& input, const Letterbox& lb);
  // To the desktop's size and back to the window's own size, never left at the desktop's.
  void toggleFullscreen();
  [[nodiscard]] bool fullscreen() const { return fullscreen_; }
  // The size of the picture the renderer draws, in pixels.
  [[nodiscard]] Vec2 outputSize() const;
  [[nodiscard]] SDL_Window* window() const { return window_; }

private:
  SdlWindow() = default;
  Vec2 toReference(float windowX, float windowY, const Letterbox& lb) const;
  void handleKey(const SDL_Event& e, Input& input, const Letterbox& lb, WindowEvents& out);
  int fingerSlot(std::int64_t fingerId);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool fullscreen_ = false;
  int windowedWidth_ = 0; // the size to come back to from fullscreen
  int windowedHeight_ = 0;
  std::map<std::int64_t, int> fingers_; // SDL finger ids to the small ids the game sees
};

} // namespace eng::sdl
