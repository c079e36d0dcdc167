// "GameScene": the whole game in one scene, built part by part (see GameSceneParts.h).
#include "game/scenes/GameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/AimHint.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/GameScene_results.h"
#include "game/scenes/HideUnderPanels.h"
#include "game/scenes/PlayerControls.h"
#include "game/scenes/Stores.h"
#include "game/services/GameSounds.h"
#include "game/services/RewardedVideo.h"
#include "game/services/Settings.h"
#include "game/services/SoundManager.h"

namespace game {

namespace scene {

// `at` is relative to the parent. The renderer is returned rather than the object, so a caller can
// go on setting it up.
eng::SpriteRenderer& sprite(eng::Engine& e, eng::GameObject* parent, std::string name, std::string asset, eng::Vec2 at,
                            eng::Vec2 size, int layer, int order) {
  eng::GameObject& o = e.createObject(std::move(name), parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<eng::SpriteRenderer>(std::move(asset), size);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

// The piece's own offset is added to the centre: centre (2, 1) with offset (0.5, -1) puts the
// sprite at (2.5, 0).
eng::SpriteRenderer& piece(eng::Engine& e, eng::GameObject* parent, std::string name, const Piece& p, eng::Vec2 centre,
                           int layer, int order) {
  return sprite(e, parent, std::move(name), p.sprite, centre + p.offset, p.size, layer, order);
}

// Does nothing while there is no SoundManager, so a button can call it at any time.
void click() {
  if (SoundManager::soundManager != nullptr) {
    SoundManager::soundManager->playMenuButton(0.7f);
  }
}

// The source is added switched off; whoever wants the loop heard has to enable it through the
// returned reference.
eng::AudioSource& loopingSound(eng::GameObject& o, const eng::ClipRef& clip) {
  constexpr float kLoopVolume = 0.5f;
  auto& source = o.addComponent<eng::AudioSource>(clip, kLoopVolume, true);
  source.setEnabled(false);
  return source;
}

} // namespace scene

namespace {

eng::GameObject& canvas(eng::Engine& e, const char* name, int order) {
  eng::GameObject& o = e.createObject(name);
  o.addComponent<eng::Canvas>().sortingOrder = order;
  return o;
}

// Every sound of the two controllers, from the game's synthesized set.
void assignSounds(GameSceneParts& s) {
  const GameSounds& k = GameSounds::of(s.engine);
  GameCtrl& g = s.ctrl;
  g.chickenStart = k.chickenStart;
  g.levelUpSfx = k.levelUpSfx;
  g.chestOpenning = k.chestOpenning;
  g.coinJackpotSfx = k.coinJackpotSfx;
  g.blingSfx = k.blingSfx;
  g.wowSfx = k.wowSfx;
  g.finalShotSfx = k.finalShotSfx;
  g.noAmmoSfx = k.noAmmoSfx;
  g.reactorEndSfx = k.reactorEndSfx;
  g.endingSong = k.endingSong;
  g.standardSong = k.standardSong;
  g.explosionSfx = k.explosionSfx;
  g.toqueSfx = k.toqueSfx;
  g.cheers = k.cheers;
  g.banjoWin = k.banjoWin;
  g.winSound2 = k.winSound2;

  // s.chicken is dereferenced without a test, so it must be set before this runs. finalShotSfx and
  // chickenStart go to both controllers, as each holds a field of its own for them.
  CtrlChicken& c = *s.chicken;
  c.finalShotSfx = k.finalShotSfx;
  c.coinsSfx = k.coinsSfx;
  c.chickenStart = k.chickenStart;
  c.energySfx = k.energySfx;
  c.boingSound = k.boingSound;
  c.barroSound = k.barroSound;
  c.waterSplash = k.waterSplash;
  c.pigSfx = k.pigSfx;
  c.vacaSfx = k.vacaSfx;
  c.sheepSfx = k.sheepSfx;
  c.cajaRotaSfx = k.cajaRotaSfx;
  c.huevoSorpresaSfx = k.huevoSorpresaSfx;
  c.bombaSfx = k.bombaSfx;
  c.balloonPop = k.balloonPop;
  c.shutDown = k.shutDown;
  c.birdSound = k.birdSound;
  c.iceBreakSfx = k.iceBreakSfx;
  c.snowSfx = k.snowSfx;
  c.alceSfx = k.alceSfx;
  c.camelSfx = k.camelSfx;
  c.vasijaSfx = k.vasijaSfx;
  c.zombiSfx = k.zombiSfx;
  c.fantasmaSfx = k.fantasmaSfx;
  c.calderoSfx = k.calderoSfx;
  c.skullSfx = k.skullSfx;
  c.leonSfx = k.leonSfx;
  c.elefanteSfx = k.elefanteSfx;
}

} // namespace

// Joins up what the other parts have made, so it has to come after them: it reads the chicken, the
// modals, the pause panel, the aim hint and the children of the HUD as they stand now.
void buildControls(GameSceneParts& s) {
  eng::GameObject& o = s.engine.createObject("Controles");
  auto& controls = o.addComponent<PlayerControls>();
  controls.gameCtrl = &s.ctrl;
  controls.chicken = s.chicken;
  controls.modals = s.modals;
  controls.pausePanel = s.ctrl.pausePanel;
  // This copies the list, so a panel added to s.modals afterwards would not hide the hint.
  s.aimHint->hiddenWhile = s.modals;
  // The readouts and controls of the aim and the flight wait behind the main menu, and are
  // gone from the results (and from the shop, which opens in their place): the flight they
  // belong to is over. The balance bar stays, the results count it up.
  for (eng::GameObject* readout : s.hud->children()) {
    // The aim hint is left out because it switches its own text on and off in AimHint::onFrame.
    // The test looks only at direct children of the HUD, and a readout added to it after this loop
    // gets no HideUnderPanels.
    if (readout != s.ctrl.maderaDown && readout != &s.aimHint->gameObject()) {
      readout->addComponent<HideUnderPanels>().panels = {s.ctrl.panelMain, s.ctrl.panelEndFly};
    }
  }
}

// Fills an engine with the whole scene. GameSceneParts carries the shared pointers from one build
// step to the next, so a step may use only what an earlier one has left there.
void buildGameScene(eng::Engine& engine) {
  makeStores(engine);

  eng::GameObject& ctrlObject = engine.createObject("GameCtrl");
  auto& ctrl = ctrlObject.addComponent<GameCtrl>();
  // A reference to the store's values, used again at the end of the function for the rewarded
  // video.
  const Settings& settings = engine.service<SettingsStore>().values;
  ctrl.gameId = settings.adsGameId;
  ctrl.testMode = settings.adsTestMode;

  GameSceneParts parts(engine, ctrl);
  // Later canvases draw on top and take taps first.
  parts.hud = &canvas(engine, "CanvasJuego", 0);
  // The orders 0, 10 and 20 put the notices over the menus and the menus over the HUD. All three
  // canvases exist before the first build step, so any step can hang its objects on them.
  parts.menus = &canvas(engine, "CanvasMenus", 10);
  parts.overlay = &canvas(engine, "CanvasAvisos", 20);

  buildWorld(parts);
  buildCannons(parts);
  buildChicken(parts);
  buildVehicles(parts);
  buildEffects(parts);
  buildHud(parts);
  buildMenu(parts);
  buildGuides(parts);
  buildPanels(parts);
  buildResultsScreen(parts);
  buildEggPanel(parts);
  buildFinalArea(parts);
  buildQuests(parts);
  buildSocial(parts);
  // These two stay last: buildControls walks the finished HUD and copies the list of modals, and
  // assignSounds writes into the chicken's controller.
  buildControls(parts);
  assignSounds(parts);

  // Gets the same game id and test mode as GameCtrl above, so the two work with one advertising
  // setup; only the placement is set here alone.
  auto& rewarded = engine.createObject("RewardedVideo").addComponent<RewardedVideo>();
  rewarded.gameId = settings.adsGameId;
  rewarded.testMode = settings.adsTestMode;
  rewarded.myPlacementId = settings.rewardedPlacement;
}

} // namespace game
