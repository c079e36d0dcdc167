/*
 * Keeps one record per game and updates the newest from the hub's posts. The constructor opens the
 * first record before it sets the listener, because posted() writes to games_.back() and needs an
 * entry there. Later records are opened when a scene unloads while GameScene is the active one.
 */
#include "app/GameTally.h"

#include "engine/core/Engine.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/Scenes.h"

namespace app {

GameTally::GameTally(eng::Engine& engine) : engine_(engine) {
  beginGame();
  engine_.hub().setPostListener([this](std::string_view name, const eng::Behaviour* sender) { posted(name, sender); });
}

GameTally::~GameTally() {
  // The listener captures this, so the hub has to drop it before the object goes.
  engine_.hub().setPostListener(nullptr);
}

int GameTally::count(std::string_view name) const {
  const auto& events = current().events;
  const auto it = events.find(name);
  return it == events.end() ? 0 : it->second;
}

void GameTally::beginGame() {
  Game g;
  g.startTime = engine_.time().time;
  g.startUnscaledTime = engine_.time().unscaledTime;
  g.startFrame = engine_.time().frameCount;
  games_.push_back(std::move(g));
}

void GameTally::sceneUnloading() {
  // The first load of "GameScene" continues the game the run began with.
  if (engine_.scenes().activeScene() == game::kGameScene) {
    beginGame();
  }
}

void GameTally::posted(std::string_view name, const eng::Behaviour* sender) {
  Game& g = games_.back();
  auto it = g.events.find(name);
  if (it == g.events.end()) {
    it = g.events.emplace(std::string(name), 0).first;
  }
  ++it->second;
  // The first shot of a game fixes launchTime, while a repeated "partidaTerminada" overwrites the
  // end time.
  if (name == "cannonDisparado" && !g.launchTime) {
    g.launchTime = engine_.time().time;
  } else if (name == "partidaTerminada") {
    g.flightEndTime = engine_.time().time;
    // The controller posts it once it has measured the flight.
    if (const auto* ctrl = dynamic_cast<const game::GameCtrl*>(sender)) {
      g.distance = ctrl->distanciaFinalValue;
      g.distanceWhole = ctrl->distanciaForQuest;
    }
  }
}

} // namespace app
