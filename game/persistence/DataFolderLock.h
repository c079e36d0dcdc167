#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// A claim on the data folder, so that two copies of the game on one folder do not overwrite
// each other's saves. It is a lock on the folder itself (no file of its own there), which
// the system lets go of when the process ends, however it ends.
class DataFolderLock {
public:
  enum class State {
    Held,           // this copy may save there
    TakenByAnother, // another copy of the game holds the folder
    Unusable,       // not a folder, or it cannot be opened
  };

  explicit DataFolderLock(std::string folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] bool held() const { return state_ == State::Held; }
  [[nodiscard]] const std::string& folder() const { return folder_; }
  // Why this copy does not save there; empty while it holds the lock.
  [[nodiscard]] const std::string& problem() const { return problem_; }

private:
  std::string folder_;
  int fd_ = -1;
  State state_ = State::Unusable;
  std::string problem_;
};

// The locks of one running game, one per data folder, shared by the stores that save there.
// The first store to ask has the folder made if it is not there and takes the lock; if the
// game cannot have it, the developer log is told once.
class DataFolderLocks : public eng::EngineService {
public:
  explicit DataFolderLocks(eng::Engine& engine) : engine_(engine) {}

  // The lock of the platform's data folder.
  [[nodiscard]] std::shared_ptr<const DataFolderLock> lockDataDir();

private:
  eng::Engine& engine_;
  std::map<std::string, std::shared_ptr<const DataFolderLock>> locks_;
};

} // namespace game
