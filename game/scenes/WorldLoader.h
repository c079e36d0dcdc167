#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/scenes/WorldLayout.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game {

class GameCtrl;

struct WorldLoadResult {
  eng::GameObject* root = nullptr; // "Mundo"; null when the world was refused
  std::string error;               // names the file and the entry when refused
  float farthestX = 0.f;           // the farthest object it builds, in world x: the world ends about there
  // The holders of the objects the scene wires by name (world::isWiredAtStart), in file order;
  // a hidden one may not have made them yet (eng::GameObject::afterContents).
  std::vector<eng::GameObject*> finalArea;
  [[nodiscard]] bool ok() const { return root != nullptr; }
};

// Builds the world of a world file under one root object, "Mundo":
//   Mundo
//     Objetos        placements that are always there
//     Fondo          the parallax layers (CtrlParallax, following the controller's camera);
//                    with stretches, CtrlTramos and one group of layers per stretch
//     Nubes          the clouds; their restart point and wrap marker sit beside the camera
//     BloqueMonedas  the reusable coin block, where it starts
//     Bloques        the blocks, in file order (GameCtrl::conjuntoGlobal); a set's two
//                    variants are its children 0 and 1, both inactive. Asked to, a load makes
//                    a hidden block's (or variant's) objects when it is first shown
//                    (GameObject::setContents)
//     Disparadores   the trigger zones (CtrlFases, CtrlIntermedios), always active so that
//                    their sequences outlive the blocks they switch off
// and fills GameCtrl::conjuntos with the sets, in file order. A broken file builds nothing.
// How much of the world a load builds at once.
enum class WorldBuild {
  Whole,           // every block's objects, hidden or not
  HiddenWhenShown, // in a game: a hidden block's objects when it is shown
};

class WorldLoader {
public:
  WorldLoader(eng::Engine& engine, GameCtrl& ctrl) : engine_(engine), ctrl_(ctrl) {}

  [[nodiscard]] WorldLoadResult load(const std::string& path, WorldBuild how = WorldBuild::Whole);
  [[nodiscard]] WorldLoadResult build(const world::WorldLayout& layout);

private:
  [[nodiscard]] WorldLoadResult buildObjects(const world::WorldLayout& layout);
  eng::GameObject& group(const char* name);
  void buildBackground(const world::WorldLayout& layout);
  void buildStretches(const world::WorldLayout& layout, eng::GameObject* camera);
  void buildBlocks(const world::WorldLayout& layout);
  void fill(eng::GameObject& holder, const std::vector<world::Placement>& objects);
  void buildCoinBlock(const world::CoinBlock& coins);
  void buildTriggers(const world::WorldLayout& layout);
  [[nodiscard]] eng::GameObject* blockNamed(const std::string& name) const;
  [[nodiscard]] eng::GameObject& spot(const world::Spot& at, const char* name);
  [[nodiscard]] float cloudMarkersX(const world::WorldLayout& layout) const;

  eng::Engine& engine_;
  GameCtrl& ctrl_;
  eng::GameObject* root_ = nullptr;
  eng::GameObject* coinBlock_ = nullptr;
  // Set while a game is built: the layout its hidden blocks are made from when they are first
  // shown (held by them).
  std::shared_ptr<const world::WorldLayout> later_;
  std::vector<eng::GameObject*> finalArea_;
  // The placement lists that hold a piece the scene wires by name (world::isWiredAtStart).
  std::shared_ptr<const std::set<const std::vector<world::Placement>*>> wired_;
};

// The one call "GameScene" makes: reads, checks and builds `path`.
[[nodiscard]] WorldLoadResult loadWorld(eng::Engine& engine, GameCtrl& ctrl, const std::string& path,
                                        WorldBuild how = WorldBuild::Whole);

// Reads and checks `path` without building anything: empty when the file is good, else the
// first fault ("<file>: <entry>: <what is wrong>"). The game asks this before it starts.
[[nodiscard]] std::string checkWorldFile(const std::string& path);

} // namespace game
