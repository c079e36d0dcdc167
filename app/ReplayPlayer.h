#pragma once

#include <cstddef>

#include "app/Replay.h"

namespace eng {
class Engine;
}

namespace app {

// Feeds a recorded run's input events back, each just before the frame it was recorded for.
class ReplayPlayer {
public:
  ReplayPlayer(eng::Engine& engine, Replay replay) : engine_(engine), replay_(std::move(replay)) {}

  [[nodiscard]] const Replay& replay() const { return replay_; }
  // Before every frame.
  void beforeFrame();
  // The recorded run has been played to its last frame.
  [[nodiscard]] bool done() const;

private:
  eng::Engine& engine_;
  Replay replay_;
  std::size_t next_ = 0;
};

} // namespace app
