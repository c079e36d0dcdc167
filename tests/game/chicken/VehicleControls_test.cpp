/*
 * Sends simulated touches and key presses to the van's and the plane's controls and checks what
 * they leave on the chicken. The fixture builds one group of buttons for each vehicle, both
 * hidden, and hands them to the chicken and to the VehicleControls component under test. A test
 * runs one of the chicken's start sequences, sends input through the engine, steps some frames and
 * then reads the chicken's flags or its body's velocity. The order matters: input without a
 * vehicle must change nothing, while a key still held when the van starts must be taken up.
 */
#include <string>

#include "ChickenScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/chicken/VehicleControls.h"

namespace game::chicken_test {
namespace {

using eng::Key;
using eng::UiRect;
using eng::Vec2;

// The chicken of ChickenScene with a fuel bar and the two vehicles' controls on a canvas, as the
// game screen lays them out: the van's accelerator and jump, the plane's climb.
class VehicleControlsScene : public ChickenScene {
protected:
  // Buttons reach 60 to each side of these centres, which lie at least 200 apart, so one press
  // cannot land on two of them.
  static constexpr Vec2 kAcceleratorAt{1100.f, 600.f};
  static constexpr Vec2 kJumpAt{900.f, 600.f};
  static constexpr Vec2 kClimbAt{1100.f, 400.f};

  VehicleControlsScene() {
    engine.build([&] {
      eng::GameObject& canvas = engine.createObject("Hud");
      canvas.addComponent<eng::Canvas>();
      vanControls = &engine.createObject("IceCreamButton", &canvas);
      accelerator = &button(*vanControls, "Acelerador", kAcceleratorAt);
      jump = &button(*vanControls, "Salto", kJumpAt);
      planeControls = &engine.createObject("PlaneButton", &canvas);
      climb = &button(*planeControls, "Subir", kClimbAt);
      // With both groups hidden the scene begins as a flight without a vehicle; the tests leave it
      // to the start sequences to bring a group up.
      vanControls->setActive(false);
      planeControls->setActive(false);

      eng::GameObject& gas = engine.createObject("GasBar");
      gasBar = &gas.addComponent<eng::Slider>();
      gasBar->setMinValue(0.f);
      chicken->gasBar = gasBar;
      chicken->iceCreamButton = vanControls;
      chicken->planeButton = planeControls;

      controls = &engine.createObject("VehicleControls").addComponent<VehicleControls>();
      controls->chicken = chicken;
      controls->accelerator = accelerator;
      controls->jump = jump;
      controls->climb = climb;
    });
    engine.stepFrames(1);
  }

  eng::Button& button(eng::GameObject& group, const std::string& name, Vec2 centre) {
    // The rectangle starts half its size of 120 back from the centre: the climb button at (1100,
    // 400) gets its corner at (1040, 340).
    return engine.createObject(name, &group)
        .addComponent<eng::Button>("ui/button_round",
                                   UiRect::at({0.f, 0.f}, centre - Vec2{60.f, 60.f}, {120.f, 120.f}));
  }

  void startVan() {
    chicken->startSequence("cuentaIceCream", chicken->cuentaIceCream());
    engine.stepFrames(1);
  }
  void startPlane() {
    chicken->startSequence("cuentaPlane", chicken->cuentaPlane());
    engine.stepFrames(1);
  }

  // The pointer is still down on return, so the button counts as held until release is called for
  // it.
  void press(Vec2 at) {
    engine.input().pointerDown(at);
    engine.stepFrames(2);
  }
  void release(Vec2 at) {
    engine.input().pointerUp(at);
    engine.stepFrames(2);
  }
  void keyDown(Key k) {
    engine.input().keyDown(k);
    engine.stepFrames(2);
  }
  void keyUp(Key k) {
    engine.input().keyUp(k);
    engine.stepFrames(2);
  }

  eng::GameObject* vanControls = nullptr;
  eng::GameObject* planeControls = nullptr;
  eng::Button* accelerator = nullptr;
  eng::Button* jump = nullptr;
  eng::Button* climb = nullptr;
  eng::Slider* gasBar = nullptr;
  VehicleControls* controls = nullptr;
};

TEST_F(VehicleControlsScene, TheAcceleratorDrivesWhileItIsHeldDown) {
  startVan();
  press(kAcceleratorAt);
  EXPECT_TRUE(chicken->acelerandoVan);
  // No new input is sent during these frames, so a control that reacted to the press alone would
  // have let go by now.
  engine.stepFrames(5);
  EXPECT_TRUE(chicken->acelerandoVan) << "held, not tapped";
  release(kAcceleratorAt);
  EXPECT_FALSE(chicken->acelerandoVan);
}

TEST_F(VehicleControlsScene, TheJumpButtonJumps) {
  startVan();
  press(kJumpAt);
  EXPECT_FALSE(chicken->vanJumpAvaliable);
  // The flag shows that the jump was spent, the upward velocity that it reached the body.
  EXPECT_GT(rigid->velocity().y, 0.f);
}

TEST_F(VehicleControlsScene, TheClimbButtonClimbsWhileItIsHeldDown) {
  startPlane();
  press(kClimbAt);
  EXPECT_TRUE(chicken->acelerandoPlane);
  release(kClimbAt);
  EXPECT_FALSE(chicken->acelerandoPlane);
}

TEST_F(VehicleControlsScene, TheArrowKeysDriveTheVan) {
  startVan();
  keyDown(Key::Right);
  EXPECT_TRUE(chicken->acelerandoVan);
  keyUp(Key::Right);
  EXPECT_FALSE(chicken->acelerandoVan);
  keyDown(Key::Up);
  EXPECT_FALSE(chicken->vanJumpAvaliable);
  // Up serves both vehicles: in the van it spends the jump and must leave the plane's flag alone.
  EXPECT_FALSE(chicken->acelerandoPlane);
}

TEST_F(VehicleControlsScene, TheUpKeyClimbsInThePlane) {
  startPlane();
  keyDown(Key::Up);
  EXPECT_TRUE(chicken->acelerandoPlane);
  keyUp(Key::Up);
  EXPECT_FALSE(chicken->acelerandoPlane);
}

TEST_F(VehicleControlsScene, TheKeysDoNothingWithoutAVehicle) {
  // Fuel in the bar rules out an empty tank as the reason why nothing happens.
  gasBar->setValue(50.f);
  keyDown(Key::Right);
  keyDown(Key::Up);
  EXPECT_FALSE(chicken->acelerandoVan);
  EXPECT_FALSE(chicken->acelerandoPlane);
  EXPECT_TRUE(chicken->vanJumpAvaliable);
  EXPECT_EQ(rigid->velocity(), (Vec2{0.f, 0.f}));
}

// A press held from before the van came starts it at once; one held through the shut-down is
// let go when the controls go.
TEST_F(VehicleControlsScene, AKeyHeldAcrossTheStartAndTheEndIsTakenAndLetGo) {
  // The key goes down before there is a van and is not pressed again, so the controls have to look
  // at the held state and not just at the moment of pressing.
  keyDown(Key::Right);
  startVan();
  engine.stepFrames(1);
  EXPECT_TRUE(chicken->acelerandoVan);
  vanControls->setActive(false);
  chicken->acelerandoVan = true; // as if the chicken had not let go by itself
  engine.stepFrames(1);
  EXPECT_FALSE(chicken->acelerandoVan);
}

} // namespace
} // namespace game::chicken_test
