/*
 * Keeps the last 60 frames in two ring buffers with a common write index and works out averages,
 * the worst frame and the frame rate on request.
 */
#include "engine/render/FrameTimeStats.h"

#include <algorithm>

namespace eng {

void FrameTimeStats::add(double workSeconds, double intervalSeconds) {
  work_[next_] = workSeconds;
  interval_[next_] = intervalSeconds;
  next_ = (next_ + 1) % kWindow;
  // Until the buffers are full the used slots are 0 to count_ - 1, so the sums may ignore order.
  count_ = std::min(count_ + 1, kWindow);
}

double FrameTimeStats::averageWorkMs() const {
  if (count_ == 0) {
    return 0.0;
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < count_; ++i) {
    sum += work_[i];
  }
  return 1000.0 * sum / static_cast<double>(count_);
}

double FrameTimeStats::worstWorkMs() const {
  double worst = 0.0;
  for (std::size_t i = 0; i < count_; ++i) {
    worst = std::max(worst, work_[i]);
  }
  return 1000.0 * worst;
}

// Intervals of 0.01 and 0.03 s give 2 / 0.04 = 50.
double FrameTimeStats::fps() const {
  double sum = 0.0;
  for (std::size_t i = 0; i < count_; ++i) {
    sum += interval_[i];
  }
  return sum > 0.0 ? static_cast<double>(count_) / sum : 0.0;
}

} // namespace eng
