/*
 * Turns a GameReport into text in two forms: a JSON line that carries every field, and a table row
 * with a selection of them. Both only read the report, so either can be used without the other.
 */
#include "app/GameReport.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/JsonFloat.h"

namespace app {

namespace {
// To a number of decimals, so that the line shows 23.04 and not a float's last digits.
double rounded(double v, int decimals) {
  // At 2 decimals 23.0400009 becomes 2304.00009, rounds to 2304 and comes back as 23.04. Halves
  // round away from zero.
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}
} // namespace

std::string toJsonLine(const GameReport& r) {
  // The ordered type keeps the keys as they are assigned below; the plain json type would sort
  // them by name.
  nlohmann::ordered_json j;
  j["flight"] = r.flight;
  j["ended"] = r.ended;
  j["distance"] = shortestDouble(r.distance);
  j["distanceWhole"] = r.distanceWhole;
  j["coins"] = r.coins;
  j["coinsCollected"] = r.coinsCollected;
  j["doubledCoins"] = r.doubledCoins;
  j["eggPrizes"] = r.eggPrizes;
  // Made an array from the start, so that a game without adverts prints [] and not null.
  nlohmann::ordered_json adverts = nlohmann::ordered_json::array();
  for (const auto& a : r.adverts) {
    // A list of pairs that each begin with a string becomes one object with those keys, not nested
    // arrays.
    adverts.push_back({{"placement", a.placement}, {"result", a.result}});
  }
  j["adverts"] = adverts;
  j["scoreReported"] = r.scoreReported;
  j["scoreSent"] = r.scoreSent;
  j["rankingShown"] = r.rankingShown;
  j["coinsBalance"] = r.coinsBalance;
  j["eggsBalance"] = r.eggsBalance;
  j["level"] = r.level;
  j["levelProgress"] = r.levelProgress;
  j["levelGoal"] = r.levelGoal;
  j["leveledUp"] = r.leveledUp;
  j["distanceTotal"] = r.distanceTotal;
  j["bestFlight"] = shortestDouble(r.bestFlight);
  j["perfectShot"] = r.perfectShot;
  j["angle"] = rounded(r.angle, 2);
  j["power"] = rounded(r.power, 2);
  j["flaps"] = r.flaps;
  j["gameSeconds"] = rounded(r.gameSeconds, 3);
  j["flightSeconds"] = rounded(r.flightSeconds, 3);
  j["frames"] = r.frames;
  j["saved"] = r.saved;
  j["bought"] = r.bought;
  j["levels"] = r.levels; // a map: an object, its keys in order
  j["cannon"] = r.cannon;
  j["helmet"] = r.helmet;
  j["events"] = r.events;
  j["finalArea"] = r.finalArea;
  j["reactorBefore"] = shortestDouble(r.reactorBefore);
  j["reactorAfter"] = shortestDouble(r.reactorAfter);
  j["eggsSpent"] = r.eggsSpent;
  j["targetsBurnt"] = r.targetsBurnt;
  j["finalPrizes"] = r.finalPrizes;
  j["missionsActive"] = r.missionsActive;
  j["missionsCompleted"] = r.missionsCompleted;
  j["missionsCollected"] = r.missionsCollected;
  j["missionsSkipped"] = r.missionsSkipped;
  // Without an indent dump() adds no line breaks, and it escapes those inside strings, so the
  // result stays on one line.
  return j.dump();
}

void printTableHeader(std::ostream& out) {
  // The column widths follow the format in printTableRow(), so the two have to change together.
  out << "game  distance  coins  balance   eggs  level  progress      perfect  flaps  angle  seconds  saved\n";
}

void printTableRow(std::ostream& out, const GameReport& r) {
  std::array<char, 200> line{};
  const std::string progress = std::to_string(r.levelProgress) + "/" + std::to_string(r.levelGoal);
  // snprintf stops at the size of the buffer, so an overlong row is cut and loses its line break.
  // A plus after the level marks a level gained, and a game that did not end shows "no end"
  // whatever saved holds.
  std::snprintf(line.data(), line.size(), "%4d  %6.1f m  %5d  %7d  %5d  %5d%s %-12s  %-7s  %5d  %5.1f  %7.1f  %s\n",
                r.flight, static_cast<double>(r.distance), r.coins, r.coinsBalance, r.eggsBalance, r.level,
                r.leveledUp ? "+" : " ", progress.c_str(), r.perfectShot ? "yes" : "no", r.flaps,
                static_cast<double>(r.angle), r.gameSeconds, !r.ended ? "no end" : (r.saved ? "yes" : "NO"));
  out << line.data();
}

} // namespace app
