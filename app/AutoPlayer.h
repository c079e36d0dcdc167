#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameReport.h"
#include "app/Options.h"
#include "engine/core/Random.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game {
class CtrlArmy;
class CtrlQuests;
class GameCtrl;
} // namespace game

namespace app {

class GameTally;

// The autoplay bot: it plays whole games as a player does, by taps on the screen and on the
// buttons it sees, and never sets the game's state. It reads what a player reads off the
// screen (the barrel's angle, the power bar, the chicken's height, speed and energy, which
// panels are shown) to decide when to tap:
//   - the introduction, the guides and other panels in the way are closed by their buttons;
//   - the menu's play button, then the angle tap near 42 degrees (or the top of the swing when
//     the cannon cannot reach that), a few degrees under it in most games, as a player's aim
//     varies; then the power tap on the frame the bar hits its maximum;
//   - in flight, a flap while the chicken rises and has the energy, at most one every 0.3 s
//     (every other game, a flap as it comes down near the ground instead);
//   - in the van, the accelerator held and a jump every 1.2 s; in the plane, the climb held
//     below 8 m and let go above 14 m (the keys a desktop player uses);
//   - a surprise egg tapped until it bursts, then its three chests;
//   - an advert: an interstitial closed as soon as its close button shows (skipped), a
//     rewarded video watched to its end (finished);
//   - the level-up chests when they come, and, once the results are done, the shop (below),
//     then the play-again button, which reloads "GameScene" for the next game.
// A tap is a press on one frame and a release on the next, in reference pixels.
//
// Skill. The perfect bot taps on the frame it decides to. The casual one, like a new player,
// lands every tap a reaction time after deciding on it, drawn for every tap from a normal spread
// (200 ms, 60 ms), from a generator of its own seeded with the run's seed (so that a recording
// replays without it), and flaps at most about three times a second. On the cannon's two sweeps
// it does what a person watching them does: it lets each swing once to learn its pace, then
// starts the tap one usual reaction time before the mark (the aim, the bar's top), so the tap
// lands around the mark, early or late by the hand's spread.
//
// Shopping, between games, by taps on the shop of the results: the tab, the arrows to the panel,
// its button. Over and over, while the coins allow it, it buys the cheapest of: the next level
// of a track that lengthens flights (speed, wing power, energy drain, energy recovery, sliding,
// food, rocket power and time, magnet time and power, cheapest first, ties in that order), the
// next cannon (mounted at once) and the aviator helmet (worn at once: it glides). Vehicles are
// left alone. --no-shop turns it off.
class AutoPlayer {
public:
  // A game that has not ended after this long counts as stuck (paused time counts too: a
  // guide the bot could not close would stop the game clock for ever). A flight to the world's
  // end at the top speed takes about ten minutes, and the final shot and its ending two more.
  static constexpr double kMaxGameSeconds = 1800.0;
  static constexpr float kBestAngle = 42.f;

  struct Style {
    Options::Skill skill = Options::Skill::Casual;
    bool shop = true;
    std::uint64_t seed = 1;
  };
  static constexpr double kReactionMean = 0.2;
  static constexpr double kReactionSpread = 0.06;

  AutoPlayer(eng::Engine& engine, GameTally& tally, int games, Style style);

  // Looks at the screen and feeds the taps of the frame about to run.
  void beforeFrame();

  [[nodiscard]] bool finished() const { return finished_; }
  // Why the bot stopped before playing every game (a game that never ended), if it did.
  [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }
  // Why a game's result did not reach the save files, from the first game that it did not.
  [[nodiscard]] const std::optional<std::string>& saveProblem() const { return saveProblem_; }
  // The reports of the games finished so far; each is added when its results are done.
  [[nodiscard]] const std::vector<GameReport>& reports() const { return reports_; }

private:
  void observe(game::GameCtrl& ctrl);
  bool closePanels(game::GameCtrl& ctrl);
  bool openEgg(game::GameCtrl& ctrl);
  bool watchAdvert();
  bool aim(game::GameCtrl& ctrl);
  bool setPower(game::GameCtrl& ctrl);
  bool fly(game::GameCtrl& ctrl);
  bool drive(game::GameCtrl& ctrl);
  // The final area (AutoPlayer_final.cpp).
  void watchFinal(game::GameCtrl& ctrl);
  bool rideArmaX(game::GameCtrl& ctrl);
  bool finalShot(game::GameCtrl& ctrl);
  void noteFinal(GameReport& r);
  void holdKey(eng::Key key, bool down);
  bool resultsDone(game::GameCtrl& ctrl) const;
  void concludeGame(game::GameCtrl& ctrl, bool ended);
  void newGame();

  // Shopping: one tap of the shop's at a time, false once there is nothing more to do there.
  bool shop(game::GameCtrl& ctrl);
  bool shopStep(game::CtrlArmy& army);
  // Now and then, the leaderboard of the results: pressed, looked at, closed.
  static constexpr std::size_t kRankingEvery = 3;
  bool ranking(game::GameCtrl& ctrl);
  void noteScores(GameReport& r) const;
  void noteFlownWith(GameReport& r) const;
  // The missions, on whichever mission panel shows: every lit reward collected by its button,
  // then a mission that has not moved for ten games skipped by watching its advert. False once
  // there is nothing to do there.
  bool quests(game::GameCtrl& ctrl);
  game::CtrlQuests* questsOf();
  void noteMissions(GameReport& r);
  // The tap the bot has decided on, now or after a reaction time.
  void tapLate(eng::Vec2 where);
  bool tapButtonLate(eng::GameObject* object);
  // A tap on the world meant to land when a sweep reaches its mark, this far ahead.
  bool tapWorldAhead(double secondsToMark);
  double reactionTime();

  game::GameCtrl* findCtrl();
  // Taps the button on this object where it is seen, if a tap there would reach it.
  bool tapButton(eng::GameObject* object);
  // Taps a button of a shown panel, its way out first (close, continue, play).
  bool tapButtonIn(eng::GameObject* panel);
  // Taps a place on the world where no control is (late, as the skill has it).
  bool tapWorldLate();
  [[nodiscard]] std::optional<eng::Vec2> worldSpot() const;
  void tap(eng::Vec2 where);

  eng::Engine& engine_;
  GameTally& tally_;
  int games_;
  Style style_;
  eng::Random reactions_;
  std::vector<GameReport> reports_;
  std::optional<std::string> failure_;
  std::optional<std::string> saveProblem_;
  bool finished_ = false;

  game::GameCtrl* ctrl_ = nullptr;
  int ctrlLoad_ = -1;          // the scene load ctrl_ belongs to
  std::uint64_t questsId_ = 0; // the missions' object, found in the scene load questsLoad_
  int questsLoad_ = -1;
  std::optional<eng::Vec2> held_; // a press to release on this frame

  // What the bot has seen in this game.
  std::optional<float> lastAngle_;
  bool angleRising_ = false;
  std::optional<double> angleMovedAt_; // unscaled time of the barrel's last turn of a degree
  float angleSpeed_ = 0.f;             // degrees a second, as seen
  int angleTurns_ = 0;                 // times the barrel was seen to turn back down
  int powerPeaks_ = 0;                 // times the bar was seen at its maximum
  std::optional<float> power_;         // the bar on this frame
  std::optional<float> powerBefore_;   // and on the one before
  double lastFlap_ = -1.0;
  double lastJump_ = -1.0;
  bool rightHeld_ = false; // the van's accelerator
  bool upHeld_ = false;    // the van's jump, the plane's climb
  int flaps_ = 0;
  float shotAngle_ = 0.f;
  struct PendingTap {
    double due; // unscaled time
    eng::Vec2 where;
  };
  std::optional<PendingTap> pending_;
  bool shopped_ = false;                // the shop of these results is done
  int shopTaps_ = 0;                    // taps made in it: a way out if a purchase never shows
  std::vector<std::string> bought_;     // since the last game's report, for the next one
  bool reported_ = false;               // this game's report is made
  bool concluding_ = false;             // the play-again tap is made: the next load is a new game
  std::vector<std::int32_t> eggPrizes_; // what the surprise egg's chests held
  std::size_t advertsBefore_ = 0;       // adverts of the run shown before this game
  struct FinalSeen {
    bool reached = false; // the final area took the chicken
    bool riding = false;
    std::optional<float> reactorBefore;
    std::optional<std::int32_t> eggsAtStart;
    std::int32_t eggsLeft = 0;
    std::vector<std::uint64_t> targets; // ids of what the flame could burn
    int prizes = 0;
  };
  FinalSeen final_;
  // The missions: what was collected and skipped in this game, what was seen lit, and for each
  // mission the best progress the bot has read on its panel and the games since it improved.
  std::vector<std::int32_t> collected_;
  std::vector<std::int32_t> skipped_;
  std::vector<std::int32_t> seenLit_;
  struct MissionWatch {
    double best = 0.0;
    int stale = 0;
    bool fresh = false; // first seen on the results: the game just ended did not count for it
  };
  std::map<std::int32_t, MissionWatch> missionWatch_;
  bool skipWaiting_ = false;                      // a skip's advert was asked for in this load
  std::size_t scoresBefore_ = 0;                  // leaderboard reports of the run before this game
  std::optional<std::uint64_t> rankingPressedAt_; // the frame of the ranking tap
  bool rankingDone_ = false;
  bool rankingShown_ = false;
};

} // namespace app
