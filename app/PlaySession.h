#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "app/Replay.h"

namespace eng {
class Engine;
}

namespace app {

class AutoPlayer;
class GameTally;
class ReplayPlayer;
class ReplayRecorder;
class TrajectoryHash;

// A run of the game as the options ask for it beyond a plain window: played by the autoplay
// bot (--autoplay N, --demo), played back from a recording (--replay FILE), recorded
// (--record FILE), or simply stepped (--headless --frames N). The headless and window runners
// share it:
//
//   PlaySession session(options, std::cout, std::cerr);
//   eng::Engine engine(session.seed());
//   if (!session.ready() || !session.prepare(engine)) return 2;
//   while (!session.done()) { session.beforeFrame(); engine.step(frame); session.afterFrame(); }
//   return session.finish();
//
// A replay plays on the save files it recorded, written into a folder of its own (a new
// temporary one, or an empty --data-dir), so the player's saves are never touched by it.
class PlaySession {
public:
  PlaySession(Options options, std::ostream& out, std::ostream& err);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // False, after a message, when a replay cannot be read or its folder cannot be made.
  [[nodiscard]] bool ready() const { return ready_; }
  [[nodiscard]] std::uint64_t seed() const;
  // Sets the engine up for the run and loads the first scene; false after a message.
  bool prepare(eng::Engine& engine);

  // The bot or a replay feeds the input: a window's own input must be left out.
  [[nodiscard]] bool drivesInput() const { return bot_ != nullptr || player_ != nullptr; }
  // Recorded, replayed and autoplayed runs step frames of one fixed length, whatever the clock
  // says, so that a run can be played again exactly.
  [[nodiscard]] bool fixedFrames() const { return drivesInput() || recorder_ != nullptr; }

  void beforeFrame();
  void afterFrame();
  [[nodiscard]] bool done() const;
  // Prints what the run did, writes the recording; the exit code (0, or 1 when a game never
  // ended, a replay did not match or the frame limit came first; 2 when a file failed).
  int finish();

  // What the run measured so far, as a recording keeps it.
  [[nodiscard]] Replay::Outcome outcome() const;
  [[nodiscard]] AutoPlayer* bot() const { return bot_.get(); }

private:
  [[nodiscard]] bool drivesInputByOptions() const;
  void printReports();
  int finishAutoplay();
  int finishReplay(const Replay::Outcome& measured);
  [[nodiscard]] bool frameLimitReached() const;

  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  bool ready_ = true;
  std::optional<Replay> replay_; // read at construction, handed to the player
  std::string scratchDir_;       // made for a replay; removed at the end
  bool removeScratch_ = false;
  int gamesToPlay_ = 0;

  eng::Engine* engine_ = nullptr;
  GameTally* tally_ = nullptr;
  TrajectoryHash* hash_ = nullptr;
  std::unique_ptr<AutoPlayer> bot_;
  std::unique_ptr<ReplayPlayer> player_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::size_t printed_ = 0;
  std::chrono::steady_clock::time_point started_;
};

} // namespace app
