#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/GamesServices.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game {

class SaveFile;

// A flyer on the board: one of the named rivals that ship with the game, or the player.
struct Flyer {
  std::string name;
  std::int64_t score = 0;
  bool player = false;
};

// One total the player reported, with the day it was reported on.
struct BestTotal {
  std::int64_t score = 0;
  std::string date; // YYYY-MM-DD, local time
};

// The board as the leaderboard screen shows it.
struct LeaderboardView {
  std::vector<Flyer> field;    // best first, the player among the rivals
  std::vector<BestTotal> best; // the player's best totals, best first
  int playerRank = 0;          // from 1; 0 with no total yet
  std::optional<Flyer> next;   // the rival just above the player
};

// The `local` games-services back end, which needs no account or network: the sign-in
// completes after a short moment of game time; the scores of each leaderboard go to a file
// in the data folder, written as the saves are (temporary file, flush, rename; a damaged file
// is kept aside and a new one started); the leaderboard screen is a panel of the game that
// ranks the player among a field of named rival flyers shipped with the game.
class LocalGamesServices : public GamesServicesBackend {
public:
  static constexpr const char* kFileName = "leaderboard.json";
  // A total a flight: enough for a long while of play, far from the size of a save file.
  static constexpr std::size_t kKeptTotals = 100;
  using Today = std::function<std::string()>;

  struct Config {
    std::string scoresPath;     // the leaderboard file in the data folder
    std::string rivalsPath;     // the rivals of assets/leaderboard
    std::string leaderboardId;  // the board the screen shows
    float signInSeconds = 1.5f; // of game time
    Today today;                // the date of a report (tests fix it)
  };

  LocalGamesServices(eng::Engine& engine, Config config);
  ~LocalGamesServices() override;

  void authenticate(Done done) override;
  [[nodiscard]] bool authenticated() const override { return signedIn_; }
  void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void showLeaderboard() override;
  void frame(float dt) override;
  void sceneUnloading() override;

  // The totals kept for a board, best first, read from the file.
  [[nodiscard]] std::vector<BestTotal> totals(const std::string& leaderboardId);
  [[nodiscard]] std::vector<Flyer> rivals() const;
  [[nodiscard]] LeaderboardView view(const std::string& leaderboardId);
  // The player placed among the rivals: ties go to the rival, who got there first.
  [[nodiscard]] static LeaderboardView rank(std::vector<Flyer> rivals, std::vector<BestTotal> best,
                                            const std::string& playerName);

  [[nodiscard]] eng::GameObject* panel() const { return panel_; }
  void closePanel();
  [[nodiscard]] static std::string localToday();

  struct Board {
    std::string id;
    std::vector<BestTotal> totals;
  };
  // The boards of the file's text, or nothing and why.
  [[nodiscard]] static std::optional<std::vector<Board>> parseBoards(const std::string& text, std::string& error);

private:
  [[nodiscard]] std::vector<Board> load();
  bool save(const std::vector<Board>& boards);

  eng::Engine& engine_;
  Config config_;
  std::unique_ptr<SaveFile> file_; // one, so that a damaged file it could not move stays protected
  bool signedIn_ = false;
  std::optional<float> signingIn_; // seconds left
  std::vector<Done> waiting_;
  eng::GameObject* panel_ = nullptr;
};

} // namespace game
