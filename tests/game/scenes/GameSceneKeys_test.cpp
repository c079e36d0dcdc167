// The keyboard in the real "GameScene": the keys that close the dialog on top and the keys
// that drive the vehicles.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/scenes/WorldLayout.h"
#include "game/scenes/WorldPrefabs.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

class GameSceneKeys : public GameSceneRun {
protected:
  // The key as the window hands it over: Space and Enter come with a tap where the mouse is.
  void key(eng::Key k) {
    if (k == eng::Key::Space) {
      pressSpace();
    } else if (k == eng::Key::Enter) {
      engine().input().pointerDown(kOpenSky);
      engine().input().pointerUp(kOpenSky);
      press(k);
    } else {
      press(k);
    }
  }

  // A world object of `prefab` where the chicken is: met on the next step, as in flight.
  void meet(const char* prefab) {
    world::Placement p;
    p.prefab = prefab;
    p.position = chicken().chicken->transform().position();
    engine().build([&] { world::place(engine(), nullptr, p); });
    engine().stepFrames(2);
  }
};

TEST_F(GameSceneKeys, SpaceEnterAndEscCloseTheDialogOnTopAndNothingElse) {
  struct Row {
    const char* name;
    eng::Key key;
    // Opens the dialog on a fresh game; returns it.
    std::function<eng::GameObject*()> open;
  };
  const std::vector<Row> rows = {
      {"the introduction, Space", eng::Key::Space, [this] { return ctrl().panelFirstShow; }},
      {"the introduction, Esc", eng::Key::Escape, [this] { return ctrl().panelFirstShow; }},
      {"the how-to-play guide, Enter", eng::Key::Enter,
       [this] {
         tap("BotonFin");
         tap("BotonComoJugar");
         return ctrl().panelFirstTimeGuide;
       }},
      {"the van's guide, Space", eng::Key::Space,
       [this] {
         toTheAir();
         meet("vanItem");
         return chicken().howToDriveEN;
       }},
      {"the plane's guide, Esc", eng::Key::Escape,
       [this] {
         toTheAir();
         meet("planeItem");
         return chicken().howToFlyEN;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    start();
    eng::GameObject* dialog = r.open();
    ASSERT_TRUE(shown(dialog));
    const bool aimed = ctrl().anguloFijado;
    const bool paused = ctrl().paused;
    const bool menu = shown(ctrl().panelMain);
    const bool missions = shown(ctrl().panelQuestFirst);
    key(r.key);
    EXPECT_FALSE(shown(dialog));
    EXPECT_EQ(engine().time().timeScale, 1.f) << "the game goes on";
    // The key closed the dialog and did nothing more: no aim, no pause, no menu button.
    EXPECT_EQ(ctrl().anguloFijado, aimed);
    EXPECT_EQ(ctrl().paused, paused);
    EXPECT_EQ(shown(ctrl().panelMain), menu);
    EXPECT_EQ(shown(ctrl().panelQuestFirst), missions);
    stop();
    // The next row starts on a new save.
    for (const char* save : {"/datos.dat", "/quest.dat"}) {
      std::filesystem::remove(dir.path() + save);
    }
  }
}

TEST_F(GameSceneKeys, AKeyPressedBeforeADialogAppearedDoesNotCloseIt) {
  start();
  toTheAir();
  world::Placement p;
  p.prefab = "vanItem";
  p.position = chicken().chicken->transform().position();
  engine().build([&] { world::place(engine(), nullptr, p); });
  // Space on every frame until the van's guide comes up: the press of the frame it comes up
  // in was made before anyone could see it.
  eng::GameObject* guide = chicken().howToDriveEN;
  ASSERT_TRUE(stepUntil(
      [&] {
        engine().input().keyUp(eng::Key::Space);
        if (shown(guide)) {
          return true;
        }
        engine().input().keyDown(eng::Key::Space);
        return false;
      },
      10));
  engine().stepFrames(2);
  EXPECT_TRUE(shown(guide));
  press(eng::Key::Space);
  EXPECT_FALSE(shown(guide));
}

TEST_F(GameSceneKeys, RightDrivesTheVanUpAndSpaceJumpItAndClimbThePlane) {
  start();
  toTheAir();
  CtrlChicken& c = chicken();
  c.startSequence("cuentaIceCream", c.cuentaIceCream());
  engine().stepFrames(2);
  ASSERT_TRUE(shown(c.iceCreamButton));
  eng::Input& in = engine().input();

  // A quick press, down and up within one frame, still pushes for that frame.
  in.keyDown(eng::Key::Right);
  in.keyUp(eng::Key::Right);
  engine().stepFrames(1);
  EXPECT_TRUE(c.acelerandoVan);
  engine().stepFrames(1);
  EXPECT_FALSE(c.acelerandoVan);
  // Held, it drives on until let go.
  in.keyDown(eng::Key::Right);
  engine().stepFrames(10);
  EXPECT_TRUE(c.acelerandoVan);
  in.keyUp(eng::Key::Right);
  engine().stepFrames(1);
  EXPECT_FALSE(c.acelerandoVan);

  ASSERT_TRUE(c.vanJumpAvaliable);
  pressSpace();
  EXPECT_FALSE(c.vanJumpAvaliable) << "Space jumps";
  engine().stepSeconds(1.1f);
  ASSERT_TRUE(c.vanJumpAvaliable);
  press(eng::Key::Up);
  EXPECT_FALSE(c.vanJumpAvaliable) << "Up jumps";

  c.startSequence("cuentaPlane", c.cuentaPlane());
  engine().stepFrames(2);
  ASSERT_TRUE(shown(c.planeButton));
  for (eng::Key k : {eng::Key::Space, eng::Key::Up}) {
    if (k == eng::Key::Space) {
      in.pointerDown(kOpenSky); // as the window sends it
      in.pointerUp(kOpenSky);
    }
    in.keyDown(k);
    engine().stepFrames(10);
    EXPECT_TRUE(c.acelerandoPlane) << "held, it climbs";
    in.keyUp(k);
    engine().stepFrames(1);
    EXPECT_FALSE(c.acelerandoPlane);
  }
}

TEST_F(GameSceneKeys, TheVehiclesGuidesNameTheirKeysInBothLanguages) {
  start();
  struct Row {
    eng::GameObject* guide;
    std::vector<std::string> keys;
  };
  CtrlChicken& c = chicken();
  const std::vector<Row> rows = {
      {c.howToDriveEN, {"Right", "Up", "Space"}},
      {c.howToDriveEs, {"Derecha", "Arriba", "Espacio"}},
      {c.howToFlyEN, {"Up", "Space"}},
      {c.howToFlyEs, {"Arriba", "Espacio"}},
  };
  for (const Row& r : rows) {
    ASSERT_NE(r.guide, nullptr);
    const eng::GameObject* words = r.guide->findChild("Texto");
    ASSERT_NE(words, nullptr) << r.guide->name();
    const std::string& text = words->getComponent<eng::Text>()->text;
    for (const std::string& k : r.keys) {
      EXPECT_NE(text.find(k), std::string::npos) << r.guide->name() << " does not name " << k;
    }
  }
}

} // namespace
} // namespace game::scenes_test
