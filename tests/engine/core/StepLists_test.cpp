/*
 * Runs behaviours through single frames and compares the order in which their fixed steps wrote
 * names into a shared journal. A test makes objects inside engine.build, changes some of them
 * between frames or from within a step, and then reads what the next frames wrote. The first tests
 * turn fixed stepping off and on for a live behaviour, which keeps its place. The later ones
 * disable, hide or destroy it, and coming back after a frame away then puts it behind the others.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Strings = std::vector<std::string>;

// Notes each fixed step; can leave the fixed steps and come back, or bring another to life.
class Stepper : public eng::Behaviour {
public:
  Stepper(Strings& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  // The name is written before the callback runs, so a step that switches others off is itself
  // already in the journal.
  void onFixedStep(float /*dt*/) override {
    journal_.push_back(name_);
    if (onStep) {
      // The exchange empties onStep before the call, so the callback runs for one step, and a new
      // one set from inside it is not wiped afterwards.
      std::exchange(onStep, nullptr)();
    }
  }
  void stepping(bool on) { setFixedStepping(on); }
  std::function<void()> onStep;

private:
  Strings& journal_;
  std::string name_;
};

struct StepListsTest : ::testing::Test {
  // Declared before the engine and so destroyed after it: the steppers hold a reference to this
  // vector.
  Strings journal;
  eng::Engine engine;
  StepListsTest() { engine.time().fixedDeltaTime = 1.f / 60.f; } // one fixed step a frame

  Stepper& make(const std::string& name) {
    Stepper* made = nullptr;
    // The lambda has to run before build returns, since made is read right after it. The engine
    // keeps the object; the reference is good until that object is destroyed.
    engine.build([&] { made = &engine.createObject(name).addComponent<Stepper>(journal, name); });
    return *made;
  }
  Strings frame() {
    // Cleared first, so the result holds the names of this frame alone, and returned by value, so
    // later frames do not change it.
    journal.clear();
    engine.stepFrames(1);
    return journal;
  }
};

TEST_F(StepListsTest, OneThatStopsSteppingIsLeftOutAndComesBackInItsPlace) {
  make("a");
  Stepper& b = make("b");
  make("c");
  EXPECT_EQ(frame(), (Strings{"a", "b", "c"}));
  b.stepping(false);
  EXPECT_EQ(frame(), (Strings{"a", "c"}));
  EXPECT_EQ(frame(), (Strings{"a", "c"}));
  // Two frames have passed without b, yet it steps between a and c again. Disabling it for that
  // long would cost it its place.
  b.stepping(true);
  EXPECT_EQ(frame(), (Strings{"a", "b", "c"})) << "back in the order of creation, not at the end";
}

TEST_F(StepListsTest, OffAndOnAgainBeforeTheNextStepIsSteppedOnce) {
  make("a");
  Stepper& b = make("b");
  make("c");
  frame();
  b.stepping(false);
  b.stepping(true);
  EXPECT_EQ(frame(), (Strings{"a", "b", "c"}));
  b.stepping(false);
  frame();
  // The calls end with stepping on after a frame spent out; b must show up once, not once for each
  // time it was turned on.
  b.stepping(true);
  b.stepping(false);
  b.stepping(true);
  EXPECT_EQ(frame(), (Strings{"a", "b", "c"}));
}

TEST_F(StepListsTest, SteppingAgainDuringAStepStartsFromTheNextOne) {
  Stepper& a = make("a");
  Stepper& b = make("b");
  frame();
  b.stepping(false);
  // a steps before b, so b is turned on while this frame's steps are already running, and has to
  // wait for the next frame.
  a.onStep = [&] { b.stepping(true); };
  EXPECT_EQ(frame(), (Strings{"a"}));
  EXPECT_EQ(frame(), (Strings{"a", "b"}));
}

TEST_F(StepListsTest, OneMadeDuringAStepIsSteppedFromTheNextFrameAfterTheOthers) {
  Stepper& a = make("a");
  make("b");
  frame();
  // The callback is spent after one step; otherwise the second frame would make another "late".
  a.onStep = [&] { engine.createObject("late").addComponent<Stepper>(journal, "late"); };
  EXPECT_EQ(frame(), (Strings{"a", "b"}));
  EXPECT_EQ(frame(), (Strings{"a", "b", "late"}));
}

TEST_F(StepListsTest, OneDestroyedWhileOutOfTheStepsIsNeverSteppedAgain) {
  make("a");
  Stepper& b = make("b");
  frame();
  b.stepping(false);
  b.stepping(true);
  // destroy only marks the object here, so b, turned on again just before, still steps in the
  // coming frame.
  b.gameObject().destroy();
  EXPECT_EQ(frame(), (Strings{"a", "b"})) << "destroyed at the end of the frame";
  EXPECT_EQ(frame(), (Strings{"a"}));
}

TEST_F(StepListsTest, OneDisabledWhileOutComesBackAtTheEndWhenEnabled) {
  Stepper& a = make("a");
  make("b");
  frame();
  a.stepping(false);
  a.setEnabled(false);
  frame();
  // Stepping is allowed again while a is still disabled, which does not win back its old place:
  // the enabling that follows decides where it goes.
  a.stepping(true);
  a.setEnabled(true);
  EXPECT_EQ(frame(), (Strings{"b", "a"})) << "enabled again, a behaviour steps after those already live";
}

} // namespace

// --- leaving the live behaviours -------------------------------------------------------------
// Behaviours "0".."n-1" in creation order; some are switched off (disabled, hidden or destroyed)
// in one frame. The rest step in their order on the next frame, whether few or many leave, and
// those switched back on go after them.

enum class Off { Disabled, Hidden, Destroyed, DestroyedAtOnce };
struct LeaveCase {
  const char* name;
  int made;
  // Indices into the fixture's made, which are also the objects' names. They are switched off and
  // on in this order, so it is the order expected at the end of the list. 0 must stay out of it:
  // its step does the switching.
  std::vector<int> off;
  Off how;
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
  *os << c.name;
}

struct LeavingTest : StepListsTest, ::testing::WithParamInterface<LeaveCase> {
  // Entries of destroyed objects stay, so that an index still matches its name, but they must not
  // be followed any more.
  std::vector<Stepper*> made;
  void makeAll(int n) {
    for (int i = 0; i < n; ++i) {
      made.push_back(&make(std::to_string(i)));
    }
  }
  void switchOff(int i, Off how) {
    Stepper& s = *made[static_cast<std::size_t>(i)];
    switch (how) {
    case Off::Disabled:
      s.setEnabled(false);
      break;
    case Off::Hidden:
      s.gameObject().setActive(false);
      break;
    case Off::Destroyed:
      s.gameObject().destroy();
      break;
    case Off::DestroyedAtOnce:
      engine.destroyImmediate(s.gameObject());
      break;
    }
  }
  // Call it just for objects that are still alive: the stepper is looked up before the way of
  // leaving is checked.
  void switchOn(int i, Off how) {
    Stepper& s = *made[static_cast<std::size_t>(i)];
    if (how == Off::Disabled) {
      s.setEnabled(true);
    } else if (how == Off::Hidden) {
      s.gameObject().setActive(true);
    }
  }
};

TEST_P(LeavingTest, TheRestStepInTheirOrderAndThoseBackGoLast) {
  const LeaveCase& c = GetParam();
  makeAll(c.made);
  frame();
  // Switched off during a step, as a game does it.
  made.front()->onStep = [&] {
    for (int i : c.off) {
      switchOff(i, c.how);
    }
  };
  // Not compared, because the ways differ within this frame: a behaviour disabled ahead of its
  // turn misses it, while one marked for destruction may still step until the frame ends.
  frame();
  Strings rest;
  for (int i = 0; i < c.made; ++i) {
    if (std::find(c.off.begin(), c.off.end(), i) == c.off.end()) {
      rest.push_back(std::to_string(i));
    }
  }
  EXPECT_EQ(frame(), rest);
  // A second frame shows that the shortened order holds and was not a passing state.
  EXPECT_EQ(frame(), rest);
  if (c.how == Off::Disabled || c.how == Off::Hidden) {
    for (int i : c.off) {
      switchOn(i, c.how);
    }
    // With 1, 5 and 9 of ten disabled, rest is 0 2 3 4 6 7 8, and once they are enabled the frame
    // must read 0 2 3 4 6 7 8 1 5 9.
    Strings back = rest;
    for (int i : c.off) {
      back.push_back(std::to_string(i));
    }
    EXPECT_EQ(frame(), back);
  }
}

// Starts at 1 to leave object 0 alone. For 90 it gives 1, 4, 7 up to 88, thirty in all.
std::vector<int> everyThird(int n) {
  std::vector<int> out;
  for (int i = 1; i < n; i += 3) {
    out.push_back(i);
  }
  return out;
}

// Each way of leaving is tried with two or three out of ten and with thirty out of ninety, so that
// a list which treats few and many differently is tested both ways.
INSTANTIATE_TEST_SUITE_P(Leaving, LeavingTest,
                         ::testing::Values(LeaveCase{"FewDisabled", 10, {1, 5, 9}, Off::Disabled},
                                           LeaveCase{"FewHidden", 10, {1, 2, 3}, Off::Hidden},
                                           LeaveCase{"FewDestroyed", 10, {3, 9}, Off::Destroyed},
                                           LeaveCase{"FewDestroyedAtOnce", 10, {2, 8}, Off::DestroyedAtOnce},
                                           LeaveCase{"ManyDisabled", 90, everyThird(90), Off::Disabled},
                                           LeaveCase{"ManyHidden", 90, everyThird(90), Off::Hidden},
                                           LeaveCase{"ManyDestroyed", 90, everyThird(90), Off::Destroyed},
                                           LeaveCase{"ManyDestroyedAtOnce", 90, everyThird(90), Off::DestroyedAtOnce}),
                         [](const ::testing::TestParamInfo<LeaveCase>& i) { return std::string(i.param.name); });

TEST_F(StepListsTest, OneOffAndOnWithinAFrameKeepsItsPlaceAndOneOffForAFrameGoesLast) {
  Stepper& a = make("a");
  Stepper& b = make("b");
  make("c");
  frame();
  a.onStep = [&] {
    b.setEnabled(false);
    b.setEnabled(true);
  };
  EXPECT_EQ(frame(), (Strings{"a", "b", "c"}));
  // b is disabled in a's step, before its own turn, and so is already missing from this frame.
  a.onStep = [&] { b.setEnabled(false); };
  EXPECT_EQ(frame(), (Strings{"a", "c"}));
  EXPECT_EQ(frame(), (Strings{"a", "c"}));
  b.setEnabled(true);
  EXPECT_EQ(frame(), (Strings{"a", "c", "b"}));
}

TEST_F(StepListsTest, OneSwitchedOffAndDestroyedBeforeTheNextFrameIsGoneForGood) {
  make("a");
  Stepper& b = make("b");
  Stepper& c = make("c");
  frame();
  // Both leave twice before a frame runs: b is disabled and then torn down at once, c is hidden
  // and then marked. The second leaving must neither bring them back nor disturb a.
  b.setEnabled(false);
  c.gameObject().setActive(false);
  engine.destroyImmediate(b.gameObject());
  c.gameObject().destroy();
  EXPECT_EQ(frame(), (Strings{"a"}));
  EXPECT_EQ(frame(), (Strings{"a"}));
}
