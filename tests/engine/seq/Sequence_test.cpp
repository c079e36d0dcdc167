/*
 * Runs coroutine sequences on a real engine, stepped by hand, and checks when they start, wait,
 * resume and end. The Runner's coroutines write marks into a log, and each test compares that log
 * with the order it expects after stepping a number of frames or seconds. Delayed calls made with
 * invoke are tested beside them, since they answer differently when their object is deactivated.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

class Runner : public eng::Behaviour {
public:
  std::vector<std::string> log;
  // Stays 0 until waitThenMark gets past its wait, and then holds the engine's frame count at that
  // moment.
  std::uint64_t resumedFrame = 0;

  eng::Sequence waitThenMark(float seconds) {
    log.emplace_back("before");
    co_await eng::wait(seconds);
    resumedFrame = engine().time().frameCount;
    log.emplace_back("after");
  }
  eng::Sequence twoSteps() {
    co_await eng::wait(0.5f);
    log.emplace_back("half");
    co_await eng::wait(0.5f);
    log.emplace_back("one");
  }
  eng::Sequence inner() {
    log.emplace_back("inner-start");
    co_await eng::wait(0.1f);
    log.emplace_back("inner-end");
  }
  eng::Sequence outer() {
    log.emplace_back("outer-start");
    // The outer coroutine goes on only after the inner one has finished, its wait of 0.1 s
    // included.
    co_await inner();
    log.emplace_back("outer-end");
  }
  eng::Sequence stopsItself() {
    log.emplace_back("a");
    // Works only when the sequence was started under the name "self". Stopping doesn't cut the
    // running code short; it takes effect at the next co_await.
    stopSequence("self");
    log.emplace_back("b"); // runs on to its next wait
    co_await eng::nextFrame();
    log.emplace_back("never");
  }
};

struct SequenceTest : ::testing::Test {
  eng::Engine engine;
  Runner* r = nullptr;
  void SetUp() override {
    // The engine owns the component; r only points at it, and must not be used once the object has
    // been destroyed and a frame has run.
    engine.build([&] { r = &engine.createObject("runner").addComponent<Runner>(); });
    engine.stepFrames(1);
  }
};

class ShortWaits : public SequenceTest, public ::testing::WithParamInterface<float> {};

// However short the wait, zero included, the sequence resumes on the following frame, neither
// within startSequence nor a frame later.
TEST_P(ShortWaits, ResumeOnTheNextFrame) {
  const auto startFrame = engine.time().frameCount;
  r->startSequence(r->waitThenMark(GetParam()));
  EXPECT_EQ(r->log, (std::vector<std::string>{"before"})); // runs at once to its wait
  engine.stepFrames(1);
  EXPECT_EQ(r->resumedFrame, startFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, ShortWaits, ::testing::Values(0.f, 0.001f, 0.0001f, 0.00001f));

TEST_F(SequenceTest, WaitCountsGameSecondsAndFreezesAtTimeScaleZero) {
  r->startSequence(r->twoSteps());
  engine.stepSeconds(0.4f);
  EXPECT_TRUE(r->log.empty());
  // 0.4 + 0.15 = 0.55 s passes the first wait of 0.5 s but not the second.
  engine.stepSeconds(0.15f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"half"}));
  engine.time().timeScale = 0.f;
  // Five seconds at scale zero add no game time, so the second wait stands where it was.
  engine.stepSeconds(5.f);
  EXPECT_EQ(r->log.size(), 1u);
  engine.time().timeScale = 1.f;
  engine.stepSeconds(0.55f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"half", "one"}));
}

TEST_F(SequenceTest, StoppedByNameWhileWaitingNeverResumes) {
  r->startSequence("cuenta", r->waitThenMark(0.2f));
  EXPECT_TRUE(r->isSequenceRunning("cuenta"));
  r->stopSequence("cuenta");
  EXPECT_FALSE(r->isSequenceRunning("cuenta"));
  engine.stepSeconds(1.f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"before"}));
}

TEST_F(SequenceTest, StoppingOneNameLeavesTheOthers) {
  r->startSequence("a", r->waitThenMark(0.2f));
  r->startSequence(r->twoSteps());
  r->stopSequence("a");
  // Long enough for both half-second waits of the unnamed sequence, and far past the 0.2 s at
  // which the stopped one would have resumed.
  engine.stepSeconds(1.1f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"before", "half", "one"}));
}

TEST_F(SequenceTest, SequenceThatStopsItselfEndsAtItsNextWait) {
  r->startSequence("self", r->stopsItself());
  engine.stepFrames(3);
  EXPECT_EQ(r->log, (std::vector<std::string>{"a", "b"}));
  // The stopped sequence must also leave the engine's list, not just stay silent.
  EXPECT_EQ(engine.sequences().count(), 0u);
}

TEST_F(SequenceTest, AwaitingASequenceRunsItToItsEndFirst) {
  r->startSequence(r->outer());
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start"}));
  engine.stepSeconds(0.2f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(SequenceTest, DestroyedObjectsSequencesEnd) {
  r->startSequence(r->twoSteps());
  // The call captures the Runner and is due after the object is gone, so it has to be dropped
  // along with the sequence.
  r->invoke("later", 0.3f, [this] { r->log.emplace_back("invoked"); });
  r->gameObject().destroy();
  engine.stepFrames(1);
  EXPECT_EQ(engine.sequences().count(), 0u);
  engine.stepSeconds(2.f); // nothing left to resume into freed memory (ASan would tell)
}

TEST_F(SequenceTest, DeactivationEndsSequencesButNotDelayedCalls) {
  bool called = false;
  r->startSequence(r->twoSteps());
  r->invoke("activaAlas", 0.1f, [&] { called = true; });
  r->gameObject().setActive(false);
  // Covers both waits and the delayed call at 0.1 s. The object is inactive, not destroyed, so its
  // log can still be read.
  engine.stepSeconds(1.5f);
  EXPECT_TRUE(r->log.empty());
  EXPECT_TRUE(called);
}

TEST_F(SequenceTest, DelayedCallByNameCanBeCancelled) {
  int calls = 0;
  r->invoke("activaAlas", 0.1f, [&] { ++calls; });
  EXPECT_TRUE(r->isInvoking("activaAlas"));
  r->cancelInvoke("activaAlas");
  engine.stepSeconds(0.5f);
  EXPECT_EQ(calls, 0);
  r->invoke("activaAlas", 0.1f, [&] { ++calls; });
  engine.stepSeconds(0.05f);
  EXPECT_EQ(calls, 0);
  // 0.05 + 0.1 = 0.15 s is past the 0.1 s due time; the cancelled call under the same name must
  // not add a second count.
  engine.stepSeconds(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, InactiveObjectStartsNoSequence) {
  r->gameObject().setActive(false);
  r->startSequence("x", r->twoSteps());
  EXPECT_FALSE(r->isSequenceRunning("x"));
}

} // namespace
