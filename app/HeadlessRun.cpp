#include <iostream>

#include "app/Runners.h"
#include "engine/core/Engine.h"

namespace app {

// Steps the game with a fixed frame length and no window, sound card or display: the same
// seed and inputs give the same game every time.
int runHeadless(const Options& options) {
  eng::Engine engine(options.seed);
  if (!prepareEngine(engine, options)) {
    return 2;
  }
  const int frames = options.frames >= 0 ? options.frames : 600;
  engine.stepFrames(frames);
  engine.quit();
  std::cout << "Ran " << engine.time().frameCount << " frames (" << engine.time().time
            << " s of game time) in scene " << engine.scenes().activeScene() << ".\n";
  return 0;
}

}  // namespace app
