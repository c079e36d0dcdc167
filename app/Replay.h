#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace app {

// A recorded run: how it began (seed, system language, the save files it started from) and
// every input event with the frame that read it. The game is deterministic for a seed, a
// starting save and the same inputs on the same frames, so this is all a replay needs.
//
// The file is one JSON object, with one event per line:
//
//   {"vortelan": "replay", "version": 1, "seed": 7, "language": "en", "frames": 2400,
//    "saves": {"datos.dat": "<hex bytes>", "quest.dat": "<hex bytes>"},
//    "events": [
//     [121, "pointerDown", 640, 300],
//     [122, "pointerUp", 640, 300],
//     [300, "touchBegan", 0, 1100.5, 610],       finger id, then x and y
//     [400, "keyDown", "Space"]
//    ],
//    "outcome": {"trajectoryHash": "9c2f...", "fixedSteps": 5000, "distances": [123.4],
//                "finalDistance": 123.4}}
//
// Frame N is the N-th frame the engine runs; an event of frame N is fed just before it runs.
// Positions are reference pixels (1280 x 720, origin top left). "saves" holds the files of the
// data folder at the start (none for a new player). "outcome" is what the recording measured,
// so that a replay can say whether it reproduced the run.
struct Replay {
  static constexpr int kVersion = 1;
  // A day of play at the engine's frame rate. A session is far shorter; a file that claims
  // more (a billion frames, 2^64 - 1) is not a recording, and playing it would never end.
  static constexpr std::uint64_t kMaxFrames = std::uint64_t{24} * 60 * 60 * eng::Time::kDefaultTargetFrameRate;

  struct Event {
    std::uint64_t frame = 0;
    eng::InputEvent input;
    bool operator==(const Event&) const = default;
  };
  struct Outcome {
    std::uint64_t trajectoryHash = 0;   // of the chicken on every fixed step
    std::uint64_t fixedSteps = 0;       // steps that went into the hash
    std::vector<float> distances;       // of each flight that ended, in order
    std::optional<float> finalDistance; // of the chicken when the run stopped
    bool operator==(const Outcome&) const = default;
  };

  std::uint64_t seed = 1;
  std::string language = "en";
  std::uint64_t frames = 0; // how long the run lasted
  std::map<std::string, std::vector<std::uint8_t>> saves;
  std::vector<Event> events;
  std::optional<Outcome> outcome;
};

struct ReplayRead {
  std::optional<Replay> replay;
  std::string error; // set when replay is empty
};

// Reading checks everything a hand-edited or damaged file could get wrong: events out of
// order, more frames than kMaxFrames, unknown kinds or keys, positions that are not numbers, save names that would
// leave the data folder, bad hex.
[[nodiscard]] ReplayRead parseReplay(const std::string& text);
[[nodiscard]] ReplayRead readReplay(const std::string& path);
[[nodiscard]] std::string formatReplay(const Replay& replay);
// False, with the reason, if the file could not be written.
bool writeReplay(const Replay& replay, const std::string& path, std::string& error);

// A save file name that may be written into a data folder: a plain name, no folders.
[[nodiscard]] bool isPlainFileName(const std::string& name);

// The hash as the file writes it: 16 lower-case hex digits.
[[nodiscard]] std::string hashText(std::uint64_t hash);

} // namespace app
