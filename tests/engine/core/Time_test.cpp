/*
 * Checks how frame time turns into fixed steps, and that the random generator repeats itself. A
 * behaviour counts its fixed steps and frames while the tests advance the engine by whole frames
 * or by a given time, with time scaled, stopped or far too long. The random test stands alone and
 * needs no engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class StepCounter : public eng::Behaviour {
public:
  int fixed = 0;
  int frames = 0;
  // Starts at a value no frame passes, so that the 0 expected while paused must come from a real
  // call.
  float lastFrameDt = -1.f;
  void onFixedStep(float /*dt*/) override { ++fixed; }
  void onFrame(float dt) override {
    ++frames;
    lastFrameDt = dt;
  }
};

struct TimeTest : ::testing::Test {
  eng::Engine engine;
  StepCounter* c = nullptr;
  void SetUp() override {
    engine.build([&] { c = &engine.createObject("c").addComponent<StepCounter>(); });
  }
};

TEST_F(TimeTest, FixedStepsFollowGameTimeAtTheDefaultStep) {
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
  engine.stepFrames(60); // one second at 60 frames per second
  EXPECT_EQ(c->frames, 60);
  // One second at 0.02 a step gives 50 fixed steps, against 60 frames.
  EXPECT_EQ(c->fixed, 50);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameTimeAndFixedStepsButNotFrames) {
  engine.stepFrames(30);
  const int fixedBefore = c->fixed;
  const double timeBefore = engine.time().time;
  engine.time().timeScale = 0.f;
  engine.stepFrames(120);
  EXPECT_EQ(c->fixed, fixedBefore);
  EXPECT_EQ(engine.time().time, timeBefore);
  EXPECT_EQ(c->lastFrameDt, 0.f);
  EXPECT_EQ(c->frames, 150); // menus still run while the game is paused
  engine.time().timeScale = 1.f;
  engine.stepFrames(30);
  // Half a second is about 25 steps; the bound of 20 leaves room for the remainder carried over.
  EXPECT_GT(c->fixed, fixedBefore + 20);
}

TEST_F(TimeTest, ALongFrameRunsAtMostTheCatchUpLimit) {
  // A whole second would ask for 50 steps, so the limit cuts it short.
  engine.step(1.f);
  EXPECT_EQ(c->fixed, eng::Time::kMaxFixedStepsPerFrame);
  engine.step(1.f / 60.f);
  EXPECT_LE(c->fixed, eng::Time::kMaxFixedStepsPerFrame + 1); // the backlog was dropped
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  eng::Random a(7);
  eng::Random b(7);
  for (int i = 0; i < 1000; ++i) {
    const int x = a.range(0, 2);
    EXPECT_EQ(x, b.range(0, 2));
    EXPECT_TRUE(x == 0 || x == 1);
    const float f = a.range(-2.f, 3.f);
    // Drawn and thrown away, to keep b level with a for the next round.
    b.range(-2.f, 3.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 3.f);
  }
  EXPECT_EQ(a.range(5, 5), 5);
}

} // namespace
