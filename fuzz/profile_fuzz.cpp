// Feeds arbitrary text to the readers of the data folder's service files, the social profile
// and the leaderboard: each reads or refuses with a reason, and never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/LocalLeaderboard.h"
#include "game/services/LocalSocialNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!game::LocalSocialNetwork::parseProfile(text, error) && error.empty()) {
    std::abort();
  }
  error.clear();
  if (!game::LocalGamesServices::parseBoards(text, error) && error.empty()) {
    std::abort();
  }
  return 0;
}
