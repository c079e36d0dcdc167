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
  void onFixedStep(float /*dt*/) override {
    journal_.push_back(name_);
    if (onStep) {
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
  Strings journal;
  eng::Engine engine;
  StepListsTest() { engine.time().fixedDeltaTime = 1.f / 60.f; } // one fixed step a frame

  Stepper& make(const std::string& name) {
    Stepper* made = nullptr;
    engine.build([&] { made = &engine.createObject(name).addComponent<Stepper>(journal, name); });
    return *made;
  }
  Strings frame() {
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
  a.onStep = [&] { b.stepping(true); };
  EXPECT_EQ(frame(), (Strings{"a"}));
  EXPECT_EQ(frame(), (Strings{"a", "b"}));
}

TEST_F(StepListsTest, OneMadeDuringAStepIsSteppedFromTheNextFrameAfterTheOthers) {
  Stepper& a = make("a");
  make("b");
  frame();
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
  a.stepping(true);
  a.setEnabled(true);
  EXPECT_EQ(frame(), (Strings{"b", "a"})) << "enabled again, a behaviour steps after those already live";
}

} // namespace
