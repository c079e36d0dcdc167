// Where one block of the world hands over to the next, in the real "GameScene": a chicken that
// passes a zone (which switches the block behind it off) and is then thrown back over the seam
// between the two blocks' grounds lands on ground, whichever zone it is.
#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlIntermedios.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GroundSeam : public GameSceneRun, public ::testing::WithParamInterface<const char*> {
protected:
  // The block a zone switches off when the chicken passes it.
  eng::GameObject* blockBehind(eng::GameObject& zone) {
    if (auto* f = zone.getComponent<CtrlFases>()) {
      return f->bloqueAnterior;
    }
    if (auto* i = zone.getComponent<CtrlIntermedios>()) {
      return i->bloqueAnterior;
    }
    return nullptr;
  }

  // Holds the chicken's speed along x, and keeps it rising at `climb` at least, until `done`.
  template <class F> bool carry(eng::Vec2 speed, F done, float& lowest) {
    return stepUntil(
        [&] {
          const eng::Vec2 v = ctrl().chickenRigid->velocity();
          ctrl().chickenRigid->setVelocity({speed.x, std::max(v.y, speed.y)});
          lowest = std::min(lowest, ctrl().chicken->transform().position().y);
          return done();
        },
        60 * 20);
  }
};

TEST_P(GroundSeam, AChickenThrownBackOverTheSeamBehindAZoneLandsOnGround) {
  fly();
  eng::GameObject& zone = object(GetParam());
  eng::GameObject* behind = blockBehind(zone);
  ASSERT_NE(behind, nullptr) << "the zone switches no block off";
  const float z = zone.transform().position().x;

  // The blocks as a flight finds them just before the zone: the one behind and the one under
  // it, which follows it in the world's order.
  const std::vector<eng::GameObject*>& blocks = object("Bloques").children();
  const auto at = std::find(blocks.begin(), blocks.end(), behind);
  ASSERT_TRUE(at != blocks.end() && at + 1 != blocks.end());
  for (eng::GameObject* b : blocks) {
    b->setActive(b == behind || b == *(at + 1));
  }
  const auto x = [&] { return ctrl().chicken->transform().position().x; };
  ctrl().chicken->transform().setPosition({z - 8.f, 1.f});
  float lowest = 100.f;
  ASSERT_TRUE(carry(
      {12.f, -100.f}, [&] { return x() > z + 6.f; }, lowest));
  ASSERT_FALSE(behind->activeSelf()) << "the zone did not fire";

  // Thrown back high over the seam (about 25 m behind the zone), then left to come down.
  ctrl().chickenRigid->setVelocity({-20.f, 6.f});
  ASSERT_TRUE(carry(
      {-20.f, 1.f}, [&] { return x() < z - 35.f; }, lowest));
  ASSERT_FALSE(chicken().enSuelo) << "the chicken came down before the seam";
  const auto y = [&] { return ctrl().chicken->transform().position().y; };
  stepUntil(
      [&] {
        lowest = std::min(lowest, y());
        return chicken().enSuelo || y() < -5.f;
      },
      60 * 6);
  // The chicken's circle rests 0.47 m over the line it lies on.
  EXPECT_GT(lowest, 0.3f) << "the chicken fell through the ground at x " << x();
  EXPECT_FALSE(ctrl().finDelMundoAlcanzado) << "the flight ended as one fallen out of the world";
}

// Every zone of the world that switches a block off.
INSTANTIATE_TEST_SUITE_P(
    EveryZone, GroundSeam,
    ::testing::Values("Intermedio1", "Fase2", "Intermedio3", "Fase4", "IntermedioPlaya1", "FasePlaya2",
                      "IntermedioPlaya3", "FasePlaya4", "IntermedioNieve1", "FaseNieve2", "IntermedioNieve3",
                      "FaseNieve4", "IntermedioDesierto0", "FaseDesierto1", "IntermedioDesierto2", "FaseDesierto3",
                      "IntermedioDesierto4", "FaseDesiertoFin", "IntermedioEmbrujado0", "FaseEmbrujado1",
                      "IntermedioEmbrujado2", "FaseEmbrujado3", "IntermedioEmbrujado4", "FaseEmbrujadoFin",
                      "IntermedioSabana1", "FaseSabana1", "IntermedioSabana2", "FaseSabana2", "IntermedioSabana3",
                      "FaseSabana3", "IntermedioPixel1", "FasePixel1", "IntermedioPixel2", "FasePixel2",
                      "IntermedioPixel3", "FasePixel3", "IntermedioPixel4", "FasePixel4", "IntermedioMonstruo0",
                      "FaseMonstruo0", "IntermedioMonstruo1", "FaseMonstruo1", "IntermedioMonstruo2", "FaseMonstruo2",
                      "IntermedioMonstruo3", "FaseMonstruo3", "IntermedioLaboratorio0", "FaseLaboratorio0",
                      "IntermedioLaboratorio1", "FaseLaboratorio1", "IntermedioLaboratorio2", "FaseLaboratorio2",
                      "IntermedioLaboratorio3", "FaseLaboratorio3", "IntermedioLaboratorio4", "FaseLaboratorio4",
                      "IntermedioLaboratorio5", "FaseLaboratorio5"),
    [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

} // namespace
} // namespace game::scenes_test
