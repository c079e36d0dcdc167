// Objects that remove themselves a while after they start.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/ADestruir.h"

namespace game::testing {
namespace {

// Makes objects that carry ADestruir and measures in game time how long they last. They are known
// by id, because a pointer would dangle once the object has removed itself.
class ADestruirScene : public ::testing::Test {
protected:
  std::uint64_t make(float lifetime, bool enabled = true) {
    std::uint64_t id = 0;
    engine.build([&] {
      eng::GameObject& o = engine.createObject("Efecto");
      auto& a = o.addComponent<ADestruir>();
      // A lifetime of 0 leaves the component's own default in place, which the first test expects
      // to be one second.
      if (lifetime > 0.f) {
        a.tiempoVida = lifetime;
      }
      a.setEnabled(enabled);
      id = o.id();
    });
    return id;
  }
  // Steps until the object is gone; the seconds of game time that took.
  float secondsUntilGone(std::uint64_t id, float limit = 10.f) {
    // The limit is counted in game time as well, so the time scale must be back above 0 before
    // this is called, or the loop may not end.
    const double from = engine.time().time;
    while (engine.findById(id) != nullptr && engine.time().time - from < limit) {
      engine.stepFrames(1);
    }
    return static_cast<float>(engine.time().time - from);
  }

  eng::Engine engine;
};

TEST_F(ADestruirScene, ItsObjectGoesAfterItsLifetime) {
  const float frame = engine.time().targetFrameSeconds();
  EXPECT_NEAR(secondsUntilGone(make(0.5f)), 0.5f, 2.f * frame);
  EXPECT_NEAR(secondsUntilGone(make(0.f)), 1.f, 2.f * frame) << "a second unless the scene says otherwise";
}

TEST_F(ADestruirScene, ATemplateLeftDisabledCountsFromWhenItIsEnabled) {
  const std::uint64_t id = make(0.5f, /*enabled=*/false);
  // Four lifetimes go by while the component is disabled, and none of that time may count.
  engine.stepSeconds(2.f);
  eng::GameObject* o = engine.findById(id);
  ASSERT_NE(o, nullptr);
  auto* a = o->getComponent<ADestruir>();
  ASSERT_NE(a, nullptr);
  a->setEnabled(true);
  EXPECT_NEAR(secondsUntilGone(id), 0.5f, 2.f * engine.time().targetFrameSeconds());
}

TEST_F(ADestruirScene, PauseHoldsItsClock) {
  const std::uint64_t id = make(0.5f);
  engine.stepFrames(1);
  engine.time().timeScale = 0.f;
  engine.stepSeconds(3.f);
  EXPECT_NE(engine.findById(id), nullptr);
  engine.time().timeScale = 1.f;
  // One frame of the half second was used before the pause, so what is left has to fit in 0.6; the
  // three paused seconds must not shorten or lengthen it.
  EXPECT_LT(secondsUntilGone(id), 0.6f);
}

} // namespace
} // namespace game::testing
