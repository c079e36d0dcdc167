/*
 * Takes a non-blocking exclusive lock on the data folder itself and keeps its descriptor open for
 * as long as the object lives. When opening or locking fails, the object still exists but holds
 * nothing, and its problem text says why. lockDataDir keeps one such object per folder name and
 * hands it to each caller, so a caller has to look at held() before it saves.
 */
#include "game/persistence/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace game {

DataFolderLock::DataFolderLock(std::string folder) : folder_(std::move(folder)) {
  fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = errno == ENOTDIR ? "the data folder " + folder_ + " is a file, not a folder"
                                : "cannot use the data folder " + folder_ + " (" + std::strerror(errno) + ")";
    problem_ += ": the game plays on without saving";
    return;
  }
  // Without LOCK_NB the constructor would wait here until the other copy ends.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const bool taken = errno == EWOULDBLOCK;
    problem_ = taken ? "another copy of the game is using the data folder " + folder_ +
                           ": this one plays on without saving, so as not to overwrite that copy's saves"
                     : "cannot lock the data folder " + folder_ + " (" + std::strerror(errno) +
                           "): the game plays on without saving";
    state_ = taken ? State::TakenByAnother : State::Unusable;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Held;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) {
    ::close(fd_); // lets go of the lock
  }
}

std::shared_ptr<const DataFolderLock> DataFolderLocks::lockDataDir() {
  const std::string& folder = engine_.platform().dataDir();
  auto& lock = locks_[folder];
  // A failed lock is kept as well, so later calls neither try again nor repeat the warning.
  if (lock == nullptr) {
    engine_.platform().ensureDataDir();
    lock = std::make_shared<const DataFolderLock>(folder);
    if (!lock->held()) {
      eng::log::warning(lock->problem());
    }
  }
  return lock;
}

} // namespace game
