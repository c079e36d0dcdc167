#pragma once

#include <ostream>
#include <string>

namespace app {

// `vortelan --export-sounds DIR`: synthesizes every clip from the sound recipes and writes
// each one as DIR/<name>.wav, so that the sounds can be heard and checked outside the game.
// Prints a line per clip (length, channels, peak); returns the process exit code.
int exportSounds(const std::string& outDir, std::ostream& out);
// The same from a given assets folder (tests).
int exportSounds(const std::string& assetsDir, const std::string& outDir, std::ostream& out);

} // namespace app
