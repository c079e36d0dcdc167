// The chicken's gear in the real "GameScene": the magnet's pull circle and the two vehicles,
// with their fuel bar, held controls and engine hums.
#include "engine/audio/AudioSource.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/chicken/CtrlMagnet.h"
#include "game/scenes/WorldPrefabs.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneVehicles : public GameSceneRun {
protected:
  // Two taps on a fresh save, and the chicken is in the air with its controls.
  void fly() {
    start();
    toTheAir();
  }

  eng::Vec2 centreOf(const char* button) { return eng::Widget::referenceRectOf(object(button)).center(); }
  void hold(eng::Vec2 at) {
    engine().input().pointerDown(at);
    engine().stepFrames(3);
  }
  void letGo(eng::Vec2 at) {
    engine().input().pointerUp(at);
    engine().stepFrames(2);
  }
  static bool humming(const eng::GameObject* vehicle) {
    const auto* hum = vehicle->getComponent<eng::AudioSource>();
    return hum != nullptr && hum->enabled() && hum->loop();
  }
};

TEST_F(GameSceneVehicles, TheMagnetPullsFromACircleRoundTheChickenSizedByItsUpgrade) {
  fly();
  CtrlChicken& c = chicken();
  c.magnet->setActive(true);
  engine().stepFrames(1);
  ASSERT_TRUE(c.magnet->compareTag("MagnetRadius"));
  const auto* circle = c.magnet->getComponent<eng::CircleCollider2D>();
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->isTrigger());
  // A new save has the first level of magnet power.
  EXPECT_FLOAT_EQ(circle->radius(), CtrlMagnet::kRadius[0]);
  // Round the chicken, not round the magnet's picture at its feet.
  const eng::Vec2 centre = c.magnet->transform().transformPoint(circle->offset());
  const eng::Vec2 body = c.chicken->transform().position();
  EXPECT_NEAR(centre.x, body.x, 0.05f);
  EXPECT_NEAR(centre.y, body.y, 0.05f);
}

TEST_F(GameSceneVehicles, TheVanShowsWithItsFuelHumAndControlsAndDrivesWhileTheAcceleratorIsHeld) {
  fly();
  CtrlChicken& c = chicken();
  ASSERT_FALSE(shown(&c.gasBar->gameObject())) << "no fuel bar before a ride";
  EXPECT_FALSE(shown(c.iceCreamVan));
  EXPECT_FALSE(humming(c.iceCreamVan));

  c.startSequence("cuentaIceCream", c.cuentaIceCream());
  engine().stepFrames(2);
  EXPECT_TRUE(shown(c.iceCreamVan));
  EXPECT_TRUE(humming(c.iceCreamVan));
  EXPECT_TRUE(shown(&c.gasBar->gameObject()));
  EXPECT_GT(c.gasBar->value(), 0.f);
  EXPECT_EQ(c.gasBar->minValue(), 0.f);
  ASSERT_TRUE(shown(c.iceCreamButton));
  EXPECT_FALSE(shown(c.planeButton));

  const eng::Vec2 accelerator = centreOf("Acelerador");
  hold(accelerator);
  EXPECT_TRUE(c.acelerandoVan);
  engine().stepFrames(5);
  EXPECT_TRUE(c.acelerandoVan) << "held, not tapped";
  letGo(accelerator);
  EXPECT_FALSE(c.acelerandoVan);

  tap("Salto");
  EXPECT_FALSE(c.vanJumpAvaliable);
}

TEST_F(GameSceneVehicles, ThePlaneShowsWithItsHumAndClimbsWhileItsButtonIsHeld) {
  fly();
  CtrlChicken& c = chicken();
  EXPECT_FALSE(humming(c.plane));
  c.startSequence("cuentaPlane", c.cuentaPlane());
  engine().stepFrames(2);
  EXPECT_TRUE(shown(c.plane));
  EXPECT_TRUE(humming(c.plane));
  EXPECT_TRUE(shown(&c.gasBar->gameObject()));
  ASSERT_TRUE(shown(c.planeButton));
  EXPECT_FALSE(shown(c.iceCreamButton));
  ASSERT_NE(c.planeFirePosition, nullptr);

  const eng::Vec2 climb = centreOf("Subir");
  hold(climb);
  EXPECT_TRUE(c.acelerandoPlane);
  letGo(climb);
  EXPECT_FALSE(c.acelerandoPlane);
}

// The vehicles' pictures have the chicken drawn in its seat: while one shows, the chicken's own
// body, wings and helmet are not drawn (the helmet still on), and they are again once it goes.
struct RideCase {
  const char* name;
  bool van;
  const char* picture;
};

class GameSceneRide : public GameSceneVehicles, public ::testing::WithParamInterface<RideCase> {};

TEST_P(GameSceneRide, TheVehicleDrawsTheChickenInsteadOfItsOwnParts) {
  const RideCase& r = GetParam();
  start();
  estado().cascoActual = 2;
  estado().Guardar();
  stop();
  fly();
  CtrlChicken& c = chicken();
  eng::GameObject* helmet = c.cascosChicken[2];
  ASSERT_TRUE(shown(helmet));
  std::vector<const eng::SpriteRenderer*> parts;
  for (const char* name : {"Cuerpo", "Alas"}) {
    parts.push_back(object(name).getComponent<eng::SpriteRenderer>());
  }
  parts.push_back(helmet->getComponent<eng::SpriteRenderer>());
  for (const eng::SpriteRenderer* p : parts) {
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->visible);
  }

  c.startSequence(r.van ? "cuentaIceCream" : "cuentaPlane", r.van ? c.cuentaIceCream() : c.cuentaPlane());
  engine().stepFrames(2);
  eng::GameObject* vehicle = r.van ? c.iceCreamVan : c.plane;
  ASSERT_TRUE(shown(vehicle));
  const auto* picture = vehicle->getComponent<eng::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sprite, r.picture);
  for (const eng::SpriteRenderer* p : parts) {
    EXPECT_FALSE(p->visible) << p->gameObject().name();
  }
  EXPECT_TRUE(shown(helmet)) << "still worn";

  vehicle->setActive(false);
  engine().stepFrames(1);
  for (const eng::SpriteRenderer* p : parts) {
    EXPECT_TRUE(p->visible) << p->gameObject().name();
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, GameSceneRide,
                         ::testing::Values(RideCase{"van", true, "world/beach/ice_cream_van"},
                                           RideCase{"plane", false, "world/desert/plane"}),
                         [](const auto& p) { return std::string(p.param.name); });

// A vehicle meets the animals it drives into at any height, though their backs are solid only
// from above: the rows for a vehicle switch the back off (or smash the animal) and the vehicle
// drives on at its own speed, not thrown by a bounce.
struct DriveIntoCase {
  const char* name;
  bool van;
  const char* prefab;
  float foot; // under the chicken's middle: the back crosses the vehicle's body, under its top
  bool smashed;
};

class GameSceneDriveInto : public GameSceneVehicles, public ::testing::WithParamInterface<DriveIntoCase> {};

TEST_P(GameSceneDriveInto, TheVehicleMeetsTheAnimalLowAndDrivesThrough) {
  const DriveIntoCase& r = GetParam();
  fly();
  CtrlChicken& c = chicken();
  c.startSequence(r.van ? "cuentaIceCream" : "cuentaPlane", r.van ? c.cuentaIceCream() : c.cuentaPlane());
  engine().stepFrames(2);
  const eng::Vec2 at = c.chicken->transform().position();
  eng::GameObject* animal = nullptr;
  engine().build([&] {
    world::Placement p;
    p.prefab = r.prefab;
    p.position = at + eng::Vec2{3.f, -r.foot};
    animal = world::place(engine(), nullptr, p).front();
  });
  const std::uint64_t id = animal->id();
  const auto* back = animal->getComponent<eng::EdgeCollider2D>();
  ASSERT_NE(back, nullptr);
  bool met = false;
  float vx = 0.f;
  for (int i = 0; i < 60 && !met; ++i) {
    vx = ctrl().chickenRigid->velocity().x;
    engine().stepFrames(1);
    met = engine().findById(id) == nullptr || !back->enabled();
  }
  ASSERT_TRUE(met) << "driven past unmet";
  EXPECT_EQ(engine().findById(id) == nullptr, r.smashed);
  EXPECT_LT(ctrl().chickenRigid->velocity().x, vx * 1.2f + 0.5f) << "no bounce in a vehicle";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, GameSceneDriveInto,
                         ::testing::Values(DriveIntoCase{"van_cow", true, "cow", 0.3f, false},
                                           DriveIntoCase{"van_zombie", true, "zombie", 1.f, true},
                                           DriveIntoCase{"plane_elephant", false, "elephant", 1.5f, false},
                                           DriveIntoCase{"plane_skeleton", false, "skeleton", 1.85f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace game::scenes_test
