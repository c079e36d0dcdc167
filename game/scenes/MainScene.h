#pragma once

namespace eng {
class Engine;
}

namespace game {

// Builds the first scene: the stores that live for the whole run, a title over the sky for the
// moment it shows, and CtrlMainScene, which moves on to "GameScene".
void buildMainScene(eng::Engine& engine);

} // namespace game
