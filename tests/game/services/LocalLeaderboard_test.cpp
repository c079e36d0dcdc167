// The local games services on their own: the sign-in's moment of game time, the leaderboard
// file written as safely as the saves, and the player's place among the rivals.
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/services/LeaderboardPanel.h"
#include "game/services/LocalLeaderboard.h"
#include "tests/game/persistence/TempDir.h"

namespace game {
namespace {

constexpr const char* kBoard = "leaderboard_best_flyers";

class LocalLeaderboard : public ::testing::Test {
protected:
  LocalLeaderboard() {
    eng::log::setQuiet(true);
    eng::log::clear();
  }

  // Every call gives a fresh service on the same score file, so a second one in a test stands for
  // the next run of the game. The fixed date makes the stored entries predictable.
  std::unique_ptr<LocalGamesServices> make(float signInSeconds = 1.f) {
    return std::make_unique<LocalGamesServices>(
        engine, LocalGamesServices::Config{.scoresPath = path(),
                                           .rivalsPath = std::string(VORTELAN_ASSETS_DIR) + "/leaderboard/rivals.json",
                                           .leaderboardId = kBoard,
                                           .signInSeconds = signInSeconds,
                                           .today = [] { return std::string("2026-12-25"); }});
  }
  // Even a sign-in of zero seconds completes in frame() and not in authenticate(), hence the one
  // empty frame. The empty callback shows that a caller may do without one.
  std::unique_ptr<LocalGamesServices> signedIn() {
    auto gs = make(0.f);
    gs->authenticate({});
    gs->frame(0.f);
    EXPECT_TRUE(gs->authenticated());
    return gs;
  }
  [[nodiscard]] std::string path() const { return dir.file(LocalGamesServices::kFileName); }
  // Binary mode keeps the bytes exactly as given, which the comparison with the file kept aside
  // relies on.
  void write(const std::string& text) const {
    std::ofstream out(path(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::vector<std::int64_t> scores(const std::vector<BestTotal>& totals) {
    std::vector<std::int64_t> out;
    out.reserve(totals.size());
    for (const BestTotal& t : totals) {
      out.push_back(t.score);
    }
    return out;
  }

  eng::Engine engine{1};
  TempDir dir;
};

TEST_F(LocalLeaderboard, TheSignInCompletesAfterItsMomentOfGameTimeAndWaitsWhileTimeStandsStill) {
  auto gs = make(1.f);
  int calls = 0;
  bool success = false;
  gs->authenticate([&](bool ok) {
    ++calls;
    success = ok;
  });
  // The second request joins the first: it neither restarts the wait nor is dropped, so both
  // callbacks run together once 0.5 + 0.5 seconds have passed.
  gs->authenticate([&](bool) { ++calls; }); // a second press while it is under way
  gs->frame(0.5f);
  gs->frame(0.f); // paused: game time does not move
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(gs->authenticated());
  gs->frame(0.5f);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(success);
  EXPECT_TRUE(gs->authenticated());
}

TEST_F(LocalLeaderboard, AScoreBeforeTheSignInIsRefusedAndNothingIsWritten) {
  auto gs = make();
  // Empty until the callback runs, so the check tells a refusal from a callback that was never
  // called. The answer must also come before reportScore() returns, as no frame is stepped.
  std::optional<bool> result;
  gs->reportScore(50, kBoard, [&](bool ok) { result = ok; });
  EXPECT_EQ(result, false);
  EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(LocalLeaderboard, ReportedTotalsAreKeptBestFirstWithTheirDatesAcrossRunsAndBoards) {
  {
    auto gs = signedIn();
    for (std::int64_t total : {120, 480, 300}) {
      std::optional<bool> result;
      gs->reportScore(total, kBoard, [&](bool ok) { result = ok; });
      EXPECT_EQ(result, true);
    }
    gs->reportScore(7, "another_board", {});
  }
  // The first service is gone by now, so these totals can only have come from the file. Reading
  // them needs no sign-in.
  auto gs = make();
  const auto totals = gs->totals(kBoard);
  EXPECT_EQ(scores(totals), (std::vector<std::int64_t>{480, 300, 120}));
  EXPECT_EQ(totals.front().date, "2026-12-25");
  EXPECT_EQ(scores(gs->totals("another_board")), (std::vector<std::int64_t>{7}));
  EXPECT_EQ(dir.names().size(), 1u) << "no temporary file is left behind";
}

TEST_F(LocalLeaderboard, OnlyTheBestTotalsAreKept) {
  auto gs = signedIn();
  // Reports 1 up to kKeptTotals + 5 in rising order. The five lowest, 1 to 5, have to fall out,
  // which leaves 6 as the last one kept.
  for (std::int64_t i = 1; i <= static_cast<std::int64_t>(LocalGamesServices::kKeptTotals) + 5; ++i) {
    gs->reportScore(i, kBoard, {});
  }
  const auto totals = gs->totals(kBoard);
  ASSERT_EQ(totals.size(), LocalGamesServices::kKeptTotals);
  EXPECT_EQ(totals.front().score, static_cast<std::int64_t>(LocalGamesServices::kKeptTotals) + 5);
  EXPECT_EQ(totals.back().score, 6);
}

TEST_F(LocalLeaderboard, ADamagedFileIsKeptAsideNamedInTheLogAndANewBoardStarts) {
  const char* damaged[] = {
      "{ \"leaderboards\": ",                                                            // cut short
      "[1, 2]",                                                                          // not an object
      R"({"leaderboards": {"leaderboard_best_flyers": 5}})",                             // a board that is no list
      R"({"leaderboards": {"leaderboard_best_flyers": [{"score": "x", "date": "d"}]}})", // wrong type
      R"({"leaderboards": {"leaderboard_best_flyers": [{"score": 5}]}})",                // no date
  };
  for (const char* text : damaged) {
    // Both files go before each case, so a copy kept aside by the previous one cannot pass for
    // this one's.
    std::filesystem::remove(path());
    std::filesystem::remove(path() + ".damaged");
    write(text);
    eng::log::clear();
    auto gs = signedIn();
    // Reporting on top of the damaged file must leave a board with just this total: nothing is
    // salvaged from the old text, not even from entries that are partly right.
    gs->reportScore(99, kBoard, {});
    EXPECT_EQ(scores(gs->totals(kBoard)), (std::vector<std::int64_t>{99})) << text;
    std::ifstream aside(path() + ".damaged");
    std::stringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), text) << "the damaged file is kept as it was";
    EXPECT_TRUE(eng::log::contains("leaderboard.json cannot be used")) << text;
  }
}

// A kill at any moment of a write leaves the last complete board: the new one goes to a
// temporary file that is flushed and renamed over the old. The kill lands wherever the writer
// happens to be, so it is done a few times over.
TEST_F(LocalLeaderboard, AKillDuringTheWritesLeavesAWholeBoard) {
  constexpr int kKills = 8;
  for (int round = 0; round < kKills; ++round) {
    int ready[2];
    // The pipe lets the parent wait until the child has written enough totals for there to be a
    // board to check.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // The child has its own copy of the fixture but the same path on disk. Its loop has no exit,
      // so it never returns into the test runner or removes the shared folder; only the kill ends
      // it.
      auto gs = signedIn();
      for (std::int64_t total = 1;; ++total) {
        gs->reportScore(total, kBoard, {});
        // Signals once, after report 20 has returned, and keeps writing so that the kill can land
        // in the middle of a later write.
        if (total == 20) {
          const char go = 'x';
          static_cast<void>(::write(ready[1], &go, 1)); // writing on and on from here
        }
      }
    }
    ::close(ready[1]);
    char go = 0;
    // Blocks until the child's byte arrives. The parent has closed its own writing end, so a child
    // that dies early gives end of file and a failed check instead of a wait without end.
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child was ended by a signal and did not leave by some other way before the
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::log::clear();
    auto gs = make();
    const auto totals = gs->totals(kBoard);
    ASSERT_FALSE(totals.empty()) << "kill " << round;
    // Total 20 was on disk before the signal, so whatever write was cut off, the best total cannot
    // be lower.
    EXPECT_GE(totals.front().score, 20);
    EXPECT_FALSE(eng::log::contains("cannot be used")) << "kill " << round << ": the board on disk is torn";
    ASSERT_FALSE(std::filesystem::exists(path() + ".damaged"));
    // The next round must start without a board, or a total from this one could satisfy its
    // checks.
    std::filesystem::remove(path());
  }
}

TEST_F(LocalLeaderboard, ThePlayerIsPlacedAmongTheRivalsAndTiesGoToTheRival) {
  // Given out of order on purpose, since rank() has to sort the field itself.
  const std::vector<Flyer> rivals{{"Low", 100, false}, {"High", 5000, false}, {"Mid", 900, false}};
  struct Case {
    std::int64_t best;
    int rank;
    const char* next; // "" for none
  };
  // The rank is one more than the number of rivals whose total is equal or higher, and next is the
  // nearest of them. At 900, High and Mid are both ahead, so the player is third with Mid next; at
  // 101 only Low has been passed, which gives the same place.
  const Case cases[] = {
      {50, 4, "Low"}, {100, 4, "Low"}, {101, 3, "Mid"}, {900, 3, "Mid"}, {4999, 2, "High"}, {5001, 1, ""},
  };
  for (const Case& c : cases) {
    const LeaderboardView v = LocalGamesServices::rank(rivals, {{c.best, "2026-12-25"}}, "You");
    EXPECT_EQ(v.playerRank, c.rank) << c.best;
    ASSERT_EQ(v.field.size(), 4u);
    // Ranks count from 1 and the field from 0, so rank 3 is found at index 2.
    EXPECT_TRUE(v.field[static_cast<std::size_t>(c.rank) - 1].player);
    EXPECT_EQ(v.next ? v.next->name : std::string(), c.next) << c.best;
  }
  // Without a total the player has no place: the rank is 0 and the field holds the three rivals
  // alone, still sorted.
  const LeaderboardView none = LocalGamesServices::rank(rivals, {}, "You");
  EXPECT_EQ(none.playerRank, 0);
  EXPECT_EQ(none.field.size(), 3u);
  EXPECT_EQ(none.field.front().name, "High");
}

TEST_F(LocalLeaderboard, TheShippedRivalsAreANamedFieldForANewPlayerToPass) {
  auto gs = make();
  const std::vector<Flyer> rivals = gs->rivals();
  ASSERT_GE(rivals.size(), 5u);
  // Reading the rivals must log nothing at all, which is why the constructor clears the log first.
  EXPECT_TRUE(eng::log::lines().empty()) << "every rival has a name and a best total";
  // With a best of 20 the player comes last only if every shipped rival has 20 or more, as a tie
  // goes to the rival.
  const LeaderboardView v = LocalGamesServices::rank(rivals, {{20, "2026-12-25"}}, "You");
  EXPECT_EQ(v.playerRank, static_cast<int>(rivals.size()) + 1) << "a first flight is behind everyone";
  ASSERT_TRUE(v.next);
}

TEST_F(LocalLeaderboard, MetresAreWrittenWithTheLanguagesThousandsSeparator) {
  EXPECT_EQ(leaderboardMetres(0, true), "0 m");
  EXPECT_EQ(leaderboardMetres(999, false), "999 m");
  // Digits are grouped in threes from the right, with points when the flag is true and commas when
  // it is false. 999 is the longest number without a separator.
  EXPECT_EQ(leaderboardMetres(1234567, true), "1.234.567 m");
  EXPECT_EQ(leaderboardMetres(1234567, false), "1,234,567 m");
}

} // namespace
} // namespace game
