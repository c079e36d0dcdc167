#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/GameReport.h"
#include "engine/core/Vec2.h"
#include "engine/input/Input.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game {
class GameCtrl;
}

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
//   - the level-up chests when they come, and, once the results are done, the play-again
//     button, which reloads "GameScene" for the next game.
// A tap is a press on one frame and a release on the next, in reference pixels.
class AutoPlayer {
public:
  // A game that has not ended after this long counts as stuck (paused time counts too: a
  // guide the bot could not close would stop the game clock for ever).
  static constexpr double kMaxGameSeconds = 600.0;
  static constexpr float kBestAngle = 42.f;

  AutoPlayer(eng::Engine& engine, GameTally& tally, int games);

  // Looks at the screen and feeds the taps of the frame about to run.
  void beforeFrame();

  [[nodiscard]] bool finished() const { return finished_; }
  // Why the bot stopped before playing every game (a game that never ended), if it did.
  [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }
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
  void holdKey(eng::Key key, bool down);
  bool resultsDone(game::GameCtrl& ctrl) const;
  void concludeGame(game::GameCtrl& ctrl, bool ended);
  void newGame();

  game::GameCtrl* findCtrl();
  // Taps the button on this object where it is seen, if a tap there would reach it.
  bool tapButton(eng::GameObject* object);
  // Taps a button of a shown panel, its way out first (close, continue, play).
  bool tapButtonIn(eng::GameObject* panel);
  // Taps a place on the world where no control is.
  bool tapWorld();
  void tap(eng::Vec2 where);

  eng::Engine& engine_;
  GameTally& tally_;
  int games_;
  std::vector<GameReport> reports_;
  std::optional<std::string> failure_;
  bool finished_ = false;

  game::GameCtrl* ctrl_ = nullptr;
  int ctrlLoad_ = -1;             // the scene load ctrl_ belongs to
  std::optional<eng::Vec2> held_; // a press to release on this frame

  // What the bot has seen in this game.
  std::optional<float> lastAngle_;
  bool angleRising_ = false;
  std::optional<float> power_;       // the bar on this frame
  std::optional<float> powerBefore_; // and on the one before
  double lastFlap_ = -1.0;
  double lastJump_ = -1.0;
  bool rightHeld_ = false; // the van's accelerator
  bool upHeld_ = false;    // the van's jump, the plane's climb
  int flaps_ = 0;
  float shotAngle_ = 0.f;
  bool reported_ = false;               // this game's report is made
  bool concluding_ = false;             // the play-again tap is made: the next load is a new game
  std::vector<std::int32_t> eggPrizes_; // what the surprise egg's chests held
  std::size_t advertsBefore_ = 0;       // adverts of the run shown before this game
};

} // namespace app
