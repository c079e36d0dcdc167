#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace game {

// `vortelan save set NAME=VALUE ...`: changes fields of the game's save file in a data folder
// (a new game's file when there is none), for preparing a player's progress by hand: every
// upgrade at 9, a pile of eggs, a worn-down reactor. The names and types are the file's own
// (`save show` lists them). Nothing is written unless every assignment is good.
// Returns the exit code: 0, or 2 after saying what is wrong.
int saveSet(const std::string& dataDir, const std::vector<std::string>& assignments, std::ostream& out,
            std::ostream& err);

} // namespace game
