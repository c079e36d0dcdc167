#include <iostream>

#include "app/PlaySession.h"
#include "app/Runners.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace app {

// Steps the game with a fixed frame length and no window, sound card or display: the same
// seed and inputs give the same game every time. The autoplay bot or a replay feeds the input
// when the options ask for one.
int runHeadless(const Options& options) {
  PlaySession session(options, std::cout, std::cerr);
  if (!session.ready()) {
    return 2;
  }
  eng::Engine engine(session.seed());
  // Nothing is heard: the clips need their lengths (voices end on time), not their samples.
  engine.service<eng::AudioSystem>().keepLengthsOnly();
  if (!session.prepare(engine)) {
    return 2;
  }
  const float frame = engine.time().targetFrameSeconds();
  while (!session.done()) {
    session.beforeFrame();
    engine.step(frame);
    session.afterFrame();
  }
  return session.finish();
}

} // namespace app
