// Feeds arbitrary text to the replay reader. Besides not crashing or hanging, whatever reads as
// a replay must write and read back as the very same replay.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const app::ReplayRead read = app::parseReplay(text);
  if (!read.replay) {
    return 0;
  }
  const app::ReplayRead again = app::parseReplay(app::formatReplay(*read.replay));
  const app::Replay& a = *read.replay;
  if (!again.replay) {
    std::abort();
  }
  const app::Replay& b = *again.replay;
  if (a.seed != b.seed || a.language != b.language || a.frames != b.frames || a.saves != b.saves ||
      a.events != b.events || a.outcome != b.outcome) {
    std::abort();
  }
  return 0;
}
