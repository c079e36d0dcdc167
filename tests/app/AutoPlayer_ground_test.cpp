// The bot's games over the whole world, from a save with every upgrade: wherever a flight goes,
// bounced on or thrown back, the chicken never sinks under the ground.
#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/RecordFile.h"
#include "tests/app/BotRun.h"

namespace app_test {
namespace {

class BotOverTheWorld : public BotRun, public ::testing::WithParamInterface<app::Options::Skill> {
protected:
  void saveWithEveryUpgrade() {
    game::DatosAGuardarJuego save;
    save.firstTimeShow = false;
    save.firstTimePresent = true;
    save.cannonActual = 5;
    for (std::int32_t* track :
         {&save.chickenMaxSpeedLevel, &save.wingPowerLevel, &save.energyRecoverLevel, &save.energyDrainLevel,
          &save.energyItemLevel, &save.magnetPowerLevel, &save.magnetTimeLevel, &save.rocketPowerLevel,
          &save.rocketTimeLevel, &save.iceCreamSpeedLevel, &save.iceCreamGasLevel, &save.planeSpeedLevel,
          &save.planeGasLevel, &save.frictionLevel}) {
      *track = 9;
    }
    game::RecordFile<game::DatosAGuardarJuego> file{dir.file("datos.dat"), [](const std::string&) {}};
    ASSERT_TRUE(file.save(save));
  }
};

TEST_P(BotOverTheWorld, NoFlightSinksUnderTheGround) {
  saveWithEveryUpgrade();
  app::Options o = autoplay(6);
  o.skill = GetParam();
  start(o);
  // A pond's floor lies 1.6 m down; the chicken sinks a little into its water, no further.
  float lowest = 100.f;
  float lowestAt = 0.f;
  float farthest = 0.f;
  while (frame()) {
    const game::GameCtrl* c = ctrl();
    if (c == nullptr || !c->jugando || c->chicken == nullptr) {
      continue;
    }
    const eng::Vec2 at = c->chicken->transform().position();
    farthest = std::max(farthest, at.x);
    if (at.y < lowest) {
      lowest = at.y;
      lowestAt = at.x;
    }
  }
  EXPECT_GT(farthest, 2000.f) << "the flights cross several stretches of the world";
  EXPECT_GT(lowest, -1.6f) << "the chicken sank to " << lowest << " m at x " << lowestAt;
}

INSTANTIATE_TEST_SUITE_P(PerfectAndCasual, BotOverTheWorld,
                         ::testing::Values(app::Options::Skill::Perfect, app::Options::Skill::Casual));

} // namespace
} // namespace app_test
