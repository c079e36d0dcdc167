#pragma once

namespace eng {
class Engine;
}

namespace app {

// Scenes that show the engine's pieces on their own (`--scene NAME`), for reviewers and tests.
void registerTestScenes(eng::Engine& engine);

} // namespace app
