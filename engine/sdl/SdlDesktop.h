#pragma once

namespace eng {
class Platform;
}

namespace eng::sdl {

// Gives the platform what a desktop window offers beyond drawing: the system clipboard. Call
// once SDL's video is up (the window is open).
void installDesktopHooks(Platform& platform);

} // namespace eng::sdl
