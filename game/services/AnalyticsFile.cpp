/*
 * Appends recorded events to a file, one JSON object a line, opening and closing the file for each
 * event. Before the write, a file that would outgrow the limit is moved aside, and a last line
 * left without its newline is cut off. That tail check is done once, then again after a short
 * write, as checkedTail_ tracks. A failure to open or write is not retried, and warned_ lets only
 * the first one reach the log.
 */
#include "game/services/AnalyticsFile.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Log.h"

namespace game {

namespace {
int openForAppend(const std::string& path) {
  // O_NOFOLLOW makes the open fail when the path itself is a symbolic link, and O_NONBLOCK keeps a
  // pipe at that path from stalling the game.
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
}
} // namespace

AnalyticsFile::AnalyticsFile(std::string path, std::int64_t maxBytes, Clock clock)
    : path_(std::move(path)), maxBytes_(maxBytes), clock_(clock ? std::move(clock) : Clock(utcNow)) {}

std::string AnalyticsFile::utcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 40> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text.data() + n, text.size() - n, ".%03dZ", static_cast<int>(millis));
  return text.data();
}

std::string AnalyticsFile::lineOf(const Analytics::Event& event, const std::string& time) {
  nlohmann::ordered_json line;
  line["event"] = event.name;
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& entry : event.values) {
    std::visit([&](const auto& v) { parameters[entry.first] = v; }, entry.second);
  }
  line["parameters"] = std::move(parameters);
  line["time"] = time;
  // Names come from the game, but a stray byte must not make the whole line unreadable.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void AnalyticsFile::mendTornTail(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size == 0) {
    return;
  }
  // Lines are short: the last newline lies within the final few kilobytes, or there is none.
  const off_t from = info.st_size > 4096 ? info.st_size - 4096 : 0;
  std::array<char, 4096> tail{};
  const int reader = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (reader < 0) {
    return;
  }
  const ssize_t n = ::pread(reader, tail.data(), static_cast<std::size_t>(info.st_size - from), from);
  ::close(reader);
  if (n <= 0 || tail[static_cast<std::size_t>(n) - 1] == '\n') {
    return;
  }
  // Becomes the offset just past the last newline: in a 5000-byte file the read starts at 904, so
  // a newline at index 4000 gives 4905. A file that holds a single torn line has none and is cut
  // to zero.
  off_t keep = 0;
  for (ssize_t i = n - 1; i >= 0; --i) {
    if (tail[static_cast<std::size_t>(i)] == '\n') {
      keep = from + i + 1;
      break;
    }
  }
  if (::ftruncate(fd, keep) == 0) {
    eng::log::warning("Analytics: dropped a line of " + path_ + " that was cut short");
  }
}

void AnalyticsFile::record(const Analytics::Event& event) {
  const std::string line = lineOf(event, clock_());
  int fd = openForAppend(path_);
  struct stat info {};
  // A pipe or device at the path counts as a failed open; errno is set because the warning below
  // prints it.
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    ::close(fd);
    fd = -1;
    errno = EINVAL;
  }
  // The size test lets a line longer than the whole limit go into an empty file. With a limit of
  // 1000, a 950-byte file and a 60-byte line make 1010, so the file moves first; a sum of exactly
  // 1000 still fits.
  if (fd >= 0 && info.st_size > 0 && info.st_size + static_cast<std::int64_t>(line.size()) > maxBytes_) {
    ::close(fd);
    ::rename(path_.c_str(), rotatedPath().c_str());
    fd = openForAppend(path_);
    checkedTail_ = true; // a new file has no torn line
  }
  if (fd < 0) {
    if (!warned_) {
      eng::log::warning("Analytics: cannot write " + path_ + ": " + std::strerror(errno));
      warned_ = true;
    }
    return;
  }
  if (!checkedTail_) {
    mendTornTail(fd);
    checkedTail_ = true;
  }
  // One write of the whole line: with O_APPEND it lands whole at the end.
  const ssize_t n = ::write(fd, line.data(), line.size());
  if (n != static_cast<ssize_t>(line.size())) {
    checkedTail_ = false; // the part written is mended before the next line
    if (!warned_) {
      eng::log::warning("Analytics: could not write a whole line to " + path_);
      warned_ = true;
    }
  }
  ::close(fd);
}

} // namespace game
