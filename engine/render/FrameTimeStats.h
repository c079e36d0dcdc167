#pragma once

#include <array>
#include <cstddef>

namespace eng {

// The frame times of the last second or so, for the frame-time overlay and the window's report.
class FrameTimeStats {
public:
  static constexpr std::size_t kWindow = 60;

  // One frame: the time spent on it (step and drawing) and the time since the last frame.
  void add(double workSeconds, double intervalSeconds);
  [[nodiscard]] std::size_t count() const { return count_; }
  [[nodiscard]] double averageWorkMs() const;
  [[nodiscard]] double worstWorkMs() const;
  // Frames per second over the window, from the intervals; 0 before the first frame.
  [[nodiscard]] double fps() const;

private:
  std::array<double, kWindow> work_{};
  std::array<double, kWindow> interval_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

} // namespace eng
