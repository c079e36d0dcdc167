// The end of the flight tears the world's sets down one after another.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "GameCtrlFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/GameCtrl.h"

namespace game::testing {
namespace {

class TearDown : public GameCtrlFixture {
protected:
  static constexpr int kSets = 30;

  // A controller with kSets sets of two variants, and a chicken lying still on the ground in
  // the middle of a flight.
  void makeRestingFlight(int framesPerSecond) {
    makeGame([&](GameCtrl& g) {
      for (int i = 0; i < kSets; ++i) {
        eng::GameObject& set = object("Conjunto" + std::to_string(i));
        object("A", &set, false);
        object("B", &set, false);
        g.conjuntos.push_back(&set);
        ids.push_back(set.id());
      }
    });
    // The controller asks for 60 frames a second when it is made; the test sets its own.
    engine->time().targetFrameRate = framesPerSecond;
    ctrl->jugando = true;
    ctrl->enSuelo = true;
    rigid->setVelocity({0.f, 0.f});
  }

  // Steps until every set is gone; the game time at which each went.
  std::vector<double> goneAt() {
    std::vector<double> at(ids.size(), -1.0);
    for (int frame = 0; frame < 2000 && at.back() < 0.0; ++frame) {
      engine->stepFrames(1);
      for (std::size_t i = 0; i < ids.size(); ++i) {
        if (at[i] < 0.0 && engine->findById(ids[i]) == nullptr) {
          at[i] = engine->time().time;
        }
      }
    }
    return at;
  }

  std::vector<std::uint64_t> ids;
};

TEST_F(TearDown, NSetsGoOneAfterAnotherInOrderInAboutNHundredthsOfASecond) {
  makeRestingFlight(200); // frames of 5 ms: a wait of 0.01 s is two of them
  const std::vector<double> at = goneAt();
  ASSERT_GT(at.back(), 0.0) << "the flight ended and the world went";
  for (std::size_t i = 1; i < at.size(); ++i) {
    EXPECT_NEAR(at[i] - at[i - 1], 0.01, 0.0051) << "set " << i;
  }
  EXPECT_NEAR(at.back() - at.front(), (kSets - 1) * 0.01, 0.006);
}

TEST_F(TearDown, AtSixtyFramesASecondOneSetGoesPerFrame) {
  makeRestingFlight(60);
  const std::vector<double> at = goneAt();
  ASSERT_GT(at.back(), 0.0);
  const double frame = 1.0 / 60.0;
  for (std::size_t i = 1; i < at.size(); ++i) {
    EXPECT_NEAR(at[i] - at[i - 1], frame, 1e-4) << "set " << i;
  }
  // No reference to a destroyed set is left behind.
  for (const eng::GameObject* set : ctrl->conjuntos) {
    EXPECT_EQ(set, nullptr);
  }
}

} // namespace
} // namespace game::testing
