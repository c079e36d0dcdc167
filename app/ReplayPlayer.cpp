/*
 * Works through the recorded events with one forward-only cursor, feeding in those due by the
 * coming frame, which is frameCount plus one.
 */
#include "app/ReplayPlayer.h"

#include "engine/core/Engine.h"

namespace app {

void ReplayPlayer::beforeFrame() {
  const std::uint64_t frame = engine_.time().frameCount + 1;
  while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) {
    engine_.input().apply(replay_.events[next_].input);
    ++next_;
  }
}

bool ReplayPlayer::done() const {
  return engine_.time().frameCount >= replay_.frames;
}

} // namespace app
