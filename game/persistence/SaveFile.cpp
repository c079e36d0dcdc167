#include "game/persistence/SaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "web/platform/WebPage.h"
#endif

namespace game {

namespace {

constexpr const char* kNotRegular = "it is not a regular file";

std::string lastError() {
  return std::strerror(errno);
}

std::string folderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      if (n == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

} // namespace

bool SaveFile::exists() const {
  struct stat info {};
  return ::stat(path_.c_str(), &info) == 0;
}

SaveFile::Contents SaveFile::read() const {
  // Only a regular file is opened: opening a named pipe would wait for a writer for ever. The
  // non-blocking open covers a pipe put there between the look and the open.
  struct stat before {};
  if (::stat(path_.c_str(), &before) != 0) {
    if (errno == ENOENT) {
      return {};
    }
    return {Status::Failed, {}, "cannot open it: " + lastError()};
  }
  if (!S_ISREG(before.st_mode)) {
    return {Status::Failed, {}, kNotRegular};
  }
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) {
      return {};
    }
    return {Status::Failed, {}, "cannot open it: " + lastError()};
  }
  Contents contents{Status::Read, {}, {}};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    contents = {Status::Failed, {}, kNotRegular};
  } else if (static_cast<std::uint64_t>(info.st_size) > kMaxBytes) {
    contents = {Status::Failed, {}, "it is " + std::to_string(info.st_size) + " bytes, far more than a save"};
  } else {
    // Room for the whole file and one byte more, so that one call reads it and the next sees
    // its end; a file that grows meanwhile gets more room, up to the size of a save.
    std::vector<std::uint8_t>& bytes = contents.bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
      if (got == bytes.size()) {
        if (got > kMaxBytes) {
          contents = {Status::Failed, {}, "it grew past the size of a save while being read"};
          break;
        }
        bytes.resize(std::min(2 * got, kMaxBytes + 1));
      }
      ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) {
        continue;
      }
      if (n < 0) {
        contents = {Status::Failed, {}, "cannot read it: " + lastError()};
        break;
      }
      if (n == 0) {
        bytes.resize(got);
        break;
      }
      got += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return contents;
}

bool SaveFile::write(std::span<const std::uint8_t> bytes, const SaveWarning& warn) {
  if (protectDamaged_) {
    warn("not saving " + path_ + ": the damaged file there could not be moved aside and is kept as it is");
    return false;
  }
  const std::string temporary = temporaryPath();
  auto failed = [&](const std::string& step) {
    std::string why = lastError();
    ::unlink(temporary.c_str());
    struct stat info {};
    const bool previous = ::lstat(path_.c_str(), &info) == 0;
    warn("could not save " + path_ + " (" + step + ": " + why + "); " +
         (previous ? "the previous save is kept" : "there was no save before, so the game has none"));
    return false;
  };

  // A fresh temporary, never whatever a crash or someone else left under its name: opening a
  // named pipe there would wait for ever, and a link could point anywhere.
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    return failed("creating " + temporary);
  }
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    errno = error;
    return failed("writing " + temporary);
  }
  if (::close(fd) != 0) {
    return failed("closing " + temporary);
  }
  if (::rename(temporary.c_str(), path_.c_str()) != 0) {
    return failed("replacing the old save");
  }
  // Make the rename itself durable; the save is already in place if this fails.
  int folder = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
#ifdef __EMSCRIPTEN__
  web::savesWritten();
#endif
  return true;
}

std::string SaveFile::damagedName(int copy) const {
  return path_ + ".damaged" + (copy == 1 ? "" : "." + std::to_string(copy));
}

std::optional<std::string> SaveFile::keepAside(const SaveWarning& warn) {
  auto taken = [](const std::string& name) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0;
  };
  int copy = 1;
  while (copy <= kMaxDamagedCopies && taken(damagedName(copy))) {
    ++copy;
  }
  if (copy > kMaxDamagedCopies) {
    // Every name is taken: the oldest copy goes and the others move down one, so that the
    // newest ones stay and the game can always save again.
    ::unlink(damagedName(1).c_str());
    for (int older = 2; older <= kMaxDamagedCopies; ++older) {
      ::rename(damagedName(older).c_str(), damagedName(older - 1).c_str());
    }
    copy = kMaxDamagedCopies;
  }
  const std::string aside = damagedName(copy);
  if (::rename(path_.c_str(), aside.c_str()) == 0) {
    return aside;
  }
  const std::string why = lastError();
  protectDamaged_ = true;
  warn("could not move the damaged " + path_ + " aside (" + why + "); it will not be overwritten");
  return std::nullopt;
}

bool SaveFile::remove() {
  protectDamaged_ = false;
  return ::unlink(path_.c_str()) == 0;
}

} // namespace game
