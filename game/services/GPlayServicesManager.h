#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Signs the player in to the games services when the game starts, reports the player's total
// distance to the leaderboard and shows it. One for the whole run: a later scene's copy
// destroys its own object.
class GPlayServicesManager : public eng::Behaviour {
public:
  // A sign-in attempt has completed, whatever its outcome; nothing sets it back.
  static inline bool isLogged = false;
  static inline GPlayServicesManager* gplayServicesManager = nullptr;

  ~GPlayServicesManager() override;
  void onCreate() override;
  void onStart() override;
  void onQuit() override;

  // Work through the live instance's engine; with no instance they only log.
  static void singInSocial();
  static void addScoreToLeaderboard(const std::string& leaderBoardID, std::int64_t score);
  static void showLeaderBoard();

private:
  bool single_ = false;
};

} // namespace game
