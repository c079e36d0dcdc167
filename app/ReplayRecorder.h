#pragma once

#include <string>

#include "app/Replay.h"

namespace eng {
class Engine;
}

namespace app {

// Writes a run down as it is played: the seed, the system language and the data folder's save
// files as they were at the start, then every input event fed to the engine with the frame it
// is fed before, whoever feeds it (the window, the bot).
class ReplayRecorder {
public:
  // Call before the engine loads its first scene: the saves are read from `dataDir` now.
  ReplayRecorder(eng::Engine& engine, const std::string& dataDir);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  [[nodiscard]] const Replay& replay() const { return replay_; }
  // Stops listening and notes how long the run was and what it measured.
  void finish(Replay::Outcome outcome);

private:
  eng::Engine& engine_;
  Replay replay_;
  bool listening_ = true;
};

// The files at the top of a data folder, by name (none if the folder does not exist yet).
[[nodiscard]] std::map<std::string, std::vector<std::uint8_t>> readSaves(const std::string& dataDir);

} // namespace app
