/*
 * Posts named notifications through the engine's hub and checks who hears them and in what order.
 * Listeners register themselves in onCreate and write their name into a list shared by the tests;
 * a post from one of them reaches the observers of that name. Callbacks set on a listener let the
 * tests change the observers in the middle of a delivery.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Outlives a single test, so SetUp has to clear it.
std::vector<std::string> heard;

class Listener : public eng::Behaviour {
public:
  explicit Listener(std::string name) : name_(std::move(name)) {}
  void onCreate() override { observe("cannonDisparado", &Listener::cannonDisparado); }
  void cannonDisparado() {
    heard.push_back(name_);
    if (onHeard) {
      onHeard();
    }
  }
  // Stays set and runs on each delivery, so a callback that should act once has to keep count
  // itself.
  std::function<void()> onHeard;

private:
  std::string name_;
};

struct HubTest : ::testing::Test {
  eng::Engine engine;
  Listener* a = nullptr;
  Listener* b = nullptr;
  void SetUp() override {
    heard.clear();
    engine.build([&] {
      a = &engine.createObject("a").addComponent<Listener>("a");
      b = &engine.createObject("b").addComponent<Listener>("b");
    });
  }
};

TEST_F(HubTest, DeliversInRegistrationOrderAndIgnoresDuplicates) {
  // onCreate has registered a already; a second entry would put "a" in the list twice.
  a->observe("cannonDisparado", &Listener::cannonDisparado); // already registered
  a->post("cannonDisparado");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HubTest, NameWithoutObserversDoesNothing) {
  a->post("finDeShooting");
  EXPECT_TRUE(heard.empty());
}

TEST_F(HubTest, DestroyedObserverLeavesByItself) {
  a->gameObject().destroy();
  engine.stepFrames(1);
  b->post("cannonDisparado");
  EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
  EXPECT_EQ(engine.hub().observerCount("cannonDisparado"), 1u);
}

TEST_F(HubTest, HandlerMayRemoveALaterObserverOrPostAgain) {
  int depth = 0;
  a->onHeard = [&] {
    // b is still due in the outer delivery and must be skipped there. The first call writes "a",
    // removes b and posts again; the nested one writes "a" and stops, as depth is then 1.
    engine.hub().remove(b, "cannonDisparado");
    if (depth++ == 0) {
      a->post("cannonDisparado"); // nested post during delivery
    }
  };
  a->post("cannonDisparado");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
}

TEST_F(HubTest, ObserverJoiningDuringDeliveryHearsTheNextPost) {
  Listener* c = nullptr;
  a->onHeard = [&] {
    if (c == nullptr) {
      c = &engine.createObject("c").addComponent<Listener>("c");
      // Brings c to life inside the delivery, so that its registration in onCreate falls in the
      // middle of it.
      engine.flushCreated();
    }
  };
  a->post("cannonDisparado");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
  heard.clear();
  a->post("cannonDisparado");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(HubTest, PostsAreReportedToTheListener) {
  std::vector<std::string> posts;
  // The name comes as a view, so it is copied into a string. The first post has no observers here
  // and is reported all the same.
  engine.hub().setPostListener([&](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
  a->post("inicioPartida");
  a->post("cannonDisparado");
  EXPECT_EQ(posts, (std::vector<std::string>{"inicioPartida", "cannonDisparado"}));
}

} // namespace
