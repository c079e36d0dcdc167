#include "engine/core/MovedTransforms.h"

#include "engine/core/GameObject.h"

namespace eng {

void MovedTransforms::add(Transform& t) {
  if (t.moved_) {
    return;
  }
  t.moved_ = true;
  t.movedIndex_ = listed_.size();
  listed_.push_back(&t);
}

void MovedTransforms::forget(Transform& t) {
  if (t.moved_ && t.movedIndex_ < listed_.size() && listed_[t.movedIndex_] == &t) {
    listed_[t.movedIndex_] = nullptr;
  }
  t.moved_ = false;
}

void MovedTransforms::walk(GameObject& o, bool top, std::vector<GameObject*>& out) const {
  if (!top && o.transform().moved_) {
    return; // a subtree listed in its own right is walked once, from its own top
  }
  if (o.physicsBelow == 0) {
    return; // nothing in it follows moves
  }
  out.push_back(&o);
  for (GameObject* c : o.children()) {
    walk(*c, false, out);
  }
}

void MovedTransforms::drain(std::vector<GameObject*>& out) {
  for (Transform* t : listed_) {
    if (t != nullptr) {
      walk(t->gameObject(), true, out);
    }
  }
  for (Transform* t : listed_) {
    if (t != nullptr) {
      t->moved_ = false;
    }
  }
  listed_.clear();
}

} // namespace eng
