// The tree's version: every change a walk of the objects could see moves it, and what a walk
// cannot see (a move, a look) leaves it, so that a walk can be kept until the tree changes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Empty : eng::Behaviour {};

struct TreeVersionTest : ::testing::Test {
  eng::Engine engine;
  eng::GameObject* a = nullptr;
  eng::GameObject* b = nullptr;
  eng::GameObject* hidden = nullptr;

  TreeVersionTest() {
    // Building first and then running a frame lets the setup finish, so that a version read in a
    // test is not moved by it.
    engine.build([&] {
      a = &engine.createObject("A");
      b = &engine.createObject("B", a);
      hidden = &engine.createObject("Hidden");
      // Hidden before its contents are set, and left so until an entry of the table shows it.
      hidden->setActive(false);
      hidden->setContents([](eng::GameObject& o) { o.engine().createObject("Inside", &o); });
    });
    engine.stepFrames(1);
  }
};

TEST_F(TreeVersionTest, EveryChangeAWalkCouldSeeMovesIt) {
  // The entries run in order on one tree and lean on each other: b is hidden before it is shown,
  // and moved out of a before a is torn down. Each must be a real change when its turn comes,
  // since showing an object already shown does not move the version. Add new ones before the
  // destructions.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"an object made", [&] { engine.createObject("C"); }},
      {"an object hidden", [&] { b->setActive(false); }},
      {"an object shown", [&] { b->setActive(true); }},
      {"its parent hidden", [&] { a->setActive(false); }},
      {"its parent shown", [&] { a->setActive(true); }},
      {"an object re-parented", [&] { b->setParent(nullptr); }},
      {"an object renamed", [&] { b->setName("Be"); }},
      {"an object retagged", [&] { b->setTag("Moneda"); }},
      {"a behaviour added", [&] { engine.build([&] { b->addComponent<Empty>(); }); }},
      {"contents made", [&] { hidden->setActive(true); }},
      {"an object marked for destruction", [&] { b->destroy(); }},
      {"an object torn down", [&] { engine.destroyImmediate(*a); }},
  };
  for (const auto& [what, change] : changes) {
    const std::uint64_t before = engine.treeVersion();
    change();
    // Asks for a different value rather than a greater one: a kept walk needs to know just that
    // the tree is no longer the same.
    EXPECT_NE(engine.treeVersion(), before) << what;
  }
}

TEST_F(TreeVersionTest, MovesAndLooksLeaveIt) {
  const std::uint64_t before = engine.treeVersion();
  b->transform().setPosition({3.f, 4.f});
  a->transform().setLocalRotation(30.f);
  b->setActive(true); // already shown
  (void)engine.find("B");
  (void)a->getComponentInChildren<Empty>();
  // Frames in which nothing changes must leave the version alone too, or a kept walk would be
  // thrown away each frame.
  engine.stepFrames(3);
  EXPECT_EQ(engine.treeVersion(), before);
}

} // namespace
