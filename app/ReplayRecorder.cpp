/*
 * Captures a run into a Replay: the constructor takes the starting state, a listener on the
 * engine's input adds events, and finish() closes the record. The listener holds a pointer to the
 * recorder, so it must be removed before the recorder goes.
 */
#include "app/ReplayRecorder.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "game/persistence/SaveFile.h"

namespace app {

std::map<std::string, std::vector<std::uint8_t>> readSaves(const std::string& dataDir) {
  std::map<std::string, std::vector<std::uint8_t>> saves;
  // The error code keeps a missing folder from throwing; the loop then has nothing to visit.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec)) {
    const std::string name = entry.path().filename().string();
    // Only what the game keeps there: no folders (screenshots), no stray big files.
    if (!entry.is_regular_file(ec) || !isPlainFileName(name) || entry.file_size(ec) > game::SaveFile::kMaxBytes) {
      continue;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(entry.file_size(ec)));
    std::ifstream in(entry.path(), std::ios::binary);
    // A short read fails the test, so a half-read file is left out.
    if (in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      saves[name] = std::move(bytes);
    }
  }
  return saves;
}

ReplayRecorder::ReplayRecorder(eng::Engine& engine, const std::string& dataDir) : engine_(engine) {
  replay_.seed = engine.random().seed();
  replay_.language = engine.platform().systemLanguage();
  replay_.saves = readSaves(dataDir);
  engine_.input().setEventListener([this](const eng::InputEvent& e) {
    // With 120 frames run, an event is stamped 121, the frame about to read it.
    replay_.events.push_back({engine_.time().frameCount + 1, e});
  });
}

ReplayRecorder::~ReplayRecorder() {
  // finish() has already cleared the listener, and clearing again could drop a later one.
  if (listening_) {
    engine_.input().setEventListener(nullptr);
  }
}

void ReplayRecorder::finish(Replay::Outcome outcome) {
  engine_.input().setEventListener(nullptr);
  listening_ = false;
  replay_.frames = engine_.time().frameCount;
  replay_.outcome = std::move(outcome);
}

} // namespace app
