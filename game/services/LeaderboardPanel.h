#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game {

struct LeaderboardView;

// The leaderboard screen of the local games services, over everything in the scene: the field
// of flyers with the player's place in it, the player's best totals with their dates, and how
// far it is to the next rival. Its close button calls `onClose`.
eng::GameObject& buildLeaderboardPanel(eng::Engine& engine, const LeaderboardView& view, bool spanish,
                                       std::function<void()> onClose);

// "12.345 m" in Spanish, "12,345 m" in English.
[[nodiscard]] std::string leaderboardMetres(std::int64_t metres, bool spanish);

} // namespace game
