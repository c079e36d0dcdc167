#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace eng {

void SceneManager::registerScene(std::string name, Builder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

bool SceneManager::loadSceneAsync(std::string_view name) {
  if (!hasScene(name)) {
    log::warning("No scene called " + std::string(name));
    return false;
  }
  pending_ = std::string(name);
  return true;
}

bool SceneManager::loadScene(std::string_view name) {
  if (!loadSceneAsync(name)) {
    return false;
  }
  applyPendingLoad();
  return true;
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
  object.root().persistent_ = true;
}

void SceneManager::applyPendingLoad() {
  if (pending_.empty()) {
    return;
  }
  const std::string name = std::move(pending_);
  pending_.clear();
  engine_.unloadSceneObjects();
  // What the player pressed so far was meant for the scene that is going: a click or a key
  // still on its way must not act on a screen nobody has seen yet.
  engine_.input().forgetPresses();
  active_ = name;
  ++loads_;
  auto it = builders_.find(name);
  engine_.build([&] { it->second(engine_); });
}

} // namespace eng
