#pragma once

#include <ostream>
#include <string>

namespace game {

// `vortelan save show`: prints both save files of a data folder as one JSON object
// ({"datos": {...}, "quest": {...}}, a missing file as null) without changing anything.
// Returns the exit code: 0, or 2 after naming the file that does not decode.
int saveShow(const std::string& dataDir, std::ostream& out, std::ostream& err);

} // namespace game
