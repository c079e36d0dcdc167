// Feeds arbitrary text to the world-file reader: up to the first NUL byte the world file, after
// it the stretch file that every "include" reads. A world it accepts must hold what the reader
// promises the builder.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/scenes/WorldReader.h"

namespace {

bool inWorld(eng::Vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= game::world::kWorldReach &&
         std::abs(p.y) <= game::world::kWorldReach;
}

void checkPlacements(const std::vector<game::world::Placement>& list) {
  for (const game::world::Placement& p : list) {
    if (!inWorld(p.position) || p.repeat.count < 1 || p.repeat.count > game::world::WorldReader::kMaxRepeat ||
        !inWorld(p.position + p.repeat.step * static_cast<float>(p.repeat.count - 1))) {
      std::abort();
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string world = input.substr(0, nul);
  const std::string stretch = nul == std::string::npos ? std::string() : input.substr(nul + 1);
  game::world::WorldReader reader("world.json", [&](const std::string& /*name*/) { return stretch; });
  const auto layout = reader.read(world);
  if (!layout) {
    if (reader.error().rfind("world.json", 0) != 0 && reader.error().find(".json: ") == std::string::npos) {
      std::abort(); // every refusal names its file
    }
    return 0;
  }
  checkPlacements(layout->objects);
  checkPlacements(layout->coinBlock.coins);
  checkPlacements(layout->clouds.clouds);
  for (const game::world::Block& b : layout->blocks) {
    checkPlacements(b.objects);
    for (const game::world::Variant& v : b.variants) {
      checkPlacements(v.objects);
    }
  }
  return 0;
}
