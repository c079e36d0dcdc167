#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// One autoplayed game as the bot reports it: the flight, what it earned, where the player
// stands afterwards (read back from the store the game saved), and every notification of the
// game by name with its count.
struct GameReport {
  int flight = 0;       // 1 for the first game of the run
  bool ended = false;   // the flight ended and the results finished
  float distance = 0.f; // metres, as the controller measured them
  std::int32_t distanceWhole = 0;
  std::int32_t coins = 0;              // of the flight (doubled with the doubler)
  std::int32_t coinsCollected = 0;     // picked up in flight
  bool doubledCoins = false;           // the doubler won with a surprise egg paid this flight
  std::vector<std::int32_t> eggPrizes; // the two egg prizes of a surprise egg, if one was opened
  struct Advert {
    std::string placement; // "interstitial" or the placement's name
    std::string result;    // "finished", "skipped", "failed", or "showing" if it had not ended
  };
  std::vector<Advert> adverts; // shown during the game, in order
  bool scoreReported = false;  // the results sent the total to the leaderboard
  std::int64_t scoreSent = 0;  // the total sent, if one was
  bool rankingShown = false;   // the bot looked at the leaderboard of these results
  std::int32_t coinsBalance = 0;
  std::int32_t eggsBalance = 0;
  std::int32_t level = 0;
  std::int32_t levelProgress = 0; // metres towards the level's goal
  std::int32_t levelGoal = 0;
  bool leveledUp = false;
  std::int32_t distanceTotal = 0; // accumulated over every flight
  float bestFlight = 0.f;
  bool perfectShot = false;
  float angle = 0.f;          // of the barrel at the shot, degrees
  float power = 0.f;          // the bar's value at the shot
  int flaps = 0;              // taps on the flap button
  double gameSeconds = 0.0;   // game time from the scene load to the end of the results
  double flightSeconds = 0.0; // from the shot to the end of the flight
  std::uint64_t frames = 0;
  bool saved = false; // the save file on disk holds the balances, level and total
  // Bought in the shop before this game ("wingPower 2", "cannon 2", "helmet 4"), and what the
  // game flew with: the fourteen track levels by name, the cannon (1 to 6), the helmet (0 none).
  std::vector<std::string> bought;
  std::map<std::string, int, std::less<>> levels;
  int cannon = 1;
  int helmet = 0;
  std::map<std::string, int, std::less<>> events;
  // The final area: whether it took the chicken, the reactor's power at the scene's start and
  // as saved after the game, the eggs fired at it, the targets weapon X burnt, the prizes taken.
  bool finalArea = false;
  float reactorBefore = 0.f;
  float reactorAfter = 0.f;
  std::int32_t eggsSpent = 0;
  int targetsBurnt = 0;
  int finalPrizes = 0;
  // The missions in the three slots once the game's results are done, those that were done
  // and waiting to be collected, and those collected and skipped in this game.
  std::vector<std::int32_t> missionsActive;
  std::vector<std::int32_t> missionsCompleted;
  std::vector<std::int32_t> missionsCollected;
  std::vector<std::int32_t> missionsSkipped;
};

// One line of JSON, no line break.
[[nodiscard]] std::string toJsonLine(const GameReport& r);
// The readable table: a header, one row per game, a closing summary.
void printTableHeader(std::ostream& out);
void printTableRow(std::ostream& out, const GameReport& r);

} // namespace app
