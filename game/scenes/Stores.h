#pragma once

namespace eng {
class Engine;
}

namespace game {

// Makes the objects that live for the whole run: the game state, the quest state, the sound
// player and the games-services manager. Both scenes make them, as the game always has, so that either can start the
// game; the copies a later load makes destroy themselves and the first ones go on (music included).
void makeStores(eng::Engine& engine);

} // namespace game
