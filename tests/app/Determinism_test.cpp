// The game is deterministic: a recorded game replays to the same flight, to the last bit of
// the chicken's position and velocity on every physics step.
#include <string>

#include "app/Replay.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

// A whole game kept with the tests: the bot's flight from a new save, and its results. Made by
//   vortelan --headless --autoplay 1 --seed 5 --data-dir <a new folder> --record tests/data/golden_flight.replay
// Whatever changes the flight (the physics, the world's first stretch, the chicken, the cannon)
// changes these values: record the game again with that command, put the values it reports
// here, and say so in the commit.
constexpr const char* kGoldenFile = VORTELAN_TESTS_DIR "/data/golden_flight.replay";
constexpr std::uint64_t kGoldenHash = 0x87ecf7fffe9aafefull;
constexpr std::uint64_t kGoldenSteps = 912;
constexpr float kGoldenDistance = 89.65059f;

using DeterminismTest = BotRun;

class GoldenFlight : public BotRun {
protected:
  void replaysToTheGoldenOutcome(bool lengthsOnly) {
    const app::ReplayRead golden = app::readReplay(kGoldenFile);
    ASSERT_TRUE(golden.replay) << golden.error;
    ASSERT_TRUE(golden.replay->outcome);
    const app::Replay::Outcome& recorded = *golden.replay->outcome;
    // The file and this test tell the same story.
    EXPECT_EQ(app::hashText(recorded.trajectoryHash), app::hashText(kGoldenHash));
    ASSERT_EQ(recorded.distances.size(), 1u) << "the golden game is one whole flight";
    EXPECT_EQ(recorded.distances[0], kGoldenDistance);

    app::Options replay;
    replay.mode = app::Options::Mode::Headless;
    replay.replayFile = kGoldenFile;
    start(replay, lengthsOnly);
    while (frame()) {
    }
    const app::Replay::Outcome measured = session().outcome();
    EXPECT_EQ(app::hashText(measured.trajectoryHash), app::hashText(kGoldenHash))
        << "the flight has changed: see the top of this file";
    EXPECT_EQ(measured.fixedSteps, kGoldenSteps);
    ASSERT_EQ(measured.distances.size(), 1u);
    EXPECT_EQ(measured.distances[0], kGoldenDistance);
    EXPECT_EQ(session().finish(), 0) << err.str();
  }
};

TEST_F(GoldenFlight, TheGoldenFlightReplaysToTheSameDistanceAndTrajectoryHash) {
  replaysToTheGoldenOutcome(false);
}

// `vortelan --headless` makes its clips with their lengths only: the game it plays must be the
// same to the bit, sounds ending (and channels freeing) exactly when they would have.
TEST_F(GoldenFlight, TheGoldenFlightReplaysTheSameWhenTheClipsHaveTheirLengthsOnly) {
  replaysToTheGoldenOutcome(true);
}

// The run's first game builds the world whole; later ones make a hidden block's objects when it
// is first shown. Both fly the same flight.
TEST_F(GoldenFlight, TheGoldenFlightReplaysTheSameWhenItsHiddenBlocksAreMadeAsTheyAreShown) {
  replaysToTheGoldenOutcome(true);
  replaysToTheGoldenOutcome(true);
}

// The physics world holds the static triggers outside Box2D; held in it, as Box2D sensors, they
// meet the chicken at the same steps: the same flight to the bit.
TEST_F(GoldenFlight, TheGoldenFlightReplaysTheSameWithTheStaticTriggersInBox2D) {
  triggersInBox2D = true;
  replaysToTheGoldenOutcome(true);
}

TEST_F(DeterminismTest, TheSameGamesWithTheStaticTriggersInBox2DOrOutside) {
  auto run = [this](bool inBox2D, TempDir& folder) {
    triggersInBox2D = inBox2D;
    app::Options o = autoplay(3, 8);
    o.dataDir = folder.path();
    start(o, true);
    while (frame()) {
    }
    return session().outcome();
  };
  TempDir first;
  TempDir second;
  const app::Replay::Outcome outside = run(false, first);
  const app::Replay::Outcome inBox2D = run(true, second);
  EXPECT_EQ(outside, inBox2D);
  EXPECT_EQ(outside.distances.size(), 3u);
}

TEST_F(DeterminismTest, TheSameSeedAndTapsPlayTheSameGames) {
  // Two runs of two games each on new saves: every flight the same, to the bit.
  auto run = [this](std::uint64_t seed, TempDir& folder) {
    app::Options o = autoplay(2, seed);
    o.dataDir = folder.path();
    start(o);
    while (frame()) {
    }
    return session().outcome();
  };
  TempDir first;
  TempDir second;
  const app::Replay::Outcome a = run(21, first);
  const app::Replay::Outcome b = run(21, second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.distances.size(), 2u);
}

} // namespace
} // namespace app_test
