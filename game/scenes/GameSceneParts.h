#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec2.h"

namespace eng {
class AudioSource;
class Camera;
class Engine;
class GameObject;
class SpriteRenderer;
} // namespace eng

namespace game {

class AimHint;
class CtrlChicken;
class GameCtrl;

// What the parts of "GameScene" share while it is built: the controller whose references they
// fill, the chicken, the camera and the three interface layers. Each part lives in the file of
// its duty (GameScene_world.cpp, GameScene_cannon.cpp, ...).
struct GameSceneParts {
  GameSceneParts(eng::Engine& e, GameCtrl& c) : engine(e), ctrl(c) {}

  eng::Engine& engine;
  GameCtrl& ctrl;
  CtrlChicken* chicken = nullptr;
  eng::Camera* camera = nullptr;
  eng::GameObject* hud = nullptr;     // readouts and controls of the aim and the flight
  eng::GameObject* menus = nullptr;   // the main menu, the results and the shop
  eng::GameObject* overlay = nullptr; // introduction, guides, pause and loading, above all
  AimHint* aimHint = nullptr;
  // Panels that take the whole screen: while one is shown the keys do nothing.
  std::vector<eng::GameObject*> modals;
  // The world's holders of the final area's pieces (WorldLoadResult::finalArea).
  std::vector<eng::GameObject*> finalArea;
};

void buildWorld(GameSceneParts& s);     // camera, sky, ground, background, distance markers
void buildCannons(GameSceneParts& s);   // six cannons, their operators, the muzzle effect
void buildChicken(GameSceneParts& s);   // the chicken and its flight controls and readouts
void buildVehicles(GameSceneParts& s);  // the van and the plane, their fuel bar and controls
void buildEffects(GameSceneParts& s);   // splashes, debris, bursts, blasts, lightning, the final shot's
void buildHud(GameSceneParts& s);       // power bar, distance, pause, balance bar, aim hint
void buildMenu(GameSceneParts& s);      // the main menu
void buildGuides(GameSceneParts& s);    // the introduction and the how-to-play guide
void buildPanels(GameSceneParts& s);    // pause, loading, results and the panels to come
void buildEggPanel(GameSceneParts& s);  // the surprise egg's prize panel
void buildFinalArea(GameSceneParts& s); // weapon X, the reactor, the final-shot panel, the ending
void buildControls(GameSceneParts& s);  // taps and keys
void buildQuests(GameSceneParts& s);    // the missions' panels, their controller and the skip advert
void buildSocial(GameSceneParts& s);    // the social network's buttons on the menu and the results
// The panels the results make way for (the level-up chests, the first gift, the doubler's guide
// and the surprise egg): one at a time, never the card and its buttons under them.
std::vector<eng::GameObject*> resultsCovers(const GameCtrl& g);
// One more panel the results' card and its buttons make way for (one built after them).
void resultsMakeWayFor(const GameCtrl& g, eng::GameObject& panel);
// The shop, in the results' container: opened over the results or, from the menu, instead of them.
void buildShop(GameSceneParts& s, eng::GameObject& endFly, eng::GameObject& end);

} // namespace game

namespace game::scene {

// The world's art is drawn 64 reference pixels to the metre (one world unit) at the camera's
// start zoom, which shows 20 m across (assets/sprites/INDEX.md); sizes below are in metres.
inline constexpr float kPixelsPerUnit = 64.f;

// A piece of a figure drawn in one frame with others (the chicken's body, wings, helmets and
// gear): its size and where its centre sits from the figure's centre, both in metres.
struct Piece {
  const char* sprite;
  eng::Vec2 size;
  eng::Vec2 offset;
};

// Sorting layers of the world, back to front.
inline constexpr int kLayerSun = -50;
inline constexpr int kLayerClouds = -40;
inline constexpr int kLayerFarHills = -30;
inline constexpr int kLayerHills = -20;
inline constexpr int kLayerScenery = -10;
inline constexpr int kLayerGround = 0;
inline constexpr int kLayerMarkers = 2;
inline constexpr int kLayerOperator = 5;
inline constexpr int kLayerBarrel = 8;
inline constexpr int kLayerCannonBase = 9;
inline constexpr int kLayerChicken = 12;

// Where the cannon stands, a little behind the start marker at x 0 from which the flight is
// measured. The ground's top is y 0.
inline constexpr eng::Vec2 kCannonFoot{-3.6f, 0.f};

// The click of the scene's own buttons (the controllers play theirs).
void click();

// A looping sound of an object of the scene (a vehicle's engine, the rocket, the magnet): off
// until its behaviour switches it on (unless the effects are muted), heard while the object
// shows. Under the contacts' sounds, which must still be heard over it.
eng::AudioSource& loopingSound(eng::GameObject& o, const eng::ClipRef& clip);

// A sprite in the world: `size` in metres, `at` in the parent's space.
eng::SpriteRenderer& sprite(eng::Engine& e, eng::GameObject* parent, std::string name, std::string asset, eng::Vec2 at,
                            eng::Vec2 size, int layer, int order = 0);
// A piece of a figure, placed from the figure's centre `centre` (the parent's space).
eng::SpriteRenderer& piece(eng::Engine& e, eng::GameObject* parent, std::string name, const Piece& p, eng::Vec2 centre,
                           int layer, int order = 0);

} // namespace game::scene
