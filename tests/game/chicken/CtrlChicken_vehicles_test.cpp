/*
 * Follows a van or plane ride from its start to the moment the chicken is back on its own.
 * Starting fills the gas bar to the size of the upgraded tank, physics steps drain it, and an
 * empty bar ends the running flag and starts a shut-down sequence. About a second later the
 * vehicle blows up, and shortly after that the chicken is dropped at the launch point and thrown,
 * provided specialEvent is still set. That flag outlasts iceCreamActivo and planeActivo, which is
 * how the tests tell driving from shutting down. Levels are set before the start, since the tank
 * is sized there.
 */
#include <cmath>
#include <string>

#include "ChickenScene.h"
#include "engine/audio/AudioSource.h"
#include "game/services/SoundManager.h"

namespace game::chicken_test {
namespace {

using eng::Vec2;

enum class Vehicle { Van, Plane };

// Also used in generated test names, so it may return only letters, digits and underscores.
const char* nombre(Vehicle v) {
  return v == Vehicle::Van ? "Van" : "Plane";
}

// The chicken of ChickenScene with a sound player and what the vehicles need: the fuel bar
// (0 to its tank), the flap control, a rocket, the van with its ball, the plane, each vehicle
// with its engine hum (switched off until a vehicle starts) and its launch point riding on it,
// tilted so that a throw along the chicken's own direction would show.
class VehicleScene : public ChickenScene {
protected:
  // In degrees. It is used both to place the launch points and to work out the expected throw, so
  // the two cannot drift apart.
  static constexpr float kLaunchTilt = 30.f;

  // The ChickenScene constructor has already run, so body and chicken exist and the new parts can
  // be hung on them.
  VehicleScene() {
    engine.build([&] {
      eng::GameObject& sound = engine.createObject("SoundManager");
      auto& sfx1 = sound.addComponent<eng::AudioSource>();
      auto& sfx2 = sound.addComponent<eng::AudioSource>();
      player = &sound.addComponent<SoundManager>();
      player->sourceSfx = &sfx1;
      player->sourceSfx2 = &sfx2;

      flapButton = &engine.createObject("ButtonAlas");
      rocketObject = &engine.createObject("Rocket", body);
      // This source stays enabled, unlike the vehicles' hums, so that a test can see a starting
      // vehicle switch it off.
      rocketObject->addComponent<eng::AudioSource>(eng::AudioClip::silence("rocketLoop", 1.f), 1.f, true);

      van = vehicle("IceCreamVan");
      // A child of the van, though on() looks only at the ball's own switch, not at whether the
      // van is showing.
      vanBall = &engine.createObject("IceCreamBall", van);
      vanLaunch = launchPoint(*van);
      planeObject = vehicle("Plane");
      planeLaunch = launchPoint(*planeObject);

      eng::GameObject& gas = engine.createObject("GasBar");
      gasBar = &gas.addComponent<eng::Slider>();
      // Only the minimum is fixed here; the maximum depends on the gas level and is set when a
      // ride starts.
      gasBar->setMinValue(0.f);
      gas.setActive(false);

      chicken->buttonAlas = flapButton;
      chicken->rocket = rocketObject;
      chicken->iceCreamVan = van;
      chicken->iceCreamBall = vanBall;
      chicken->iceCreamFirePosition = vanLaunch;
      chicken->plane = planeObject;
      chicken->planeFirePosition = planeLaunch;
      chicken->gasBar = gasBar;
      // ExitTiming looks for the blasts by these names, so they must change together.
      chicken->efectoGlobo = named("VanBlast");
      chicken->efectoBomba = named("PlaneBlast");
      for (eng::ClipRef CtrlChicken::*field :
           {&CtrlChicken::shutDown, &CtrlChicken::bombaSfx, &CtrlChicken::chickenStart}) {
        chicken->*field = eng::AudioClip::silence("clip", 10.f);
      }
    });
    // Runs a frame with everything wired, then puts the body at the origin so that every test
    // starts from the same place.
    engine.stepFrames(1);
    body->transform().setPosition({0.f, 0.f});
  }

  // Made as a child of the body, so it travels with the chicken. The model is hidden and its hum
  // disabled, which means a test that finds either one on knows the ride did it. The volume of 0.5
  // is the level the plane tests expect outside a climb.
  eng::GameObject* vehicle(const std::string& name) {
    eng::GameObject& v = engine.createObject(name, body);
    v.addComponent<eng::AudioSource>(eng::AudioClip::silence(name + "Hum", 1.f), 0.5f, true).setEnabled(false);
    v.setActive(false);
    return &v;
  }

  // The offset and the tilt are relative to the vehicle. Because the point is not at the body's
  // own position, a chicken that was never moved to it fails the exit tests.
  eng::GameObject* launchPoint(eng::GameObject& on) {
    eng::GameObject& p = engine.createObject("LaunchPoint", &on);
    p.transform().setLocalPosition({1.5f, 0.5f});
    p.transform().setLocalRotation(kLaunchTilt);
    return &p;
  }

  // A bomb hanging from its holder, solid, as the world places them.
  eng::GameObject& bomb(Vec2 at) {
    // Filled inside the build callback and used after it returns. The holder takes the world
    // position and the bomb sits at the holder's origin.
    eng::GameObject* b = nullptr;
    engine.build([&] {
      eng::GameObject& holder = engine.createObject("BombHolder");
      holder.transform().setPosition(at);
      b = &engine.createObject("Bomba", &holder);
      b->setTag("Bomba");
      b->addComponent<eng::CircleCollider2D>(0.4f);
    });
    return *b;
  }

  // What the pick-up rows do once the guide is out of the way.
  void start(Vehicle v) {
    // The names matter: tests later pass the same strings to stopSequence to end a ride by hand.
    if (v == Vehicle::Van) {
      chicken->startSequence("cuentaIceCream", chicken->cuentaIceCream());
    } else {
      chicken->startSequence("cuentaPlane", chicken->cuentaPlane());
    }
  }

  // Turns false as soon as the tank is empty, while the chicken is still in the vehicle.
  bool running(Vehicle v) const { return v == Vehicle::Van ? chicken->iceCreamActivo : chicken->planeActivo; }

  // One call is enough: the accelerator stays down until it is released or the fuel runs out.
  void hold(Vehicle v) {
    if (v == Vehicle::Van) {
      chicken->aceleraIceCream();
    } else {
      chicken->aceleraPlane();
    }
  }

  // Physics steps until the vehicle stops running; the count of steps it ran.
  int stepsUntilEmpty(Vehicle v, int maxSteps = 2000) {
    // The cap keeps a tank that never empties from hanging the test. It is well above the longest
    // expected ride of 750 steps, so reaching it shows up as a wrong count.
    int steps = 0;
    while (running(v) && steps < maxSteps) {
      physicsStep();
      ++steps;
    }
    return steps;
  }

  // Frames until the chicken is out of the vehicle.
  void stepUntilOut(float maxSeconds = 3.f) {
    // Watches specialEvent rather than the running flags, because those already drop when the
    // shut-down begins. The ASSERT at the end leaves only this helper; the calling test records
    // the failure and carries on.
    float t = 0.f;
    while (chicken->specialEvent && t < maxSeconds) {
      engine.stepFrames(1);
      t += engine.time().targetFrameSeconds();
    }
    ASSERT_FALSE(chicken->specialEvent) << "the chicken never left the vehicle";
  }

  // Looks at the object's own switch, not its parents', so the ball can count as on while the van
  // around it is hidden.
  static bool on(const eng::GameObject* o) { return o != nullptr && o->activeSelf(); }
  // Reports whether the source component is enabled, whatever the state of the object that holds
  // it.
  static bool audioOn(const eng::GameObject& o) {
    const auto* audio = o.getComponent<eng::AudioSource>();
    return audio != nullptr && audio->enabled();
  }

  SoundManager* player = nullptr;
  eng::GameObject* flapButton = nullptr;
  eng::GameObject* rocketObject = nullptr;
  eng::GameObject* van = nullptr;
  eng::GameObject* vanBall = nullptr;
  eng::GameObject* vanLaunch = nullptr;
  eng::GameObject* planeObject = nullptr;
  eng::GameObject* planeLaunch = nullptr;
  eng::Slider* gasBar = nullptr;
};

// ---- starting ----

TEST_F(VehicleScene, TheVanTakesOverTheChickenWithAFullTankAndItsOwnControls) {
  allLevels(1);
  // The buttons are switched on first so that hiding them can be seen; the gravity and velocity
  // below likewise differ from what the van must set.
  turboButton->setActive(true);
  planeButton->setActive(true);
  rigid->setGravityScale(0.6f);
  rigid->setVelocity({30.f, -4.f});

  start(Vehicle::Van);

  EXPECT_TRUE(chicken->specialEvent);
  EXPECT_TRUE(chicken->iceCreamActivo);
  EXPECT_TRUE(on(&gasBar->gameObject()));
  EXPECT_FLOAT_EQ(gasBar->maxValue(), 150.f);
  EXPECT_FLOAT_EQ(gasBar->value(), 150.f);
  EXPECT_FALSE(on(planeButton));
  EXPECT_FALSE(on(flapButton));
  EXPECT_FALSE(on(turboButton));
  EXPECT_TRUE(on(iceCreamButton));
  EXPECT_TRUE(on(van));
  // The starting speed replaces the earlier {30, -4} instead of adding to it.
  EXPECT_EQ(rigid->velocity(), (Vec2{10.f, 0.f}));
  EXPECT_FLOAT_EQ(rigid->gravityScale(), 1.f);
  EXPECT_TRUE(audioOn(*van));
}

struct PlaneGravityCase {
  bool aviador;
  float gravity;
};

class PlaneStart : public VehicleScene, public ::testing::WithParamInterface<PlaneGravityCase> {};

TEST_P(PlaneStart, ThePlaneFliesUnderReducedGravityWithAFullTank) {
  allLevels(2);
  // Set after allLevels, because reading the store again sets the helmet flags from the helmet
  // number and would undo this.
  chicken->cascoAviador = GetParam().aviador;
  turboButton->setActive(true);
  iceCreamButton->setActive(true);

  start(Vehicle::Plane);

  EXPECT_TRUE(chicken->specialEvent);
  EXPECT_TRUE(chicken->planeActivo);
  EXPECT_FALSE(chicken->iceCreamActivo);
  // 180 is the plane's level 2 tank; level 1 would give 160.
  EXPECT_FLOAT_EQ(gasBar->maxValue(), 180.f);
  EXPECT_FLOAT_EQ(gasBar->value(), 180.f);
  EXPECT_TRUE(on(&gasBar->gameObject()));
  EXPECT_FALSE(on(turboButton));
  EXPECT_FALSE(on(iceCreamButton));
  EXPECT_FALSE(on(flapButton));
  EXPECT_TRUE(on(planeButton));
  EXPECT_TRUE(on(planeObject));
  EXPECT_EQ(rigid->velocity(), (Vec2{20.f, 0.f}));
  EXPECT_FLOAT_EQ(rigid->gravityScale(), GetParam().gravity);
  EXPECT_TRUE(audioOn(*planeObject));
}

INSTANTIATE_TEST_SUITE_P(Helmets, PlaneStart,
                         ::testing::Values(PlaneGravityCase{false, 0.6f}, PlaneGravityCase{true, 0.45f}),
                         [](const auto& p) { return std::string(p.param.aviador ? "Aviador" : "NoHelmet"); });

class VehicleStart : public VehicleScene, public ::testing::WithParamInterface<Vehicle> {};

// The flag and the sound are checked apart: the rocket stays activated while its audio source is
// disabled.
TEST_P(VehicleStart, ARunningRocketKeepsPushingButOnlyTheVehicleIsHeard) {
  chicken->rocketActivado = true;
  start(GetParam());
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_FALSE(audioOn(*rocketObject));
}

TEST_P(VehicleStart, MutedEffectsLeaveTheEngineHumOff) {
  player->sourceSfx->setMute(true);
  start(GetParam());
  EXPECT_FALSE(audioOn(GetParam() == Vehicle::Van ? *van : *planeObject));
  EXPECT_TRUE(audioOn(*rocketObject)); // no rocket running: nothing to silence
}

// The first ride leaves the hum enabled, so it is not enough for a muted start to skip switching
// it on. The second start has to switch it off.
TEST_P(VehicleStart, EffectsMutedAfterARideSilenceTheNextOne) {
  const Vehicle v = GetParam();
  eng::GameObject& model = v == Vehicle::Van ? *van : *planeObject;
  start(v);
  ASSERT_TRUE(audioOn(model));
  // Ends the ride by hand, without the shut-down: the sequence is stopped and the flags it would
  // have cleared are reset, so the same vehicle can start again.
  chicken->stopSequence(v == Vehicle::Van ? "cuentaIceCream" : "cuentaPlane");
  chicken->iceCreamActivo = false;
  chicken->planeActivo = false;
  chicken->specialEvent = false;
  model.setActive(false);

  player->sourceSfx->setMute(true);
  start(v);
  EXPECT_FALSE(audioOn(model));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleStart, ::testing::Values(Vehicle::Van, Vehicle::Plane),
                         [](const auto& p) { return std::string(nombre(p.param)); });

// ---- fuel ----

struct FuelCase {
  Vehicle vehicle;
  // Whether the accelerator is held down for the whole ride.
  bool held;
  int steps; // fixed steps a level-1 tank lasts
};

class Fuel : public VehicleScene, public ::testing::WithParamInterface<FuelCase> {};

// The step counts follow from the level 1 tanks of 150 and 160. A coasting van uses about 0.2 a
// step (150 / 750) and a held one 1.2 (150 / 125); a coasting plane uses 0.4 (160 / 400). The held
// plane empties partway through its 115th step, and the bar must still read exactly 0.
TEST_P(Fuel, ALevelOneTankLastsItsStepsAndThenTheShutDownStarts) {
  const FuelCase& c = GetParam();
  allLevels(1);
  start(c.vehicle);
  if (c.held) {
    hold(c.vehicle);
  }

  EXPECT_EQ(stepsUntilEmpty(c.vehicle), c.steps);
  EXPECT_FLOAT_EQ(gasBar->value(), 0.f);
  // Nobody released the accelerator in the held cases, so running dry has to let go of it.
  EXPECT_FALSE(chicken->acelerandoVan);
  EXPECT_FALSE(chicken->acelerandoPlane);
  EXPECT_TRUE(chicken->isSequenceRunning(c.vehicle == Vehicle::Van ? "finDeIceCream" : "finDePlane"));
  EXPECT_TRUE(chicken->specialEvent) << "the chicken stays in the vehicle while it shuts down";
}

INSTANTIATE_TEST_SUITE_P(Tanks, Fuel,
                         ::testing::Values(FuelCase{Vehicle::Van, false, 750}, FuelCase{Vehicle::Van, true, 125},
                                           FuelCase{Vehicle::Plane, false, 400}, FuelCase{Vehicle::Plane, true, 115}),
                         [](const auto& p) {
                           return std::string(nombre(p.param.vehicle)) + (p.param.held ? "Held" : "Coasting");
                         });

TEST_F(VehicleScene, TheBiggestTanksComeFromTheTopGasLevels) {
  allLevels(9);
  start(Vehicle::Van);
  EXPECT_FLOAT_EQ(gasBar->value(), 240.f);
  // Cuts the van ride short without its shut-down, so the plane starts with the bar still set up
  // for 240.
  chicken->stopSequence("cuentaIceCream");
  chicken->iceCreamActivo = false;
  chicken->specialEvent = false;
  start(Vehicle::Plane);
  EXPECT_FLOAT_EQ(gasBar->value(), 320.f);
  // The maximum has to be replaced along with the value, or the bar would keep the van's scale.
  EXPECT_FLOAT_EQ(gasBar->maxValue(), 320.f);
}

// ---- controls ----

TEST_F(VehicleScene, TheAcceleratorNeedsFuelAndReleasingAlwaysLetsGo) {
  allLevels(1);
  start(Vehicle::Van);
  // The bar is changed directly and no physics step follows, so the ride does not end and only the
  // accelerator's own fuel check is tested.
  gasBar->setValue(0.f);
  chicken->aceleraIceCream();
  EXPECT_FALSE(chicken->acelerandoVan);

  gasBar->setValue(10.f);
  chicken->aceleraIceCream();
  EXPECT_TRUE(chicken->acelerandoVan);
  chicken->noAceleraIceCream();
  EXPECT_FALSE(chicken->acelerandoVan);
}

TEST_F(VehicleScene, ThePlaneRoarsWhileClimbingAndHumsWhenLevel) {
  allLevels(1);
  start(Vehicle::Plane);
  auto* humSource = planeObject->getComponent<eng::AudioSource>();
  ASSERT_NE(humSource, nullptr);
  eng::AudioSource& hum = *humSource;

  gasBar->setValue(0.f);
  chicken->aceleraPlane();
  EXPECT_FALSE(chicken->acelerandoPlane);
  // A press refused for lack of fuel must not raise the volume either.
  EXPECT_FLOAT_EQ(hum.volume(), 0.5f);

  gasBar->setValue(10.f);
  chicken->aceleraPlane();
  EXPECT_TRUE(chicken->acelerandoPlane);
  EXPECT_FLOAT_EQ(hum.volume(), 0.8f);
  chicken->noAceleraPlane();
  EXPECT_FALSE(chicken->acelerandoPlane);
  EXPECT_FLOAT_EQ(hum.volume(), 0.5f);
}

// A ride starts with no vertical speed, so any upward speed after this single step comes from the
// climb.
TEST_F(VehicleScene, TheClimbPushesThePlaneUp) {
  allLevels(1);
  start(Vehicle::Plane);
  chicken->aceleraPlane();
  physicsStep();
  EXPECT_GT(rigid->velocity().y, 0.f);
}

TEST_F(VehicleScene, TheVanJumpsAtMostOncePerSecond) {
  allLevels(1);
  start(Vehicle::Van);
  // The jump is an impulse of 7, so the speed it adds depends on the body's mass.
  const float lift = 7.f / rigid->mass();

  chicken->iceCreamJump();
  EXPECT_NEAR(rigid->velocity().y, lift, 1e-4f);
  engine.stepSeconds(0.5f);
  chicken->iceCreamJump(); // pressed again within the second: nothing
  EXPECT_NEAR(rigid->velocity().y, lift, 1e-4f);
  EXPECT_FALSE(chicken->vanJumpAvaliable);

  // 0.5 + 0.6 puts this 1.1 seconds after the first jump, just past the wait. The refused press in
  // between must not have restarted it.
  engine.stepSeconds(0.6f);
  EXPECT_TRUE(chicken->vanJumpAvaliable);
  chicken->iceCreamJump();
  // The second impulse adds to the speed left from the first, hence twice the lift.
  EXPECT_NEAR(rigid->velocity().y, 2.f * lift, 1e-4f);
}

TEST_F(VehicleScene, TheJumpKeyDoesNothingOutOfTheVan) {
  chicken->iceCreamJump();
  EXPECT_EQ(rigid->velocity(), (Vec2{0.f, 0.f}));
  // A press outside the van must not use up the jump either.
  EXPECT_TRUE(chicken->vanJumpAvaliable);
}

// ---- the end: shut down, blow up, throw out ----

struct ExitCase {
  Vehicle vehicle;
  bool moto;
  bool aviador;
  // Twice the level 1 top speed: 8 gives 16 for the van and 14 gives 28 for the plane. The moto
  // helmet raises these to 22 and 38.
  float speed;   // level 1
  float gravity; // after the throw
};

class Exit : public VehicleScene, public ::testing::WithParamInterface<ExitCase> {};

// The expected throw follows the launch point's tilt. At 30 degrees, the van's 16 splits into
// about 13.9 across and 8 up.
TEST_P(Exit, TheChickenIsThrownFromTheLaunchPointAtTwiceTheTopSpeed) {
  const ExitCase& c = GetParam();
  allLevels(1);
  chicken->cascoMoto = c.moto;
  chicken->cascoAviador = c.aviador;
  // Set in every case, while the expected gravity depends on the aviator helmet alone.
  chicken->cascoAstronauta = true;
  start(c.vehicle);
  // Less than the 0.2 a coasting van burns in a step, so the single physics step below empties the
  // tank.
  gasBar->setValue(0.1f); // the last drop
  physicsStep();
  ASSERT_FALSE(running(c.vehicle));
  engine.stepSeconds(1.1f); // shut down and blown up: the chicken has stopped where it was
  ASSERT_TRUE(chicken->specialEvent);
  const eng::GameObject* launch = c.vehicle == Vehicle::Van ? vanLaunch : planeLaunch;
  // Must be read before the chicken is dropped. The launch point hangs from the body through the
  // vehicle, so once the body moves there, the point moves on ahead of it.
  const Vec2 from = launch->transform().position();
  const float bodyRotation = body->transform().rotation();

  stepUntilOut();

  const float angle = kLaunchTilt * 3.14159265f / 180.f;
  const Vec2 v = rigid->velocity();
  EXPECT_NEAR(v.x, c.speed * std::cos(angle), 1e-3f);
  EXPECT_NEAR(v.y, c.speed * std::sin(angle), 1e-3f);
  EXPECT_NEAR(body->transform().position().x, from.x, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, from.y, 1e-3f);
  // The launch point's tilt steers the throw only; the body itself must not turn with it.
  EXPECT_NEAR(body->transform().rotation(), bodyRotation, 1e-3f);
  EXPECT_FLOAT_EQ(rigid->gravityScale(), c.gravity);

  EXPECT_FALSE(on(&gasBar->gameObject()));
  EXPECT_FALSE(on(van));
  EXPECT_FALSE(on(planeObject));
  EXPECT_FALSE(on(iceCreamButton));
  EXPECT_FALSE(on(planeButton));
  EXPECT_TRUE(on(flapButton));
  EXPECT_TRUE(on(turboButton));
  EXPECT_FALSE(chicken->iceCreamActivo);
  EXPECT_FALSE(chicken->planeActivo);
  if (c.vehicle == Vehicle::Van) {
    // The blast hides the ball, so it has to be switched back on for the next van ride.
    EXPECT_TRUE(on(vanBall));
  }
}

INSTANTIATE_TEST_SUITE_P(Helmets, Exit,
                         ::testing::Values(ExitCase{Vehicle::Van, false, false, 16.f, 0.6f},
                                           ExitCase{Vehicle::Van, true, false, 22.f, 0.6f},
                                           ExitCase{Vehicle::Van, false, true, 16.f, 0.45f},
                                           ExitCase{Vehicle::Plane, false, false, 28.f, 0.6f},
                                           ExitCase{Vehicle::Plane, true, false, 38.f, 0.6f},
                                           ExitCase{Vehicle::Plane, false, true, 28.f, 0.45f}),
                         [](const auto& p) {
                           return std::string(nombre(p.param.vehicle)) + (p.param.moto ? "Moto" : "") +
                                  (p.param.aviador ? "Aviador" : "") +
                                  (p.param.moto || p.param.aviador ? "" : "NoHelmet");
                         });

class ExitTiming : public VehicleScene, public ::testing::WithParamInterface<Vehicle> {};

TEST_P(ExitTiming, TheVehicleShutsDownForASecondThenBlowsUpWhereTheLaunchPointIs) {
  const Vehicle v = GetParam();
  const char* blast = v == Vehicle::Van ? "VanBlast" : "PlaneBlast";
  allLevels(1);
  start(v);
  gasBar->setValue(0.1f); // the last drop
  physicsStep();
  EXPECT_FALSE(on(v == Vehicle::Van ? iceCreamButton : planeButton)) << "controls go at the shut-down";

  // Together with the next step this brackets the blast: not there after 0.9 seconds, there after
  // 1.1.
  engine.stepSeconds(0.9f);
  EXPECT_EQ(engine.find(blast), nullptr);
  EXPECT_TRUE(chicken->specialEvent);

  engine.stepSeconds(0.2f);
  eng::GameObject* made = engine.find(blast);
  ASSERT_NE(made, nullptr);
  // The blast stands free in the scene, so hiding the vehicle does not take it away, and it stays
  // upright although the launch point is tilted.
  EXPECT_EQ(made->parent(), nullptr);
  EXPECT_FLOAT_EQ(made->transform().rotation(), 0.f);
  if (v == Vehicle::Van) {
    EXPECT_FALSE(on(vanBall));
  }
  EXPECT_TRUE(chicken->specialEvent) << "still in the blast";

  // A tighter limit than the default: the chicken must be out within about 0.3 seconds of this
  // point.
  stepUntilOut(0.3f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ExitTiming, ::testing::Values(Vehicle::Van, Vehicle::Plane),
                         [](const auto& p) { return std::string(nombre(p.param)); });

// A bomb met while the vehicle shuts down takes the chicken over: the vehicle still blows up
// and drops it at the launch point, but does not throw it.
class EndedDuringShutDown : public VehicleScene, public ::testing::WithParamInterface<Vehicle> {};

// Clears specialEvent by hand halfway through the shut-down. The sequence must still finish its
// clean-up and move the body, but leave the velocity at zero.
TEST_P(EndedDuringShutDown, TheChickenIsMovedButNotThrown) {
  const Vehicle v = GetParam();
  allLevels(1);
  start(v);
  gasBar->setValue(0.1f); // the last drop
  physicsStep();
  engine.stepSeconds(0.5f);
  chicken->specialEvent = false; // what the bomb's blast leaves
  engine.stepSeconds(0.6f);      // blown up: the chicken has stopped where it was
  // Taken after the blast and before the drop, while the launch point is still where the chicken
  // will be put.
  const Vec2 from = (v == Vehicle::Van ? vanLaunch : planeLaunch)->transform().position();

  engine.stepSeconds(0.4f);

  EXPECT_EQ(rigid->velocity(), (Vec2{0.f, 0.f}));
  EXPECT_NEAR(body->transform().position().x, from.x, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, from.y, 1e-3f);
  EXPECT_FALSE(on(v == Vehicle::Van ? van : planeObject));
  EXPECT_TRUE(on(flapButton));
}

// The same outcome as above, reached through a real bomb contact instead of a cleared flag.
TEST_P(EndedDuringShutDown, ABombMetWhileShuttingDownBlastsTheChickenAndTheVehicleOnlyDropsIt) {
  const Vehicle v = GetParam();
  allLevels(1);
  start(v);
  gasBar->setValue(0.1f);
  physicsStep();
  ASSERT_TRUE(chicken->isSequenceRunning(v == Vehicle::Van ? "finDeIceCream" : "finDePlane"));
  // The bomb takes a varying time to be met, so the later wait is worked out from this moment, not
  // from the contact.
  const double shutDownAt = engine.time().time;
  const float ahead = body->transform().position().x + 3.f; // met a fraction of a second later
  const eng::CircleCollider2D* fuse =
      bomb({ahead, body->transform().position().y}).getComponent<eng::CircleCollider2D>();
  ASSERT_NE(fuse, nullptr);

  stepUntilOut(0.6f); // the bomb's kick gives the chicken back, still in the shut-down
  // A disabled collider is the sign that the bomb was met. Without this check, the test could pass
  // for a chicken that got out some other way.
  ASSERT_FALSE(fuse->enabled()) << "the chicken never met the bomb";
  EXPECT_TRUE(chicken->isSequenceRunning(v == Vehicle::Van ? "finDeIceCream" : "finDePlane"));

  // Past the blast, before the drop.
  engine.stepSeconds(static_cast<float>(shutDownAt + 1.1 - engine.time().time));
  // Now 1.1 seconds into the shut-down, however long the bomb took, so the launch point has
  // settled. The 0.2 seconds that follow cover the drop.
  const Vec2 from = (v == Vehicle::Van ? vanLaunch : planeLaunch)->transform().position();
  engine.stepSeconds(0.2f);

  // The end of the shut-down must not put the chicken back into the special event that the bomb
  // already ended.
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_EQ(rigid->velocity(), (Vec2{0.f, 0.f})) << "dropped, not thrown";
  EXPECT_NEAR(body->transform().position().x, from.x, 1e-3f);
  EXPECT_NEAR(body->transform().position().y, from.y, 1e-3f);
  EXPECT_FALSE(on(v == Vehicle::Van ? van : planeObject));
  EXPECT_FALSE(on(&gasBar->gameObject()));
  EXPECT_TRUE(on(flapButton));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EndedDuringShutDown, ::testing::Values(Vehicle::Van, Vehicle::Plane),
                         [](const auto& p) { return std::string(nombre(p.param)); });

} // namespace
} // namespace game::chicken_test
