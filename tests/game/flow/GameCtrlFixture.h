/*
 * Puts together an engine with the save and sound stores and, on request, a controller scene, so
 * that a test can call the controller's operations and see the results through plain pointers. The
 * constructor sets the data directory and the listeners first, because the stores are built right
 * after. A test then changes the save or the flags on estado and calls makeGame(), which wires the
 * scene and steps the frame in which the controller starts. Until makeGame() has run, ctrl and the
 * scene pointers are null.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/CtrlCannon.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/TempDir.h"
#include "game/services/SoundManager.h"

namespace game::testing {

// Whether child `index` of `parent` is there and shown.
inline bool childShown(const eng::GameObject& parent, std::size_t index) {
  const eng::GameObject* c = parent.child(index);
  return c != nullptr && c->activeSelf();
}

// Six cannons with limits and power ranges of their own, like the scene's (the scene's art
// and values may change; these stay put for the tests). Limits are sin(angle / 2).
struct CannonTuning {
  // Taken back to an angle, 0.20 is 2 * asin(0.20), about 23.1 degrees, and -0.07 is about 8
  // degrees below zero.
  float maximaRotacion;
  float minimaRotacion;
  float minPower;
  float maxPower;
};
// Row i goes to Cannon i + 1. The upper limits and both power bounds differ from row to row, so a
// value read back tells which cannon it came from. The fixture's arrays of six have to grow with
// this table, since makeCannon() writes to them by row.
inline constexpr std::array<CannonTuning, 6> kCannonTunings{{
    {0.20f, -0.07f, 7.f, 70.f}, // the construction values
    {0.25f, -0.07f, 8.f, 85.f},
    {0.28f, -0.07f, 9.f, 100.f},
    {0.31f, -0.10f, 10.f, 115.f},
    {0.34f, -0.07f, 11.f, 130.f},
    {0.38f, -0.07f, 12.f, 150.f},
}};

// A GameCtrl with the panels, texts, cannons and chicken its operations touch, and the two
// long-lived stores it talks to; nothing of the world. The cannons carry the six
// tunings above, the firing animation calls disparaCannon 0.25 s into its state.
class GameCtrlFixture : public ::testing::Test {
protected:
  // Halfway through the 0.5 s Dispara state; it has to stay below that length for the shot to fall
  // inside the state.
  static constexpr float kShotMoment = 0.25f;

  GameCtrlFixture() {
    eng::log::setQuiet(true);
    eng::log::clear();
    engine->platform().setDataDir(dir.path());
    engine->platform().setSystemLanguage("en");
    // The registered scene builds nothing and just counts, so a test sees a reload without a
    // second controller appearing.
    engine->scenes().registerScene("GameScene", [this](eng::Engine&) { ++gameSceneLoads; });
    // Set before makeStores(), so posts from the stores' start are recorded too. The name is
    // copied, as the view need not outlive the call.
    engine->hub().setPostListener([this](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
    makeStores();
  }

  // Ends the engine while the members are still alive. Left to the implicit order, posts and the
  // counters would go first, and a listener called during the engine's teardown would touch dead
  // members.
  ~GameCtrlFixture() override { engine.reset(); }

  // The stores as the first scene leaves them: loaded, the file written.
  void makeStores() {
    engine->build([&] {
      estado = &engine->createObject("EstadoJuego").addComponent<EstadoJuego>();
      eng::GameObject& s = engine->createObject("SoundManager");
      sfx1 = &s.addComponent<eng::AudioSource>();
      sfx2 = &s.addComponent<eng::AudioSource>();
      gameMusic = &s.addComponent<eng::AudioSource>();
      menuMusic = &s.addComponent<eng::AudioSource>();
      sound = &s.addComponent<SoundManager>();
      sound->sourceSfx = sfx1;
      sound->sourceSfx2 = sfx2;
      sound->sourceMusic = gameMusic;
      sound->sourceMusic2 = menuMusic;
      sound->audioMenuButton = eng::AudioClip::silence("click", 0.2f);
      // A minute is far longer than these tests step, so a song found silent did not simply run
      // out.
      sound->bgmInGame = eng::AudioClip::silence("game song", 60.f);
      sound->bgmInMain = eng::AudioClip::silence("menu song", 60.f);
    });
    engine->stepFrames(1);
  }

  // Changes the save before the game scene loads: the controller reloads it at its start.
  void save(const std::function<void(EstadoJuego&)>& change) {
    // A saved field changed on estado without Guardar() would be lost in that reload. The run's
    // own flags, such as playingGame, are set straight on estado and outlast it.
    change(*estado);
    estado->Guardar();
  }

  eng::GameObject& object(const std::string& name, eng::GameObject* parent = nullptr, bool shown = true) {
    eng::GameObject& o = engine->createObject(name, parent);
    o.setActive(shown);
    return o;
  }
  eng::Text* text(const std::string& name) { return &object(name).addComponent<eng::Text>(); }
  // A mute button: child 0 the muted icon, child 1 the sound-on icon, as the scene makes it.
  eng::GameObject* muteButton(const std::string& name) {
    eng::GameObject& b = object(name);
    // Creation order gives the child index, so swapping these two lines would invert the mute
    // checks. The button starts as sound-on, so a muted icon after makeGame() proves that the
    // controller read the saved flag.
    object("Muted", &b, false);
    object("SoundOn", &b, true);
    return &b;
  }

  // Needs ctrl to be set and i below six. Called in rising order, it keeps cannons[i], paletos[i]
  // and the fixture's arrays on the same index.
  void makeCannon(std::size_t i) {
    eng::GameObject& cannon = object("Cannon" + std::to_string(i + 1));
    object("Wheels", &cannon);
    object("Body", &cannon);
    eng::GameObject& barrel = object("Barrel", &cannon);
    eng::GameObject& muzzle = object("Muzzle", &barrel);
    muzzle.transform().setLocalPosition({1.5f, 0.f});
    auto& c = barrel.addComponent<CtrlCannon>();
    c.firePosition = &muzzle;
    c.maximaRotacion = kCannonTunings[i].maximaRotacion;
    c.minimaRotacion = kCannonTunings[i].minimaRotacion;
    c.minPower = kCannonTunings[i].minPower;
    c.maxPower = kCannonTunings[i].maxPower;
    c.cannonSfx = eng::AudioClip::silence("boom", 0.5f);
    auto& fire = barrel.addComponent<eng::Animator>();
    fire.addState("Dispara", 0.5f);
    // The event holds a reference to the component, so c must keep its address as long as the
    // animator can run; both sit on the same barrel.
    fire.addEvent("Dispara", kShotMoment, [&c] { c.disparaCannon(); });
    barrels[i] = &barrel;
    fireAnims[i] = &fire;
    ctrl->cannons.push_back(&cannon);

    eng::GameObject& paleto = object("Paleto" + std::to_string(i + 1));
    auto& p = paleto.addComponent<eng::Animator>();
    p.addState("Idle", 1.f, true);
    p.addState("Dispara", 0.5f);
    p.addTransition("Idle", "Dispara", "paletoDispara");
    paletoAnims[i] = &p;
    ctrl->paletos.push_back(&paleto);
  }

  // Builds "GameScene"'s controller and starts it (its onStart runs in the first frame).
  void makeGame(const std::function<void(GameCtrl&)>& tweak = {}) {
    // The references are filled in before the first frame, as the controller's start reads them.
    // Changes to the save belong before this call.
    engine->build([&] {
      eng::GameObject& root = object("GameCtrl");
      ctrl = &root.addComponent<GameCtrl>();
      ctrl->gameId = "1234567";
      ctrl->testMode = true;

      eng::GameObject& cam = object("Camera");
      camera = &cam.addComponent<eng::Camera>();
      camera->orthographicSize = 6.f;
      ctrl->myVirtualCam = camera;

      eng::GameObject& pollo = object("Chicken");
      pollo.transform().setPosition({-5.f, 0.f});
      rigid = &pollo.addComponent<eng::Rigidbody2D>();
      // Without gravity the chicken stays where it was put until something moves it.
      rigid->setGravityScale(0.f);
      chickenAnim = &pollo.addComponent<eng::Animator>();
      chickenAnim->addState("Vuela", 1.f, true);
      chickenAnim->setEnabled(false);
      ctrl->chicken = &pollo;

      for (std::size_t i = 0; i < kCannonTunings.size(); ++i) {
        makeCannon(i);
      }

      eng::GameObject& bar = object("PowerBar");
      powerBar = &bar.addComponent<eng::Slider>();
      object("Back", &bar);
      object("Fill", &bar);
      badge = &object("Perfect", &bar, false);
      ctrl->powerBar = powerBar;

      eng::GameObject& start = object("MedidorInicio");
      start.transform().setPosition({2.f, -1.f});
      ctrl->medidorInicio = &start;
      marca = &object("MarcaRecord");
      // None of the tested flights ends at -50, so a marker still there was left alone; the height
      // of 3 shows whether a move kept y.
      marca->transform().setPosition({-50.f, 3.f});
      ctrl->marcaRecord = marca;
      ctrl->textDistancia = text("TextDistancia");

      ctrl->buttonAlas = &object("ButtonAlas", nullptr, false);
      ctrl->panelEndFly = &object("PanelEndFly", nullptr, false);
      object("EndFlyResults", ctrl->panelEndFly);
      ctrl->panelQuestFirst = &object("PanelQuestFirst", nullptr, false);
      ctrl->maderaDown = &object("MaderaDown", nullptr, false);
      ctrl->buttonTurbo = &object("ButtonTurbo", nullptr, false);
      ctrl->buttonSfx = muteButton("ButtonSfx");
      ctrl->buttonMusic = muteButton("ButtonMusic");
      ctrl->panelShop = &object("PanelShop", nullptr, false);
      // The one panel that starts shown, so finding it hidden proves that the controller hid it.
      ctrl->panelMain = &object("PanelMain");
      ctrl->panelLoading = &object("PanelLoading", nullptr, false);
      ctrl->panelFirstShow = &object("PanelFirstShow", nullptr, false);
      // The parent is read from ctrl, so the panel has to be assigned before its children are
      // made.
      ctrl->firstShowEs = &object("FirstShowEs", ctrl->panelFirstShow, false);
      ctrl->firstShowEn = &object("FirstShowEn", ctrl->panelFirstShow, false);
      ctrl->panelFirstTimeGuide = &object("PanelFirstTimeGuide", nullptr, false);
      ctrl->howToPlayEs = &object("HowToPlayEs", ctrl->panelFirstTimeGuide, false);
      ctrl->howToPlayEn = &object("HowToPlayEn", ctrl->panelFirstTimeGuide, false);
      ctrl->pausePanel = &object("PausePanel", nullptr, false);
      ctrl->buttonPause = &object("ButtonPause", nullptr, false);

      ctrl->coinsActualText = text("CoinsActual");
      ctrl->huevosActualText = text("HuevosActual");
      ctrl->distanciaAcumuladaText = text("DistanciaAcumulada");
      ctrl->distanceLevelObjetive = text("DistanceLevelObjetive");
      ctrl->playerLevelText = text("PlayerLevel");
      ctrl->distanceBar = &object("DistanceBar").addComponent<eng::Slider>();

      ctrl->blingSfx = eng::AudioClip::silence("bling", 0.5f);
      ctrl->wowSfx = eng::AudioClip::silence("wow", 0.5f);
      ctrl->efectoCannon = [this](eng::Engine& e) -> eng::GameObject& {
        ++muzzleFlashes;
        return e.createObject("MuzzleFlash");
      };
      // Runs last inside the build, so a test can override a value set above and the controller
      // still starts with it.
      if (tweak) {
        tweak(*ctrl);
      }
    });
    engine->stepFrames(1);
  }

  [[nodiscard]] bool posted(const std::string& name) const {
    // Searches the posts since the fixture was built; clear posts first to ask about a single
    // step.
    return std::find(posts.begin(), posts.end(), name) != posts.end();
  }
  [[nodiscard]] float barrelDegrees(std::size_t i = 0) const { return barrels[i]->transform().localRotation(); }

  TempDir dir;
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  EstadoJuego* estado = nullptr;
  SoundManager* sound = nullptr;
  eng::AudioSource* sfx1 = nullptr;
  eng::AudioSource* sfx2 = nullptr;
  eng::AudioSource* gameMusic = nullptr;
  eng::AudioSource* menuMusic = nullptr;

  GameCtrl* ctrl = nullptr;
  eng::Camera* camera = nullptr;
  eng::Rigidbody2D* rigid = nullptr;
  eng::Animator* chickenAnim = nullptr;
  std::array<eng::GameObject*, 6> barrels{};
  std::array<eng::Animator*, 6> fireAnims{};
  std::array<eng::Animator*, 6> paletoAnims{};
  eng::Slider* powerBar = nullptr;
  eng::GameObject* badge = nullptr;
  eng::GameObject* marca = nullptr;
  int muzzleFlashes = 0;
  int gameSceneLoads = 0;
  std::vector<std::string> posts;
};

} // namespace game::testing
