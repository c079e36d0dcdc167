/*
 * Checks in what order destroyed objects are torn down and that the engine forgets them
 * afterwards. Objects named by their number write that name into a shared journal from onDestroy,
 * and may mark one more object for destruction while doing so. Tests mark objects, run one frame,
 * and then read the journal or ask the engine what is left.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using Strings = std::vector<std::string>;

// Notes its teardown; may destroy another object as it goes.
class Goes : public eng::Behaviour {
public:
  Goes(Strings& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onDestroy() override {
    journal_.push_back(name_);
    if (also != nullptr) {
      also->destroy();
    }
  }
  // Not owned. It has to be alive still when this object's teardown runs.
  eng::GameObject* also = nullptr;

private:
  Strings& journal_;
  std::string name_;
};

struct TeardownTest : ::testing::Test {
  Strings journal;
  eng::Engine engine;
  std::vector<eng::GameObject*> made;
  std::vector<Goes*> goes;

  // Objects "0" to "n-1", made in that order.
  void make(int n) {
    engine.build([&] {
      for (int i = 0; i < n; ++i) {
        eng::GameObject& o = engine.createObject(std::to_string(i));
        goes.push_back(&o.addComponent<Goes>(journal, o.name()));
        made.push_back(&o);
      }
    });
  }
};

TEST_F(TeardownTest, ObjectsDestroyedInAFrameGoInTheOrderTheyWereMade) {
  make(5);
  // Marked as 3, 0, 4 but torn down as 0, 3, 4: the order of the destroy calls does not count.
  made[3]->destroy();
  made[0]->destroy();
  made[4]->destroy();
  engine.stepFrames(1);
  EXPECT_EQ(journal, (Strings{"0", "3", "4"}));
}

TEST_F(TeardownTest, OneDestroyedAsAnotherGoesGoesInTheSameRoundIfMadeLaterElseInTheNext) {
  make(6);
  goes[2]->also = made[5]; // made later: met in this round, after 3
  goes[3]->also = made[1]; // made earlier: the round is past it, it goes in the next
  made[2]->destroy();
  made[3]->destroy();
  engine.stepFrames(1);
  EXPECT_EQ(journal, (Strings{"2", "3", "5", "1"}));
}

TEST_F(TeardownTest, EveryDestroyedObjectLeavesTheEngineAtTheEndOfTheFrame) {
  make(8);
  // Ids are read beforehand, since the pointers must not be used once the frame has torn the
  // objects down.
  const std::uint64_t early = made[0]->id();
  const std::uint64_t late = made[7]->id();
  made[7]->destroy();
  made[0]->destroy();
  goes[7]->also = made[4];
  engine.stepFrames(1);
  // Eight made, less 0 and 7, less 4, which 7 marks during its own teardown, leaves five.
  EXPECT_EQ(engine.objectCount(), 5u);
  EXPECT_EQ(engine.findById(early), nullptr);
  EXPECT_EQ(engine.findById(late), nullptr);
  EXPECT_EQ(engine.find("4"), nullptr);
  EXPECT_NE(engine.find("5"), nullptr);
  // Made and destroyed before a frame has run: it must leave too, and the count returns to five.
  engine.createObject("new").destroy();
  engine.stepFrames(1);
  EXPECT_EQ(engine.objectCount(), 5u);
}

} // namespace
