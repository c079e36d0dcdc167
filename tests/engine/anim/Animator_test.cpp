/*
 * Checks the animator's state machine against a game clock of fixed 60ths of a second, so each
 * time in a test is a whole number of frames. The fixture builds a two-state barrel, switched off
 * until a test enables it, and its event writes down when it was called. Tests then play states or
 * set parameters, step the engine, and read the current state, its time and the recorded calls.
 * Two further groups build animators of their own, for the values of a bool transition and for
 * states of no length.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace {

// The cannon's barrel: it waits in "Idle" (a loop), fires when "dispara" is set, calls the
// shot 0.31 s into "Fire" and goes back to "Idle" when "Fire" ends.
struct AnimatorTest : ::testing::Test {
  eng::Engine engine; // 60 frames a second
  eng::Animator* anim = nullptr;
  std::vector<std::string> calls;
  std::vector<std::uint64_t> callFrames;
  std::vector<float> callTimes;

  // "Idle" is added first and no default is chosen, so it is the state that enabling starts.
  // Switching off inside build keeps the animator out of any state, and currentState stays empty
  // until a test enables it.
  AnimatorTest() {
    eng::log::setQuiet(true);
    engine.build([&] {
      anim = &engine.createObject("barrel").addComponent<eng::Animator>();
      anim->addState("Idle", 1.f, true);
      anim->addState("Fire", 0.5f);
      anim->addTransition("Idle", "Fire", "dispara");
      anim->addTransitionAtEnd("Fire", "Idle");
      // The callback notes both the frame and the state's time, because the two differ: the frame
      // is the one that passes 0.31 s, while the time is the event's own.
      anim->addEvent("Fire", 0.31f, [this] {
        calls.emplace_back("disparaCannon");
        callFrames.push_back(engine.time().frameCount);
        callTimes.push_back(anim->stateTime());
      });
      anim->setEnabled(false); // as the cannon's animator waits for the second tap
    });
  }
  // Steps until `seconds` of game time have passed (at 60 frames a second).
  void run(float seconds) { engine.stepFrames(static_cast<int>(std::lround(seconds * 60.f))); }
};

TEST_F(AnimatorTest, EnablingPlaysTheDefaultStateFromItsStart) {
  EXPECT_EQ(anim->currentState(), "");
  anim->setEnabled(true);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(anim->stateTime(), 0.f);
  // 15 frames. "Idle" lasts one second, so its time and its normalized time are the same number
  // here.
  run(0.25f);
  EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(anim->normalizedTime(), 0.25f, 1e-4f);
  anim->play("Fire");
  run(0.1f);
  anim->setEnabled(false);
  run(1.f);
  EXPECT_EQ(anim->currentState(), "Fire") << "a disabled animator stands still";
  // Enabling again starts over in the default state; "Fire", left 0.1 s in, is not resumed.
  anim->setEnabled(true);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(anim->stateTime(), 0.f);
}

TEST_F(AnimatorTest, DefaultStateCanBeChosen) {
  anim->setDefaultState("Fire");
  anim->setEnabled(true);
  EXPECT_EQ(anim->currentState(), "Fire");
  EXPECT_EQ(anim->defaultState(), "Fire");
}

TEST_F(AnimatorTest, BoolParameterMovesOnAndTheEndOfAStateComesBack) {
  anim->setEnabled(true);
  // 150 frames: the loop wraps at 1 s and at 2 s, which leaves 0.5 s on its clock.
  run(2.5f);
  EXPECT_EQ(anim->currentState(), "Idle") << "a loop stays until told";
  EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-3f) << "two and a half rounds of one second";
  anim->setBool("dispara", true);
  EXPECT_TRUE(anim->getBool("dispara"));
  engine.stepFrames(1);
  EXPECT_EQ(anim->currentState(), "Fire");
  // Cleared while "Fire" still runs. Left true, it would send "Idle" on to "Fire" again as soon as
  // the animator came back.
  anim->setBool("dispara", false);
  run(0.5f);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_LT(anim->stateTime(), 1.f / 30.f) << "the rest of the frame goes on in the next state";
}

struct FlagCase {
  const char* name;
  std::optional<bool> set; // the value the test gives the parameter, if any
  bool wanted;             // the value the transition asks for
  bool moves;
};
// GoogleTest finds this by its name and prints the case's name in a failure, instead of the bytes
// of the struct.
void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << c.name;
}

class FlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagTest, TransitionTakesPlaceOnlyForTheValueItAsksFor) {
  const FlagCase& c = GetParam();
  eng::Engine engine;
  eng::Animator* a = nullptr;
  engine.build([&] {
    a = &engine.createObject("paleto").addComponent<eng::Animator>();
    a->addState("Espera", 1.f, true);
    a->addState("Dispara", 1.f);
    a->addTransition("Espera", "Dispara", "paletoDispara", c.wanted);
  });
  // With no value the parameter is never mentioned to the animator, which is a different case from
  // setting it to false.
  if (c.set) {
    a->setBool("paletoDispara", *c.set);
  }
  // "Dispara" lasts a second and has no way out, so two frames later it is still the current state
  // if the transition was taken.
  engine.stepFrames(2);
  EXPECT_EQ(a->currentState(), c.moves ? "Dispara" : "Espera");
}

// A case moves when the value, or false if none was set, equals the wanted one. The names become
// part of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, FlagTest,
                         ::testing::Values(FlagCase{"true_wanted_true", true, true, true},
                                           FlagCase{"false_wanted_false", false, false, true},
                                           FlagCase{"never_set_reads_false", std::nullopt, false, true},
                                           FlagCase{"true_wanted_false", true, false, false},
                                           FlagCase{"never_set_wanted_true", std::nullopt, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimatorTest, EventFiresOnceAtItsTime) {
  anim->setEnabled(true);
  anim->play("Fire");
  const std::uint64_t played = engine.time().frameCount;
  // 18 frames reach 0.300 s, just short of the event; the three frames after them reach 0.350 s
  // and pass it.
  run(0.3f);
  EXPECT_TRUE(calls.empty());
  run(0.05f);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(callFrames[0], played + 19) << "in the frame that reaches 0.31 s (19 / 60)";
  EXPECT_FLOAT_EQ(callTimes[0], 0.31f) << "the callback sees its own moment";
  run(3.f);
  EXPECT_EQ(calls.size(), 1u) << "once per pass through the state";
  anim->play("Fire");
  run(0.5f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AnimatorTest, EventsOfALoopFireEachRoundAndAtTheStartToo) {
  int starts = 0;
  int middles = 0;
  anim->addEvent("Idle", 0.f, [&] { ++starts; });
  anim->addEvent("Idle", 0.5f, [&] { ++middles; });
  anim->setEnabled(true);
  // 195 frames, or three full rounds and a quarter. The event at 0 fires on entering the state and
  // at each of the three wraps, hence four starts against three middles.
  run(3.25f);
  EXPECT_EQ(starts, 4);  // at 0, 1, 2 and 3 s
  EXPECT_EQ(middles, 3); // at 0.5, 1.5 and 2.5 s
}

TEST_F(AnimatorTest, FrozenAtTimeScaleZero) {
  anim->setEnabled(true);
  anim->play("Fire");
  run(0.2f);
  const float before = anim->stateTime();
  engine.time().timeScale = 0.f;
  anim->setBool("dispara", true);
  run(5.f);
  EXPECT_EQ(anim->stateTime(), before);
  EXPECT_EQ(anim->currentState(), "Fire");
  EXPECT_TRUE(calls.empty());
  engine.time().timeScale = 1.f;
  // 0.2 s before the freeze and 0.15 s after it make 0.35 s, just past the event at 0.31 s. The
  // call therefore comes only if the clock kept its place through the 300 frozen frames.
  run(0.15f);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AnimatorTest, CallbackMayPlayAnotherStateOrSwitchTheAnimatorOff) {
  int later = 0;
  // Both events fall due at the same moment and run in the order they were added. Once the first
  // has left "Fire", neither the second nor the fixture's event at 0.31 s may run.
  anim->addEvent("Fire", 0.1f, [&] { anim->play("Idle"); });
  anim->addEvent("Fire", 0.1f, [&] { ++later; });
  anim->setEnabled(true);
  anim->play("Fire");
  run(0.5f);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(later, 0) << "the state was left before the second event";
  EXPECT_TRUE(calls.empty());

  anim->addEvent("Idle", 0.2f, [&] { anim->gameObject().setActive(false); });
  anim->addEvent("Idle", 0.2f, [&] { ++later; });
  // Back to the start of the loop: "Idle" has run for about 0.4 s by now, so another half second
  // would end before the events at 0.2 s came round again.
  anim->play("Idle");
  run(0.5f);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(anim->gameObject().activeInHierarchy());
}

TEST_F(AnimatorTest, UnknownStatesAreLoggedAndChangeNothing) {
  eng::log::clear();
  anim->setEnabled(true);
  anim->play("Nope");
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_TRUE(eng::log::contains("Nope"));
  // The target state does not exist. Setting "x" would take this transition if it had been kept as
  // usable, so staying in "Idle" shows that it does nothing.
  anim->addTransition("Idle", "Nowhere", "x");
  anim->setBool("x", true);
  engine.stepFrames(1);
  EXPECT_EQ(anim->currentState(), "Idle");
}

// Each state ends the moment it begins and hands over to the other, so a frame that followed every
// transition would never finish. Where the animator stands after a frame depends on how many hops
// it allows, so either state is accepted.
TEST(AnimatorChain, ZeroLengthStatesChainedToEachOtherDoNotHangAFrame) {
  eng::Engine engine;
  eng::Animator* a = nullptr;
  engine.build([&] {
    a = &engine.createObject("flash").addComponent<eng::Animator>();
    a->addState("A", 0.f);
    a->addState("B", 0.f);
    a->addTransitionAtEnd("A", "B");
    a->addTransitionAtEnd("B", "A");
  });
  engine.stepFrames(3);
  EXPECT_TRUE(a->currentState() == "A" || a->currentState() == "B");
}

} // namespace
