// Services: made on first use, one per engine, called in the order they were made, and gone
// last-made first.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"

namespace {

using Strings = std::vector<std::string>;

// A service that notes each call in a journal; the engine makes services itself, so the test
// hands it the journal right after.
class Noted : public eng::EngineService {
public:
  explicit Noted(eng::Engine& engine) : engine_(engine) {}
  ~Noted() override {
    if (journal != nullptr) {
      journal->push_back(name + " gone");
    }
  }
  void fixedStep(float /*dt*/) override { note("step"); }
  void frame(float /*dt*/) override {
    note("frame");
    if (onFrame) {
      onFrame();
    }
  }
  void sceneUnloading() override { note("unloading"); }

  Strings* journal = nullptr;
  std::string name;
  std::function<void()> onFrame;

protected:
  eng::Engine& engine_;

private:
  void note(const std::string& what) {
    if (journal != nullptr) {
      journal->push_back(name + " " + what);
    }
  }
};
struct First : Noted {
  using Noted::Noted;
};
struct Second : Noted {
  using Noted::Noted;
};
// Looks at the service made before it as it goes: that one is still there.
struct Third : Noted {
  using Noted::Noted;
  ~Third() override {
    if (journal != nullptr) {
      journal->push_back(engine_.findService<Second>() != nullptr ? "second still there" : "second gone");
      journal->push_back(engine_.findService<Third>() == nullptr ? "third no longer found" : "third found");
    }
  }
};

template <class T> T& noted(eng::Engine& engine, Strings& journal, const char* name) {
  T& s = engine.service<T>();
  s.journal = &journal;
  s.name = name;
  return s;
}

TEST(Services, AServiceIsMadeOnFirstUseOncePerEngine) {
  eng::Engine a;
  eng::Engine b;
  EXPECT_EQ(a.findService<First>(), nullptr);
  auto& made = a.service<First>();
  EXPECT_EQ(&a.service<First>(), &made);
  EXPECT_EQ(a.findService<First>(), &made);
  EXPECT_EQ(a.findService<Second>(), nullptr) << "another type is another service";
  EXPECT_EQ(b.findService<First>(), nullptr) << "each engine has its own";
  EXPECT_NE(&b.service<First>(), &made);
}

TEST(Services, TheyAreCalledInTheOrderMadeAndOneMadeDuringAFrameJoinsItsFrame) {
  Strings journal;
  {
    eng::Engine engine;
    engine.time().fixedDeltaTime = engine.time().targetFrameSeconds();
    noted<Second>(engine, journal, "second"); // made first, though its type is named later
    auto& first = noted<First>(engine, journal, "first");
    first.onFrame = [&] {
      if (engine.findService<Third>() == nullptr) {
        noted<Third>(engine, journal, "third");
      }
    };
    engine.stepFrames(1);
    engine.scenes().registerScene("Empty", [](eng::Engine&) {});
    engine.scenes().loadScene("Empty");
    first.onFrame = nullptr;
  }
  const Strings expected = {
      "second step",      "first step",      "second frame",    "first frame",        "third frame",
      "second unloading", "first unloading", "third unloading", "second still there", "third no longer found",
      "third gone",       "first gone",      "second gone"};
  EXPECT_EQ(journal, expected);
}

} // namespace
