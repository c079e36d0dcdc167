#pragma once

#include "app/Options.h"

namespace eng {
class Engine;
}

namespace app {

// The run modes. Each returns the process exit code.
int runHeadless(const Options& options);
int runWindow(const Options& options);
int runScreenshot(const Options& given);

// Sets up an engine the way every mode needs it (data folder, seed, scenes registered) and
// loads the first scene, or the test scene the options name. False, after a message on
// standard error, if the settings file is broken or the scene is unknown.
bool prepareEngine(eng::Engine& engine, const Options& options);

} // namespace app
