#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "game/persistence/TempDir.h"
#include "game/scenes/WorldLoader.h"

namespace {

// The start-up check: the shipped world passes, and a broken one is named before any scene
// is built, so the game can refuse to start with a message instead of a half-built world.
TEST(WorldFileCheckTest, ShippedWorldPassesAndBrokenOnesAreNamed) {
  EXPECT_EQ(game::checkWorldFile(std::string(VORTELAN_ASSETS_DIR) + "/world/world.json"), "");

  const TempDir folder;
  const std::filesystem::path dir = folder.path();
  const std::string broken = (dir / "world.json").string();
  std::ofstream(broken) << "{\"blocks\": 3}";
  const std::string error = game::checkWorldFile(broken);
  EXPECT_EQ(error.rfind(broken + ": ", 0), 0u) << error;

  const std::string missing = (dir / "none.json").string();
  EXPECT_EQ(game::checkWorldFile(missing), missing + ": cannot be read");
}

} // namespace
