#pragma once

namespace eng {
class Engine;
}

namespace game {

// Builds "GameScene": the world's first stretch, the six cannons with their operators, the
// chicken, the main menu, the guides, the flight's controls and readouts, and the panels the
// game shows and hides. The game controller is on the object "GameCtrl".
void buildGameScene(eng::Engine& engine);

} // namespace game
