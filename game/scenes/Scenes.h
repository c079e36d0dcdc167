#pragma once

namespace eng {
class Engine;
}

namespace game {

// The scene the application starts in; it moves on to "GameScene" by itself.
inline constexpr const char* kFirstScene = "MainScene";
inline constexpr const char* kGameScene = "GameScene";

// Registers the game's scene builders with the engine.
void registerScenes(eng::Engine& engine);

} // namespace game
