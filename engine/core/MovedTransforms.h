#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class GameObject;
class Transform;

// The transforms written since the last look, each listed once. What must follow objects that
// moved (the physics world, which has static bodies all over a long world) reads this instead
// of looking at every object on every step. A listed transform stands for its whole subtree:
// its children moved with it.
class MovedTransforms {
public:
  MovedTransforms() = default;
  MovedTransforms(const MovedTransforms&) = delete;
  MovedTransforms& operator=(const MovedTransforms&) = delete;

  // Called by a transform when it is written (a second write before the look adds nothing).
  void add(Transform& t);
  // Called by a transform that goes away while listed.
  void forget(Transform& t);
  [[nodiscard]] bool empty() const { return listed_.empty(); }

  // Puts into `out` each object whose world pose may have changed since the last call (the
  // listed objects and everything under them) and that has physics parts or some below it
  // (GameObject::physicsBelow), each once, then empties the list.
  void drain(std::vector<GameObject*>& out);

private:
  void walk(GameObject& o, bool top, std::vector<GameObject*>& out) const;

  std::vector<Transform*> listed_; // a forgotten one leaves a null behind
};

} // namespace eng
