#pragma once

#include <functional>

namespace eng {
class Engine;
}

// The browser build's side of the few places where a page differs from a desktop: the frame
// loop gives the browser its turn, saves are copied to the browser's storage, and the page
// shows what the game is doing (web/shell.html reads it).
namespace web {

// Runs the frame loop as the browser wants it: `frame` is called when the browser draws, at
// most once every `frameSeconds`, until it returns false; then `finish` gives the exit code
// and the program ends. Does not return: the callers' objects stay alive for the frames.
[[noreturn]] void runFrames(std::function<bool()> frame, std::function<int()> finish, double frameSeconds);

// A save file was just written in full: the page copies the save folder to IndexedDB.
void savesWritten() noexcept;

// Shows on the page what the running game is doing (the scene, the last flight's distance,
// the frame rate) as data- attributes of <body> and in the page title.
void showStatus(eng::Engine& engine);

} // namespace web
