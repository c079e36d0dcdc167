// The bot and the leaderboard: now and then, as soon as the results offer it, it looks at the
// ranking, as a player curious about the rivals would, and closes it again while the other
// buttons of the results are still coming.
#include "app/AutoPlayer.h"
#include "app/BotLookup.h"
#include "engine/core/Engine.h"
#include "game/flow/GameCtrl.h"
#include "game/services/GamesServices.h"

namespace app {

namespace {
// Frames to wait for the leaderboard after the tap: longer means it is not coming (the tap
// started a sign-in instead).
constexpr std::uint64_t kPanelWaitFrames = 30;
} // namespace

bool AutoPlayer::ranking(game::GameCtrl& ctrl) {
  const std::size_t game = reports_.size() + 1;
  if (rankingDone_ || game % kRankingEvery != 0) {
    return false;
  }
  if (eng::GameObject* panel = engine_.find("PanelRanking")) {
    rankingShown_ = true;
    tapButton(findInside(*panel, "CerrarRanking"));
    return true;
  }
  const std::uint64_t now = engine_.time().frameCount;
  if (!rankingPressedAt_) {
    // Only while the results are still revealing their buttons: a look that came later would
    // keep the player from the next game.
    if (shown(ctrl.buttonMain)) {
      rankingDone_ = true;
      return false;
    }
    if (tapButton(ctrl.buttonRanking)) {
      rankingPressedAt_ = now;
      return true;
    }
    return false; // not offered yet
  }
  if (rankingShown_ || now - *rankingPressedAt_ > kPanelWaitFrames) {
    rankingDone_ = true; // closed, or never came
    return false;
  }
  return true;
}

void AutoPlayer::noteScores(GameReport& r) const {
  const auto& reports = engine_.service<game::GamesServices>().reports();
  if (reports.size() > scoresBefore_) {
    r.scoreReported = true;
    r.scoreSent = reports.back().score;
  }
  r.rankingShown = rankingShown_;
}

} // namespace app
