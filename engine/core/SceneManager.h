#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class GameObject;

// Scenes are built by registered builder functions. A load by name is asynchronous: the new
// scene replaces the old at the start of the next frame. Objects marked to survive loads (with
// their children) carry over; everything else is destroyed, and the builder makes the rest.
// The input forgets every press made before the new scene (Input::forgetPresses).
class SceneManager {
public:
  using Builder = std::function<void(Engine&)>;
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void registerScene(std::string name, Builder builder);
  [[nodiscard]] bool hasScene(std::string_view name) const;

  // Replaces the current scene at the start of the next frame. Returns false, and does
  // nothing, for a scene nobody registered.
  bool loadSceneAsync(std::string_view name);
  // Loads at once (the first scene at start-up, and tests).
  bool loadScene(std::string_view name);
  [[nodiscard]] bool loadPending() const { return !pending_.empty(); }
  [[nodiscard]] const std::string& activeScene() const { return active_; }
  [[nodiscard]] int loadCount() const { return loads_; }

  // Marks a root object (and so its children) to survive scene loads.
  static void dontDestroyOnLoad(GameObject& object);

  // Called by the engine at the start of a frame.
  void applyPendingLoad();

private:
  Engine& engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string active_;
  std::string pending_;
  int loads_ = 0;
};

} // namespace eng
