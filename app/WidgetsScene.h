#pragma once

namespace eng {
class Engine;
}

namespace app {

inline constexpr const char* kWidgetsScene = "widgets";

// A scene with every kind of widget, Spanish and English text with size tags, world sprites
// through the camera and particle effects: what the screenshot check and the benchmark draw.
void buildWidgetsScene(eng::Engine& engine);

} // namespace app
