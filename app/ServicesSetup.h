#pragma once

namespace eng {
class Engine;
}
namespace game {
struct Settings;
}

namespace app {

// The back ends of the games services, the social network and analytics that the settings
// name, with their files in the data folder.
void chooseServices(eng::Engine& engine, const game::Settings& settings);

} // namespace app
