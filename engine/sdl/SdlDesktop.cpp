/*
 * Gives the platform a clipboard writer that passes text to SDL and returns false, after a
 * warning, when SDL reports an error.
 */
#include "engine/sdl/SdlDesktop.h"

#include <string>

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace eng::sdl {

void installDesktopHooks(Platform& platform) {
  platform.setClipboardWriter([](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      log::warning(std::string("Could not put the text on the clipboard: ") + SDL_GetError());
      return false;
    }
    return true;
  });
}

} // namespace eng::sdl
