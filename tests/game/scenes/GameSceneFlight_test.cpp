// Aiming, firing and flying in the real "GameScene", by taps and keys.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/chicken/ChickenTuning.h"
#include "game/flow/CtrlCannon.h"
#include "game/flow/CtrlParallax.h"
#include "game/flow/CtrlTramos.h"
#include "game/scenes/Showcase.h"
#include "game/services/Analytics.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneFlight : public GameSceneRun {
protected:
  // The barrel's angle as the cannon compares it: the z of its local rotation quaternion.
  float barrelZ() { return ctrl().currentCannon->transform().localRotationQuaternionZ(); }
  eng::Vec2 chickenAt() { return ctrl().chicken->transform().position(); }
  float energy() { return chicken().energyBar->value(); }
};

TEST_F(GameSceneFlight, TheBarrelSwingsBetweenTheCannonsLimitsAndStopsOneDegreeAfterTheAngleTap) {
  start();
  toTheCannon();
  const CtrlCannon& canon = *ctrl().currentCannon->getComponent<CtrlCannon>();
  float highest = -1.f;
  float lowest = 1.f;
  for (int i = 0; i < 240; ++i) {
    engine().stepFrames(1);
    highest = std::max(highest, barrelZ());
    lowest = std::min(lowest, barrelZ());
  }
  // Up to the first degree at or past each limit, and no further.
  const float degree = std::sin(0.5f * eng::kDegToRad);
  EXPECT_GE(highest, canon.maximaRotacion);
  EXPECT_LT(highest, canon.maximaRotacion + degree * 1.01f);
  EXPECT_LE(lowest, canon.minimaRotacion);
  EXPECT_GT(lowest, canon.minimaRotacion - degree * 1.01f);

  const float atTap = ctrl().currentCannon->transform().localRotation();
  tapAt(kOpenSky);
  EXPECT_TRUE(ctrl().anguloFijado);
  engine().stepSeconds(1.f);
  const float settled = ctrl().currentCannon->transform().localRotation();
  EXPECT_LE(std::fabs(settled - atTap), 2.f); // the tap's frame may hold one tick, then one more
  engine().stepSeconds(1.f);
  EXPECT_EQ(ctrl().currentCannon->transform().localRotation(), settled);
  EXPECT_TRUE(shown(&ctrl().powerBar->gameObject()));
}

TEST_F(GameSceneFlight, SpaceIsOneTapAtATime) {
  start();
  toTheCannon();
  GameCtrl& c = ctrl();
  pressSpace();
  EXPECT_TRUE(c.anguloFijado);
  EXPECT_FALSE(c.powerFijado); // the angle only: one press, one tap
  engine().stepSeconds(0.2f);
  pressSpace();
  EXPECT_TRUE(c.powerFijado);
  // Over a button, Space presses it, as the click would.
  ASSERT_TRUE(stepUntil([&] { return shown(c.buttonPause); }, 90));
  pressSpace(eng::Widget::referenceRectOf(object("ButtonPause")).center());
  EXPECT_TRUE(c.paused);
}

TEST_F(GameSceneFlight, TwoTapsFireTheChickenWhichFliesRightAndGetsItsControls) {
  start();
  toTheCannon();
  GameCtrl& c = ctrl();
  engine().stepSeconds(0.5f);
  tapAt(kOpenSky);
  engine().stepSeconds(0.2f);
  tapAt(kOpenSky);
  EXPECT_TRUE(c.powerFijado);
  EXPECT_FALSE(c.jugando); // the fuse burns first
  EXPECT_TRUE(c.paletoAnim->getBool("paletoDispara"));
  EXPECT_TRUE(c.cannonAnim->enabled());

  ASSERT_TRUE(stepUntil([&] { return c.jugando; }, 60));
  EXPECT_EQ(engine().service<Analytics>().count("Cannons disparados"), 1);
  EXPECT_FALSE(shown(&c.powerBar->gameObject()));
  const eng::Vec2 launch = c.chickenRigid->velocity();
  EXPECT_GT(launch.x, 0.f);
  EXPECT_FLOAT_EQ(launch.length(), c.powerToAdd / 5.f);
  EXPECT_FLOAT_EQ(c.chickenRigid->gravityScale(), 0.6f);
  // The flap and pause buttons come a tenth of a second after the shot.
  EXPECT_FALSE(shown(c.buttonAlas));
  engine().stepSeconds(0.15f);
  EXPECT_TRUE(shown(c.buttonAlas));
  EXPECT_TRUE(shown(c.buttonPause));
  EXPECT_FALSE(shown(c.buttonTurbo)); // no astronaut helmet
  EXPECT_TRUE(shown(&chicken().energyBar->gameObject()));
  EXPECT_TRUE(shown(&chicken().textSpeed->gameObject()));

  const float x0 = chickenAt().x;
  engine().stepSeconds(1.f);
  EXPECT_GT(chickenAt().x, x0 + 2.f);
  EXPECT_GT(c.chickenRigid->velocity().x, 0.f);
  EXPECT_NE(chicken().textSpeed->text.find("/45"), std::string::npos);
}

TEST_F(GameSceneFlight, FlapsByButtonTapAndSpaceSpendEnergyUntilTooLittleIsLeft) {
  start();
  toTheCannon();
  tapAt(kOpenSky);
  firePerfectShot();
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().buttonAlas); }, 60));
  ASSERT_FLOAT_EQ(energy(), ChickenTuning::energyStart);
  const float cost = chicken().consumoEnergia;

  const float vy = ctrl().chickenRigid->velocity().y;
  tap("ButtonAlas");
  EXPECT_NEAR(energy(), ChickenTuning::energyStart - cost, 0.05f);
  // The push acts on the next physics step, which the tap's frames may not have reached yet.
  const double flapped = engine().time().fixedTime;
  ASSERT_TRUE(stepUntil([&] { return engine().time().fixedTime > flapped; }, 3));
  EXPECT_GT(ctrl().chickenRigid->velocity().y, vy); // pushed up, gravity notwithstanding
  tapAt(kOpenSky);                                  // a tap on the sky flaps too
  EXPECT_NEAR(energy(), ChickenTuning::energyStart - 2.f * cost, 0.1f);
  pressSpace();
  EXPECT_NEAR(energy(), ChickenTuning::energyStart - 3.f * cost, 0.1f);
  // Too little left for a fourth: the wings beat, nothing is spent.
  const float left = energy();
  ASSERT_LT(left, cost);
  pressSpace();
  EXPECT_NEAR(energy(), left, 0.05f);
  EXPECT_TRUE(chicken().alasAnim->isPlaying("AlasFly"));
}

TEST_F(GameSceneFlight, APerfectShotShowsTheBadgeAndTheSpeedInYellow) {
  start();
  toTheCannon();
  tapAt(kOpenSky);
  firePerfectShot();
  GameCtrl& c = ctrl();
  EXPECT_TRUE(c.powerFijado);
  EXPECT_EQ(c.powerBar->value(), c.powerBar->maxValue());
  EXPECT_TRUE(shown(c.powerBar->gameObject().child(2)));
  EXPECT_TRUE(chicken().perfectShooted);
  ASSERT_TRUE(stepUntil([&] { return c.jugando; }, 60));
  engine().stepSeconds(0.5f);
  EXPECT_EQ(chicken().textSpeed->color, (eng::Color{255, 235, 4, 255}));
  EXPECT_EQ(chicken().textSpeed->text.substr(chicken().textSpeed->text.find('/')), "/60");
}

TEST_F(GameSceneFlight, PauseTwiceFreezesAndResumesTheFlight) {
  start();
  toTheCannon();
  tapAt(kOpenSky);
  firePerfectShot();
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().buttonPause); }, 60));
  GameCtrl& c = ctrl();

  eng::log::clear();
  tap("ButtonPause");
  EXPECT_TRUE(c.paused);
  EXPECT_TRUE(shown(c.pausePanel));
  EXPECT_EQ(engine().time().timeScale, 0.f);
  // The first pause of the run brings the game's own advert, which plays on over the frozen
  // game and closes itself at its end.
  EXPECT_FALSE(eng::log::contains("Interstitial ad not ready at the moment! Please try again later!"));
  EXPECT_TRUE(shown(engine().find("AnuncioCasa")));
  const eng::Vec2 frozen = chickenAt();
  engine().stepSeconds(5.5f);
  EXPECT_FALSE(shown(engine().find("AnuncioCasa")));
  EXPECT_EQ(chickenAt(), frozen);
  // A tap on the pause panel is not a flap.
  const float e = energy();
  tapAt(kOpenSky);
  EXPECT_EQ(energy(), e);

  tap("BotonSeguir");
  EXPECT_FALSE(c.paused);
  EXPECT_FALSE(shown(c.pausePanel));
  EXPECT_EQ(engine().time().timeScale, 1.f);
  engine().stepSeconds(0.5f);
  EXPECT_NE(chickenAt(), frozen);

  // Esc does the same, both ways; so soon after the last advert there is none.
  eng::log::clear();
  press(eng::Key::Escape);
  EXPECT_TRUE(c.paused);
  EXPECT_EQ(engine().time().timeScale, 0.f);
  EXPECT_TRUE(eng::log::contains("Interstitial ad not ready at the moment! Please try again later!"));
  EXPECT_FALSE(shown(engine().find("AnuncioCasa")));
  press(eng::Key::Escape);
  EXPECT_FALSE(c.paused);
  EXPECT_EQ(engine().time().timeScale, 1.f);
}

TEST_F(GameSceneFlight, TheAviatorHelmetLaunchesWithLessGravityAndTheAstronautGetsTheTurbo) {
  struct Case {
    int helmet;
    float gravity;
    bool turbo;
  };
  for (const Case k : {Case{4, 0.5f, false}, Case{7, 0.6f, true}}) {
    SCOPED_TRACE(k.helmet);
    start();
    estado().cascoActual = k.helmet;
    estado().Guardar();
    stop();
    start();
    toTheCannon();
    EXPECT_TRUE(shown(chicken().cascosChicken[static_cast<std::size_t>(k.helmet)]));
    tapAt(kOpenSky);
    firePerfectShot();
    ASSERT_TRUE(stepUntil([&] { return shown(ctrl().buttonAlas); }, 60));
    EXPECT_FLOAT_EQ(ctrl().chickenRigid->gravityScale(), k.gravity);
    EXPECT_EQ(shown(ctrl().buttonTurbo), k.turbo);
    if (k.turbo) {
      // T fires a turbo; the gauge reads half after the first, empty after the second.
      press(eng::Key::T);
      EXPECT_FLOAT_EQ(chicken().buttonImage->fillAmount(), 0.5f);
      tap("ButtonTurbo");
      EXPECT_FLOAT_EQ(chicken().buttonImage->fillAmount(), 0.f);
      EXPECT_EQ(chicken().turboTimes, 0);
    }
    stop();
  }
}

// Each dearer cannon flies farther: a perfect shot near the top of its swing, and the
// chicken left to land and slide to a stop.
// Nothing of the world is left but its ground: the cannons are compared on bare ground, where
// no bounce on an animal can put a cheaper cannon's shot ahead.
void bareGround(eng::Engine& engine, const GameCtrl& ctrl) {
  const auto clear = [&](eng::GameObject& holder) {
    for (eng::GameObject* c : holder.children()) {
      if (!c->compareTag("Ground")) {
        engine.destroy(*c);
      }
    }
  };
  if (eng::GameObject* always = engine.find("Objetos")) {
    clear(*always);
  }
  for (eng::GameObject* block : must(engine.find("Bloques"), "Bloques").children()) {
    if (std::find(ctrl.conjuntos.begin(), ctrl.conjuntos.end(), block) == ctrl.conjuntos.end()) {
      clear(*block);
      continue;
    }
    for (eng::GameObject* variant : block->children()) {
      clear(*variant);
    }
  }
}

TEST_F(GameSceneFlight, EachDearerCannonFliesFartherThanTheOneBefore) {
  std::vector<float> rest;
  for (int cannon = 0; cannon < 6; ++cannon) {
    SCOPED_TRACE(cannon + 1);
    start();
    estado().cannonActual = cannon;
    estado().Guardar();
    stop();
    start();
    toTheCannon();
    bareGround(engine(), ctrl());
    const float top = ctrl().maximaRotacion;
    float last = barrelZ();
    // Tapped on the way up, two degrees short of the top: the barrel ends on it.
    ASSERT_TRUE(stepUntil(
        [&] {
          const float z = barrelZ();
          const bool due = z > last && z >= top - std::sin(eng::kDegToRad);
          last = z;
          return due;
        },
        400));
    tapAt(kOpenSky);
    firePerfectShot();
    ASSERT_TRUE(stepUntil([&] { return ctrl().jugando; }, 60));
    ASSERT_TRUE(
        stepUntil([&] { return ctrl().chickenRigid->velocity().length() < 0.05f && chickenAt().y < 1.f; }, 60 * 20));
    rest.push_back(chickenAt().x);
    stop();
  }
  for (std::size_t i = 1; i < rest.size(); ++i) {
    EXPECT_GT(rest[i], rest[i - 1] * 1.1f)
        << "cannon " << i + 1 << " rests at " << rest[i] << " m, cannon " << i << " at " << rest[i - 1] << " m";
  }
  EXPECT_GT(rest.front(), 15.f);
}

// The scenes the pictures are taken in get where their names say, in the frames documented.
TEST_F(GameSceneFlight, TheShowcasesReachTheMenuTheAimAndAFlight) {
  startScene("showcase-menu");
  engine().stepFrames(40);
  EXPECT_TRUE(shown(ctrl().panelMain));
  EXPECT_FALSE(shown(ctrl().panelFirstShow));
  stop();

  startScene("showcase-aim");
  engine().stepFrames(80);
  EXPECT_TRUE(ctrl().anguloFijado);
  EXPECT_FALSE(ctrl().powerFijado);
  stop();

  startScene("showcase-flight");
  engine().stepFrames(200);
  EXPECT_TRUE(ctrl().jugando);
  EXPECT_TRUE(chicken().perfectShooted);
  EXPECT_GT(chickenAt().y, 1.f);
  EXPECT_LT(energy(), chicken().energyBar->maxValue()); // it has flapped
}

// The pause picture shows the pause panel over the flight, wherever the flight is carried.
TEST_F(GameSceneFlight, ThePauseShowcasePausesTheFlightAtOnce) {
  for (const std::optional<float> at : {std::optional<float>{}, std::optional<float>{1150.f}}) {
    SCOPED_TRACE(at ? "carried to " + std::to_string(*at) : std::string("at the cannon"));
    startScene("showcase-pause");
    ShowcaseScript::flyAt = at; // as --at does
    ASSERT_TRUE(stepUntil([&] { return ctrl().jugando; }, 150));
    engine().stepFrames(40);
    EXPECT_TRUE(ctrl().paused);
    EXPECT_TRUE(shown(ctrl().pausePanel));
    EXPECT_EQ(engine().time().timeScale, 0.f);
    stop();
  }
}

// A picture taken far along the world shows that stretch as a flight arriving there sees it:
// its sky, its own background layers in view and its tune, at once.
TEST_F(GameSceneFlight, TheFlightCarriedToAStretchFindsItsSkyLayersAndTune) {
  startScene("showcase-flight");
  ShowcaseScript::flyAt = 2000.f; // the snow
  ASSERT_TRUE(stepUntil([&] { return ctrl().jugando; }, 150));
  engine().stepFrames(5);
  const eng::Camera& cam = *ctrl().myVirtualCam;
  ASSERT_GT(cam.transform().position().x, 1900.f) << "carried";
  const auto& tramos = must(object("Fondo").getComponent<CtrlTramos>(), "CtrlTramos");
  const CtrlTramos::Tramo& snow = tramos.tramos[static_cast<std::size_t>(tramos.actual())];
  EXPECT_EQ(snow.name, "snow");
  EXPECT_EQ(cam.background, snow.sky) << "not the farm's sky turning slowly";
  for (const CtrlTramos::Tramo& t : tramos.tramos) {
    EXPECT_EQ(t.fondo->activeSelf(), &t == &snow) << t.name << "'s layers";
  }
  ASSERT_FALSE(snow.fondo->children().empty());
  for (const eng::GameObject* layer : snow.fondo->children()) {
    const auto& parallax = must(layer->getComponent<CtrlParallax>(), "CtrlParallax");
    EXPECT_LE(std::abs(layer->transform().position().x - cam.transform().position().x), parallax.lenght)
        << layer->name() << " is in view";
  }
  ASSERT_TRUE(sound().sourceMusic->clip());
  EXPECT_EQ(sound().sourceMusic->clip()->name(), "music_snow");
}

} // namespace
} // namespace game::scenes_test
