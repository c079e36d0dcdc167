#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/chicken/CtrlBubbleItem.h"
#include "game/flow/ADestruir.h"
#include "tests/game/chicken/ChickenScene.h"

namespace game::chicken_test {
namespace {

// A bubble away from the chicken with hidden items inside, a pop animation and a self-destruct
// that wait to be enabled.
class BubbleScene : public ChickenScene {
protected:
  void buildBubble(int itemCount) {
    engine.build([&] {
      bubble = &engine.createObject("Burbuja");
      bubble->transform().setPosition({6.f, 0.f});
      circle = &bubble->addComponent<eng::CircleCollider2D>(0.8f);
      circle->setTrigger(true);
      pop = &bubble->addComponent<eng::Animator>();
      pop->addState("BurbujaExplota", 0.3f);
      pop->setEnabled(false);
      fin = &bubble->addComponent<ADestruir>();
      fin->tiempoVida = 0.5f;
      fin->setEnabled(false);
      ctrl = &bubble->addComponent<CtrlBubbleItem>();
      for (int i = 0; i < itemCount; ++i) {
        eng::GameObject& item = engine.createObject("Item" + std::to_string(i), bubble);
        item.setActive(false);
        items.push_back(&item);
      }
      ctrl->itemsForPickUp = items;
    });
  }

  // The item on display, or -1; fails the test when more than one shows.
  int shown() const {
    int index = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i]->activeSelf()) {
        EXPECT_EQ(index, -1) << "two items at once";
        index = static_cast<int>(i);
      }
    }
    return index;
  }

  // The items shown, frame after frame, over `seconds`, as runs of (item, seconds shown).
  struct Run {
    int item;
    double seconds;
  };
  std::vector<Run> watch(float seconds) {
    std::vector<Run> runs;
    const double end = engine.time().time + seconds;
    double since = engine.time().time;
    int current = shown();
    while (engine.time().time < end) {
      engine.stepFrames(1);
      const int now = shown();
      if (now != current) {
        runs.push_back({current, engine.time().time - since});
        since = engine.time().time;
        current = now;
      }
    }
    return runs;
  }

  eng::GameObject* bubble = nullptr;
  eng::CircleCollider2D* circle = nullptr;
  eng::Animator* pop = nullptr;
  ADestruir* fin = nullptr;
  CtrlBubbleItem* ctrl = nullptr;
  std::vector<eng::GameObject*> items;
};

TEST_F(BubbleScene, ShowsEachItemForATenthOfASecondInTurn) {
  buildBubble(3);
  EXPECT_EQ(shown(), 0);
  const std::vector<Run> runs = watch(0.75f);
  ASSERT_GE(runs.size(), 6u);
  const double frame = engine.time().targetFrameSeconds();
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].item, static_cast<int>(i % 3)); // the fourth turn is the first item again
    EXPECT_NEAR(runs[i].seconds, 0.1, frame + 1e-6);
  }
}

TEST_F(BubbleScene, PoppedByTheChickenItShowsNothingMoreAndGoes) {
  buildBubble(3);
  engine.stepSeconds(0.15f); // the second item shows
  ASSERT_EQ(shown(), 1);
  const std::uint64_t id = bubble->id();

  body->transform().setPosition(bubble->transform().position());
  physicsStep();
  EXPECT_TRUE(ctrl->explotada);
  EXPECT_FALSE(circle->enabled());
  EXPECT_TRUE(pop->enabled());
  EXPECT_TRUE(fin->enabled());

  engine.stepSeconds(0.12f); // the second item's turn has ended
  EXPECT_EQ(shown(), -1);
  engine.stepSeconds(0.2f);
  EXPECT_EQ(shown(), -1);
  engine.stepSeconds(0.3f);
  EXPECT_EQ(engine.findById(id), nullptr);
}

TEST_F(BubbleScene, OnlyTheChickenPopsIt) {
  buildBubble(2);
  engine.build([&] {
    eng::GameObject& magnet = engine.createObject("Magnet");
    magnet.setTag("MagnetRadius");
    magnet.transform().setPosition({6.f, 0.f});
    magnet.addComponent<eng::Rigidbody2D>().setGravityScale(0.f);
    magnet.addComponent<eng::CircleCollider2D>(1.f).setTrigger(true);
  });
  engine.stepSeconds(0.3f);
  EXPECT_FALSE(ctrl->explotada);
  EXPECT_TRUE(circle->enabled());
  EXPECT_NE(shown(), -1);
}

TEST_F(BubbleScene, AnEmptyBubbleDoesNotSpinTheFrame) {
  buildBubble(0);
  engine.stepFrames(3); // returns: nothing to cycle through
  body->transform().setPosition(bubble->transform().position());
  physicsStep();
  EXPECT_TRUE(ctrl->explotada);
}

TEST_F(BubbleScene, AnItemEatenAndRemovedLeavesTheCycleRunning) {
  buildBubble(3);
  engine.stepSeconds(0.05f);
  ASSERT_EQ(shown(), 0);
  engine.destroy(*items[0]); // the chicken ate it
  items.erase(items.begin());
  // Its turn passes empty; the other two go on showing in theirs.
  const std::vector<Run> runs = watch(0.65f);
  std::set<int> seen;
  for (const Run& r : runs) {
    seen.insert(r.item);
  }
  EXPECT_TRUE(seen.contains(0));
  EXPECT_TRUE(seen.contains(1));
  EXPECT_TRUE(seen.contains(-1));
}

} // namespace
} // namespace game::chicken_test
