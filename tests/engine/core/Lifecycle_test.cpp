/*
 * Pins down which callbacks a behaviour receives, in what order and at what moment. Recorder
 * behaviours write each callback to a journal in the fixture; a test builds objects, steps frames
 * or changes a flag, then compares what was written. Creation inside engine.build is held back
 * until the build function returns, and destruction until the end of a frame, so many checks look
 * at the journal on both sides of such a point.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Writes every callback it receives into a shared journal.
class Recorder : public eng::Behaviour {
public:
  Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onStart() override { note("start"); }
  void onFixedStep(float /*dt*/) override { note("fixed"); }
  void onFrame(float /*dt*/) override { note("frame"); }
  void onLateFrame(float /*dt*/) override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onQuit() override { note("quit"); }
  int field = 0;
  // Starts at -1 so that a create that never ran can be told from one that saw the default field
  // value of 0.
  int fieldSeenAtCreate = -1;

private:
  void note(const char* what) {
    // Wrapped in a string to compare the text; two char pointers would be compared by address.
    if (std::string(what) == "create") {
      fieldSeenAtCreate = field;
    }
    journal_.push_back(name_ + ":" + what);
  }
  std::vector<std::string>& journal_;
  std::string name_;
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> journal; // outlives the engine, whose shutdown still writes to it
  eng::Engine engine;

  // Returns the behaviour rather than its object, so a test can set fields on it; gameObject()
  // leads back to the object.
  Recorder& make(const std::string& name, eng::GameObject* parent = nullptr) {
    return engine.createObject(name, parent).addComponent<Recorder>(journal, name);
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Strings = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsCreateEnableStartThenStepsInCreationOrder) {
  engine.build([&] {
    make("a");
    make("b");
  });
  EXPECT_EQ(take(), (Strings{"a:create", "a:enable", "b:create", "b:enable"}));
  engine.time().fixedDeltaTime = 1.f / 60.f; // one fixed step per frame, to read the order
  engine.stepFrames(1);
  // Each phase finishes for all objects before the next begins: both starts come before the first
  // fixed step, and both frames before the first late frame.
  EXPECT_EQ(take(), (Strings{"a:start", "b:start", "a:fixed", "b:fixed", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, CreateSeesFieldsSetByTheBuilder) {
  Recorder* r = nullptr;
  engine.build([&] {
    r = &make("a");
    // Set after the component was added, yet seen by onCreate, because the build holds creation
    // back until its function returns.
    r->field = 7;
  });
  EXPECT_EQ(r->fieldSeenAtCreate, 7);
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationOnly) {
  eng::GameObject* obj = nullptr;
  engine.build([&] {
    make("a");
    obj = &engine.createObject("held");
    obj->addComponent<Recorder>(journal, "held");
    // Switched off before the build ends, so the object misses even its create.
    obj->setActive(false);
  });
  // Drops what "a" wrote, since only "held" matters from here on.
  take();
  engine.stepFrames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "held:frame"), 0);
  take();
  obj->setActive(true);
  EXPECT_EQ(take(), (Strings{"held:create", "held:enable"}));
  obj->setActive(false);
  obj->setActive(true);
  // The second time round there is no create: it runs once, while enable and disable follow each
  // change.
  EXPECT_EQ(take(), (Strings{"held:disable", "held:enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndKeepsTheirOwnFlag) {
  eng::GameObject* parent = nullptr;
  eng::GameObject* child = nullptr;
  engine.build([&] {
    parent = &make("p").gameObject();
    child = &make("c", parent).gameObject();
  });
  take();
  parent->setActive(false);
  // The parent is told before its child. The child's own flag stays set, so activeSelf and
  // activeInHierarchy now differ.
  EXPECT_EQ(take(), (Strings{"p:disable", "c:disable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // The child is already inactive through its parent, so clearing its own flag writes nothing. It
  // does keep the child off when the parent returns, which is why only "p:enable" follows.
  child->setActive(false);
  parent->setActive(true);
  EXPECT_EQ(take(), (Strings{"p:enable"}));
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsStepsAndStartsWhenEnabled) {
  Recorder* r = nullptr;
  engine.build([&] {
    r = &make("a");
    r->setEnabled(false);
  });
  // Unlike a behaviour on an inactive object, a disabled one on an active object is still created;
  // enable and start wait until it is switched on.
  EXPECT_EQ(take(), (Strings{"a:create"}));
  engine.stepFrames(2);
  EXPECT_TRUE(take().empty());
  r->setEnabled(true);
  engine.time().fixedDeltaTime = 1.f / 60.f;
  engine.stepFrames(1);
  EXPECT_EQ(take(), (Strings{"a:enable", "a:start", "a:fixed", "a:frame", "a:late"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
  eng::GameObject* obj = nullptr;
  engine.time().fixedDeltaTime = 1.f; // no physics steps in these frames
  engine.build([&] { obj = &make("a").gameObject(); });
  engine.stepFrames(1);
  take();
  obj->destroy();
  EXPECT_TRUE(take().empty());
  EXPECT_NE(engine.findById(obj->id()), nullptr); // still there within the frame
  // Copied while the object still exists, because obj dangles after the next frame and must not be
  // used to look it up.
  const auto id = obj->id();
  engine.stepFrames(1);
  // The object still gets its whole last frame, and only then disable and destroy.
  EXPECT_EQ(take(), (Strings{"a:frame", "a:late", "a:disable", "a:destroy"}));
  EXPECT_EQ(engine.findById(id), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  eng::GameObject* obj = nullptr;
  engine.build([&] { obj = &make("a").gameObject(); });
  const auto id = obj->id();
  engine.destroy(*obj, 0.5f);
  // After 0.45 s of the 0.5 s delay the object is still there. The 2 s at time scale 0 add
  // nothing, and the final 0.1 s brings game time to 0.55 s, past the delay.
  engine.stepSeconds(0.45f);
  EXPECT_NE(engine.findById(id), nullptr);
  engine.time().timeScale = 0.f;
  engine.stepSeconds(2.f);
  EXPECT_NE(engine.findById(id), nullptr);
  engine.time().timeScale = 1.f;
  engine.stepSeconds(0.1f);
  EXPECT_EQ(engine.findById(id), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  eng::GameObject* parent = nullptr;
  engine.build([&] {
    parent = &make("p").gameObject();
    make("c", parent);
  });
  take();
  parent->destroy();
  engine.stepFrames(1);
  const Strings j = take();
  EXPECT_NE(std::find(j.begin(), j.end(), "c:destroy"), j.end());
  // Shows that the objects themselves are gone, parent included, and not just that the callback
  // was sent.
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, SpawnPlacesThePrefabAndBringsItToLifeAtOnce) {
  // A prefab here is a function that builds one object and returns it. It captures the journal
  // through the fixture, so it must not be used after the test.
  const eng::Prefab coin = [&](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& o = e.createObject("coin");
    o.setTag("Moneda");
    o.addComponent<Recorder>(journal, "coin");
    return o;
  };
  eng::GameObject& c = engine.spawn(coin, {3.f, 4.f});
  EXPECT_EQ(c.transform().position(), (eng::Vec2{3.f, 4.f}));
  // Spawned outside a build, the coin is created and enabled before spawn returns, with no frame
  // needed.
  EXPECT_EQ(take(), (Strings{"coin:create", "coin:enable"}));
  EXPECT_EQ(engine.findWithTag("Moneda"), &c);
  EXPECT_EQ(engine.findWithTag("moneda"), nullptr); // tags are case-sensitive
}

TEST_F(LifecycleTest, QuitReachesEveryBehaviourOnce) {
  eng::GameObject* held = nullptr;
  engine.build([&] {
    make("a");
    held = &make("b").gameObject();
  });
  // Inactive objects must hear of the quit as well, so "b" is switched off first; its disable
  // entry is then dropped by take().
  held->setActive(false);
  take();
  engine.quit();
  // Asking to quit again must not send the callback a second time.
  engine.quit();
  EXPECT_EQ(take(), (Strings{"a:quit", "b:quit"}));
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsOnTheNext) {
  class Spawner : public eng::Behaviour {
  public:
    explicit Spawner(std::vector<std::string>& j) : j_(j) {}
    void onFrame(float /*dt*/) override {
      // Without this guard, the second frame would make another "late" object.
      if (!done_) {
        done_ = true;
        engine().createObject("late").addComponent<Recorder>(j_, "late");
      }
    }
    std::vector<std::string>& j_;
    bool done_ = false;
  };
  engine.build([&] { engine.createObject("s").addComponent<Spawner>(journal); });
  engine.time().fixedDeltaTime = 1.f / 60.f;
  engine.stepFrames(1);
  // The spawner writes nothing itself, so an empty journal means that the new object was not even
  // created during the frame that made it.
  EXPECT_TRUE(take().empty());
  engine.stepFrames(1);
  EXPECT_EQ(take(), (Strings{"late:create", "late:enable", "late:start", "late:fixed", "late:frame", "late:late"}));
}

} // namespace
