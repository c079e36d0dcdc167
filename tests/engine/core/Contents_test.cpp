/*
 * Tests contents that are made late: a hidden object is given a function that builds its children,
 * and the function runs when the object is first shown or when makeContents is called. The tests
 * check when that happens, where the new children are placed, and that their behaviours come alive
 * in the order of the tree. Behaviours write their callbacks into a journal owned by the fixture,
 * and each test takes it out in pieces to see what happened since the last look.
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

// Writes its comings and goings into a shared journal.
class Note : public eng::Behaviour {
public:
  // Keeps a reference to the journal, which must therefore outlive every Note.
  Note(Strings& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onCreate() override { journal_.push_back(name_ + ":create"); }
  void onEnable() override { journal_.push_back(name_ + ":enable"); }
  void onStart() override { journal_.push_back(name_ + ":start"); }
  void onDisable() override { journal_.push_back(name_ + ":disable"); }

private:
  Strings& journal_;
  std::string name_;
};

struct ContentsTest : ::testing::Test {
  // Declared before the engine so that it is destroyed after it: behaviours may still write here
  // while the engine shuts down.
  Strings journal;
  eng::Engine engine;

  // A little tree whose parent's behaviour is added after its children, as some prefabs do:
  //   item (Note added last)
  //     left (Note)
  //       leaf (Note)
  //     right (Note)
  std::function<void(eng::GameObject&)> tree(const std::string& tag) {
    // The tag is captured by copy because the function may run long after tree() has returned.
    // Notes are added in the order left, leaf, right, item, which differs from the tree's order of
    // item, left, leaf, right, so a journal in tree order cannot come from the order of adding.
    return [this, tag](eng::GameObject& holder) {
      eng::GameObject& item = engine.createObject(tag + "item", &holder);
      eng::GameObject& left = engine.createObject(tag + "left", &item);
      left.addComponent<Note>(journal, tag + "left");
      engine.createObject(tag + "leaf", &left).addComponent<Note>(journal, tag + "leaf");
      engine.createObject(tag + "right", &item).addComponent<Note>(journal, tag + "right");
      item.addComponent<Note>(journal, tag + "item");
    };
  }
  eng::GameObject& hiddenHolder(const std::string& name) {
    eng::GameObject& holder = engine.createObject(name);
    holder.setActive(false);
    return holder;
  }
  // Empties the journal as it returns it, so each expectation covers only what happened since the
  // previous take().
  Strings take() { return std::exchange(journal, {}); }
  static Strings names(const eng::GameObject& o) {
    Strings out;
    for (const eng::GameObject* c : o.children()) {
      out.push_back(c->name());
    }
    return out;
  }
};

TEST_F(ContentsTest, AreMadeTheFirstTimeTheHolderIsShownAndOnlyThen) {
  int made = 0;
  eng::GameObject& holder = hiddenHolder("block");
  holder.setContents([&](eng::GameObject& o) {
    ++made;
    engine.createObject("coin", &o).addComponent<Note>(journal, "coin");
  });
  // Frames passing must not trigger the making; only showing the holder does.
  engine.stepFrames(2);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(holder.childCount(), 0u);
  EXPECT_TRUE(holder.contentsPending());

  holder.setActive(true);
  EXPECT_EQ(made, 1);
  EXPECT_FALSE(holder.contentsPending());
  // There is no start entry because onStart waits for a frame, and none has run since the holder
  // was shown.
  EXPECT_EQ(take(), (Strings{"coin:create", "coin:enable"}));
  holder.setActive(false);
  holder.setActive(true);
  EXPECT_EQ(made, 1) << "shown again, the block keeps what it has";
  EXPECT_EQ(holder.childCount(), 1u);
}

TEST_F(ContentsTest, ComeAliveInTheOrderOfTheTreeAsIfBuiltWithTheHolder) {
  // Built at once under a hidden holder, then shown: the order every object of a world block
  // came alive in before its contents were made later.
  eng::GameObject& built = hiddenHolder("built");
  engine.build([&] { tree("a.")(built); });
  // Objects built under a hidden holder are not even created when the build ends; their first
  // callback waits until the holder is shown.
  ASSERT_TRUE(take().empty());
  built.setActive(true);
  Strings eager = take();
  // Removes the two-character tag, so "a.item:create" becomes "item:create" and the two runs can
  // be compared.
  for (std::string& s : eager) {
    s.erase(0, 2);
  }

  eng::GameObject& later = hiddenHolder("later");
  later.setContents(tree("b."));
  later.setActive(true);
  Strings lazy = take();
  for (std::string& s : lazy) {
    s.erase(0, 2);
  }
  EXPECT_EQ(lazy, eager);
  // The order is also spelled out, since two lists that were wrong in the same way would still be
  // equal.
  EXPECT_EQ(lazy, (Strings{"item:create", "item:enable", "left:create", "left:enable", "leaf:create", "leaf:enable",
                           "right:create", "right:enable"}));
}

TEST_F(ContentsTest, ShownInsideABuildTheyStillComeAliveInTheOrderOfTheTree) {
  eng::GameObject& later = hiddenHolder("later");
  later.setContents(tree(""));
  engine.build([&] {
    engine.createObject("before").addComponent<Note>(journal, "before");
    later.setActive(true);
    // Taken while the build is still running: the contents are already alive, but "before" is not,
    // though it was made earlier. Objects made directly in a build wait for its end, while
    // contents shown inside it do not.
    EXPECT_EQ(take(), (Strings{"item:create", "item:enable", "left:create", "left:enable", "leaf:create", "leaf:enable",
                               "right:create", "right:enable"}));
  });
  EXPECT_EQ(take(), (Strings{"before:create", "before:enable"})) << "the build's own objects at its end";
}

TEST_F(ContentsTest, TakeThePlaceTheyWouldHaveHadBeforeChildrenAddedMeanwhile) {
  eng::GameObject& block = hiddenHolder("block");
  block.setContents([&](eng::GameObject& o) {
    engine.createObject("ground", &o);
    engine.createObject("fence", &o);
  });
  // Added while the contents are still pending, so it is the holder's only child at this point.
  // The contents must later go in ahead of it, not after it.
  engine.createObject("coinSpot", &block);
  block.setActive(true);
  EXPECT_EQ(names(block), (Strings{"ground", "fence", "coinSpot"}));
}

TEST_F(ContentsTest, MadeWhileHiddenTheyWaitForTheHolderToComeAlive) {
  eng::GameObject& block = hiddenHolder("block");
  block.setContents(tree(""));
  // Making and showing are separate steps: the children exist from here on, but stay inactive
  // under the hidden holder and receive no callbacks, even over a frame.
  block.makeContents();
  ASSERT_EQ(names(block), (Strings{"item"}));
  const eng::GameObject* item = block.child(0);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->activeInHierarchy());
  engine.stepFrames(1);
  EXPECT_TRUE(take().empty());
  block.setActive(true);
  EXPECT_EQ(take(), (Strings{"item:create", "item:enable", "left:create", "left:enable", "leaf:create", "leaf:enable",
                             "right:create", "right:enable"}));
}

TEST_F(ContentsTest, AnObjectMadeOutsideTheHiddenHolderComesAliveWithTheBuild) {
  eng::GameObject& block = hiddenHolder("block");
  block.setContents([&](eng::GameObject& o) {
    engine.createObject("inside", &o).addComponent<Note>(journal, "inside");
    engine.createObject("outside").addComponent<Note>(journal, "outside");
  });
  // The two objects come from the same function but differ in parent. "outside" has no hidden
  // ancestor and comes alive when the build ends; "inside" waits for the block to be shown.
  engine.build([&] { block.makeContents(); });
  EXPECT_EQ(take(), (Strings{"outside:create", "outside:enable"}));
  block.setActive(true);
  EXPECT_EQ(take(), (Strings{"inside:create", "inside:enable"}));
}

// What is wired to the contents runs once they are made and before any of them comes alive:
// an object moved under another hidden one there never comes alive where it was made.
TEST_F(ContentsTest, WhatFollowsThemRunsOnceMadeBeforeAnyComesAlive) {
  eng::GameObject& stash = hiddenHolder("stash");
  eng::GameObject& holder = hiddenHolder("block");
  holder.setContents(tree("a."));
  Strings seen;
  holder.afterContents([&](eng::GameObject& o) {
    // Records the child count and the journal length at the moment of the call. "then:1:0" means
    // that the item was already there and no behaviour had yet been created.
    seen.push_back("then:" + std::to_string(o.childCount()) + ":" + std::to_string(journal.size()));
    // Moved before anything comes alive, so "a.right" is missing from the first journal and
    // appears only once the stash is shown.
    o.findDescendant("a.right")->setParent(&stash, true);
  });
  engine.stepFrames(1);
  EXPECT_TRUE(seen.empty()) << "nothing made, nothing wired";
  holder.setActive(true);
  EXPECT_EQ(seen, (Strings{"then:1:0"}));
  EXPECT_EQ(take(), (Strings{"a.item:create", "a.item:enable", "a.left:create", "a.left:enable", "a.leaf:create",
                             "a.leaf:enable"}));
  stash.setActive(true);
  EXPECT_EQ(take(), (Strings{"a.right:create", "a.right:enable"}));

  // With nothing pending it runs at once.
  int now = 0;
  // The contents were made above, so there is nothing left to wait for and the function runs
  // inside this call.
  holder.afterContents([&](eng::GameObject& /*o*/) { ++now; });
  EXPECT_EQ(now, 1);
}

TEST_F(ContentsTest, AreNeverMadeForAHolderDestroyedBeforeItWasShown) {
  bool made = false;
  eng::GameObject& block = hiddenHolder("block");
  block.setContents([&](eng::GameObject&) { made = true; });
  block.destroy();
  // The frame lets the requested destruction take place; clearing the holder away must not run its
  // function either.
  engine.stepFrames(1);
  EXPECT_FALSE(made);
}

TEST_F(ContentsTest, GivenToAShownObjectAreMadeAtOnce) {
  eng::GameObject& shown = engine.createObject("shown");
  // The holder is already visible, so the function runs within setContents and its coin is alive
  // when the call returns.
  shown.setContents([&](eng::GameObject& o) { engine.createObject("coin", &o).addComponent<Note>(journal, "coin"); });
  EXPECT_EQ(take(), (Strings{"coin:create", "coin:enable"}));
  EXPECT_EQ(shown.childCount(), 1u);
}

} // namespace
