#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace eng {

class Engine;

// An object of the scene: a name, a tag, an active flag, a transform, a parent with ordered
// children, and behaviours. Objects are made and owned by the Engine.
class GameObject {
public:
  GameObject(Engine& engine, std::string name, std::uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] Engine& engine() const { return engine_; }
  [[nodiscard]] std::uint64_t id() const { return id_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string n);
  // Tags compare exactly, case included.
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string t);
  [[nodiscard]] bool compareTag(std::string_view t) const { return tag_ == t; }
  // A free number for the layer the object is drawn or filtered on.
  int layer = 0;
  // The physics world's entry for those of its components that are in that world (0: none;
  // that world keeps it), so that following moved objects finds them without looking through
  // its behaviours.
  int physicsSlot = 0;
  // How many objects of its subtree, itself included, have a physicsSlot: following moved
  // objects passes over the subtrees with none.
  int physicsBelow = 0;

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  // Active flags: activeSelf is the object's own, activeInHierarchy also needs every parent.
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy. setParent keeps the world position, rotation and scale unless told otherwise.
  [[nodiscard]] GameObject* parent() const { return parent_; }
  void setParent(GameObject* newParent, bool keepWorldPosition = true);
  [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
  [[nodiscard]] std::size_t childCount() const { return children_.size(); }
  [[nodiscard]] GameObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  [[nodiscard]] GameObject* findChild(std::string_view childName) const; // direct children
  [[nodiscard]] GameObject* findDescendant(std::string_view descendantName) const;
  [[nodiscard]] GameObject& root();

  // Contents made when they are first needed: the first time the object is active in the
  // hierarchy, or when makeContents() is called. A long world's hidden blocks then cost
  // nothing until the flight reaches them. What `make` builds under the object comes before the
  // children added to it meanwhile, and comes alive with it in the order of its tree, just as
  // if it had been built with the object.
  void setContents(std::function<void(GameObject&)> make);
  void makeContents();
  [[nodiscard]] bool contentsPending() const { return static_cast<bool>(contents_); }
  // `then` runs on the contents as soon as they are made, within their build (before any of
  // them comes alive); with none pending, it runs now.
  void afterContents(std::function<void(GameObject&)> then);

  // Behaviours.
  template <class T, class... Args> T& addComponent(Args&&... args);
  template <class T> [[nodiscard]] T* getComponent() const;
  template <class T> [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
  template <class T> [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  // Destroyed at the end of the frame (or after `delaySeconds` of game time).
  void destroy(float delaySeconds = 0.f);
  [[nodiscard]] bool destroyed() const { return destroyed_; }
  // Survives scene loads: its root was marked with SceneManager::dontDestroyOnLoad.
  [[nodiscard]] bool persistent() const;

private:
  friend class Engine;
  friend class SceneManager;
  void propagateActive();
  void attachBehaviour(Behaviour& b);

  Engine& engine_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool tornDown_ = false; // left the game (onDestroy done); memory goes at frame end
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::function<void(GameObject&)> contents_;
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Behaviour, T>, "components are behaviours");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  behaviours_.push_back(std::move(owned));
  attachBehaviour(ref);
  return ref;
}

template <class T> T* GameObject::getComponent() const {
  for (const auto& b : behaviours_) {
    if (auto* t = dynamic_cast<T*>(b.get())) {
      return t;
    }
  }
  return nullptr;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) {
    return nullptr;
  }
  if (T* t = getComponent<T>()) {
    return t;
  }
  for (GameObject* c : children_) {
    if (T* t = c->getComponentInChildren<T>(includeInactive)) {
      return t;
    }
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) {
    return out;
  }
  for (const auto& b : behaviours_) {
    if (auto* t = dynamic_cast<T*>(b.get())) {
      out.push_back(t);
    }
  }
  for (GameObject* c : children_) {
    auto more = c->getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

} // namespace eng
