#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Runs `read` on another thread against the named pipe at `fifo` and tells whether it ever
// opened the pipe as a reader. A reader waiting in open() for a writer would wait for ever;
// the probe's own non-blocking writer only gets in while some reader has the pipe open, and
// its arrival also frees a reader stuck there, so the probe ends either way and never waits
// on a clock.
inline bool opensThePipe(const std::string& fifo, const std::function<void()>& read) {
  std::atomic<bool> done = false;
  bool opened = false;
  std::thread reader([&] {
    read();
    done = true;
  });
  while (!done) {
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      struct stat info {};
      // The name may by now be a regular file the code under test put in the pipe's place.
      opened = opened || (::fstat(fd, &info) == 0 && S_ISFIFO(info.st_mode));
      ::close(fd);
    }
    std::this_thread::yield();
  }
  reader.join();
  return opened;
}

inline bool makeFifo(const std::string& path) {
  return ::mkfifo(path.c_str(), 0644) == 0;
}
