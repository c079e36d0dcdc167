/*
 * Keeps the object tree consistent as objects are renamed, shown, hidden, filled and re-parented.
 * A change of active flag or parent ends in propagateActive, which recomputes activeInHierarchy_
 * from the top down and tells the engine of each object that flips. Contents set for later are
 * built on that same path, just before their object turns active. Changes to the tree also call
 * treeChanged, so that the engine's version number shows earlier walks to be out of date.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string n) {
  name_ = std::move(n);
  engine_.treeChanged();
}

void GameObject::setTag(std::string t) {
  tag_ = std::move(t);
  engine_.treeChanged();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) {
    // A destroyed object keeps its flag as it was.
    activeSelf_ = destroyed_ ? activeSelf_ : active;
    return;
  }
  activeSelf_ = active;
  engine_.treeChanged();
  propagateActive();
}

void GameObject::propagateActive() {
  const bool now = activeSelf_ && !destroyed_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // An unchanged result ends the walk, since nothing below depends on more than this value and its
  // own flags.
  if (now == activeInHierarchy_) {
    return;
  }
  if (now) {
    // Runs while activeInHierarchy_ is still false, so makeContents leaves waking the new children
    // to the loop below.
    makeContents();
  }
  activeInHierarchy_ = now;
  engine_.treeChanged();
  engine_.activationChanged(*this, now);
  // A handler may have re-parented children; walk a copy.
  const std::vector<GameObject*> kids = children_;
  for (GameObject* c : kids) {
    c->propagateActive();
  }
}

void GameObject::setContents(std::function<void(GameObject&)> make) {
  // Replaces contents still pending, along with whatever afterContents had chained to them.
  contents_ = std::move(make);
  if (activeInHierarchy_) {
    makeContents();
  }
}

void GameObject::afterContents(std::function<void(GameObject&)> then) {
  if (!contents_) {
    then(*this);
    return;
  }
  contents_ = [make = std::move(contents_), then = std::move(then)](GameObject& o) {
    make(o);
    then(o);
  };
}

void GameObject::makeContents() {
  if (!contents_ || destroyed_) {
    return;
  }
  const std::function<void(GameObject&)> make = std::move(contents_);
  // Cleared before the build, so a nested call finds nothing to make.
  contents_ = nullptr;
  const std::size_t before = children_.size();
  engine_.treeChanged();
  // Made as under a hidden object: nothing comes alive until the walk of the tree below.
  const bool shown = activeInHierarchy_;
  activeInHierarchy_ = false;
  engine_.buildHidden([&] { make(*this); });
  activeInHierarchy_ = shown;
  // Moves the new children to the front: [A, B] with C and D built becomes [C, D, A, B].
  std::rotate(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(before), children_.end());
  if (shown) {
    const std::vector<GameObject*> kids = children_;
    for (GameObject* c : kids) {
      c->propagateActive();
    }
  }
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_ || newParent == this) {
    return;
  }
  for (GameObject* p = newParent; p != nullptr; p = p->parent_) {
    if (p == this) {
      return; // would make a cycle
    }
  }
  engine_.treeChanged();
  const Vec2 worldPos = transform_.position();
  const float worldRot = transform_.rotation();
  const Vec2 worldScale = transform_.lossyScale();
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  }
  // Ancestors shared by the old and new parent lose the count here and regain it below, ending
  // unchanged.
  for (GameObject* p = parent_; p != nullptr && physicsBelow != 0; p = p->parent_) {
    p->physicsBelow -= physicsBelow;
  }
  for (GameObject* p = newParent; p != nullptr && physicsBelow != 0; p = p->parent_) {
    p->physicsBelow += physicsBelow;
  }
  parent_ = newParent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  }
  transform_.markMoved(); // its world pose, or its place under a body, changed
  if (keepWorldPosition) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    const Vec2 ps = parent_ != nullptr ? parent_->transform_.lossyScale() : Vec2{1.f, 1.f};
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis takes the world
    // value, avoiding a division by zero.
    transform_.setLocalScale(
        {ps.x != 0.f ? worldScale.x / ps.x : worldScale.x, ps.y != 0.f ? worldScale.y / ps.y : worldScale.y});
  }
  propagateActive();
}

GameObject* GameObject::findChild(std::string_view childName) const {
  for (GameObject* c : children_) {
    if (c->name_ == childName) {
      return c;
    }
  }
  return nullptr;
}

GameObject* GameObject::findDescendant(std::string_view descendantName) const {
  for (GameObject* c : children_) {
    if (c->name_ == descendantName) {
      return c;
    }
    // Depth first: a child's whole subtree is searched before its next sibling.
    if (GameObject* d = c->findDescendant(descendantName)) {
      return d;
    }
  }
  return nullptr;
}

GameObject& GameObject::root() {
  GameObject* r = this;
  while (r->parent_ != nullptr) {
    r = r->parent_;
  }
  return *r;
}

bool GameObject::persistent() const {
  const GameObject* r = this;
  while (r->parent_ != nullptr) {
    r = r->parent_;
  }
  // Only the root's flag counts.
  return r->persistent_;
}

void GameObject::destroy(float delaySeconds) {
  engine_.destroy(*this, delaySeconds);
}

void GameObject::attachBehaviour(Behaviour& b) {
  b.owner_ = this;
  engine_.treeChanged();
  engine_.attach(b);
}

} // namespace eng
