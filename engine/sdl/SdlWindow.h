#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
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
// A press in the letterbox's bars is on no screen of the game: neither it nor its release
// reaches the game (the pointer still moves there). Mouse clicks made from a touch (marked so
// by SDL, or read in the same batch as a touch, or while a finger is down) are dropped: the
// touch itself is the tap.
class SdlWindow {
public:
  // nullptr (and a warning) when there is no display or no renderer. A video driver that
  // shows nothing (offscreen, dummy) counts as no display unless SDL_VIDEODRIVER names it.
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] const std::string& rendererName() const { return rendererName_; }

  // Reads every pending event into `input`; `lb` is the letterbox of the last picture, until
  // an event says the window's size has changed.
  WindowEvents pumpEvents(Input& input, const Letterbox& lb);
  // Called right after the first picture of a new screen (a scene just loaded): whatever is
  // pending was pressed before that screen appeared, and a press within `settleMs` after it
  // came quicker than anyone can react to a new picture (the second click of a double click
  // on "Again"). None of them counts, nor later its release; moves still do. Reads the
  // pending events as pumpEvents does.
  WindowEvents screenShown(Input& input, const Letterbox& lb, std::uint32_t settleMs);

  // A point of the window (in its points) on the reference screen, for a window of
  // `windowSize` points whose picture has `outputSize` pixels (more on a high-density screen).
  [[nodiscard]] static Vec2 toReference(Vec2 windowPoint, Vec2 windowSize, Vec2 outputSize, const Letterbox& lb);
  // To the desktop's size and back to the window's own size, never left at the desktop's.
  void toggleFullscreen();
  [[nodiscard]] bool fullscreen() const { return fullscreen_; }
  // The smallest size the player can drag the window to, in points.
  void setMinimumSize(int width, int height);
  // The size of the picture the renderer draws, in pixels.
  [[nodiscard]] Vec2 outputSize() const;
  [[nodiscard]] SDL_Window* window() const { return window_; }

private:
  SdlWindow() = default;
  Vec2 toReference(float windowX, float windowY, const Letterbox& lb) const;
  WindowEvents readEvents(Input& input, const Letterbox& last, bool pressesCount);
  void handleMouse(const SDL_Event& e, Input& input, const Letterbox& lb, bool pressesCount, bool touched);
  void handleFinger(const SDL_Event& e, Input& input, const Letterbox& lb, bool pressesCount);
  void handleKey(const SDL_Event& e, Input& input, const Letterbox& lb, WindowEvents& out, bool pressesCount);
  int fingerSlot(std::int64_t fingerId);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  bool fullscreen_ = false;
  int windowedWidth_ = 0; // the size to come back to from fullscreen
  int windowedHeight_ = 0;
  std::map<std::int64_t, int> fingers_; // SDL finger ids to the small ids the game sees
  // Presses the game never saw (in the bars, or before a screen appeared), until let go.
  std::uint32_t countFrom_ = 0; // SDL ticks: presses before it do not count
  bool mouseIgnored_ = false;
  std::set<std::int64_t> fingersIgnored_;
  std::set<std::int32_t> keysIgnored_;
};

} // namespace eng::sdl
