#pragma once

#include <string>

namespace app {

// A new folder of our own under the system's temporary folder, named "vortelan-<what>-XXXXXX";
// empty on failure. Runs that must not touch the player's saves play in one.
[[nodiscard]] std::string makeScratchFolder(const std::string& what);

// Removes such a folder and what is in it; nothing for an empty name.
void removeScratchFolder(const std::string& folder);

} // namespace app
