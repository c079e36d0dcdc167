#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Writes down every contact callback its object receives, with the other side's tag and the
// physics step it came in. `react` runs after each note, so a test can act inside a callback.
class ContactLog : public eng::Behaviour {
public:
  struct Entry {
    std::string what;
    std::string otherTag;
    int step;
    eng::Collision2D collision;
  };
  std::vector<Entry> entries;
  std::function<void(const Entry&)> react;

  void onTriggerBegin(eng::Collider2D& o) override { note("triggerBegin", o, {}); }
  void onTriggerStay(eng::Collider2D& o) override { note("triggerStay", o, {}); }
  void onTriggerEnd(eng::Collider2D& o) override { note("triggerEnd", o, {}); }
  void onCollisionBegin(const eng::Collision2D& c) override { note("collisionBegin", *c.otherCollider, c); }
  void onCollisionEnd(const eng::Collision2D& c) override { note("collisionEnd", *c.otherCollider, c); }

  // The entries without stays, as "what tag" lines.
  [[nodiscard]] std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
      if (e.what != "triggerStay") {
        out.push_back(e.what + " " + e.otherTag);
      }
    }
    return out;
  }
  [[nodiscard]] int count(std::string_view what) const {
    int n = 0;
    for (const Entry& e : entries) {
      n += e.what == what ? 1 : 0;
    }
    return n;
  }
  [[nodiscard]] const Entry* first(std::string_view what) const {
    for (const Entry& e : entries) {
      if (e.what == what) {
        return &e;
      }
    }
    return nullptr;
  }

private:
  void note(const char* what, eng::Collider2D& other, const eng::Collision2D& c) {
    const auto& t = engine().time();
    const int step = static_cast<int>(std::lround(t.fixedTime / t.fixedDeltaTime)) + 1;
    entries.push_back({what, other.gameObject().tag(), step, c});
    if (react) {
      react(entries.back());
    }
  }
};

// An engine that runs exactly one 0.02 s physics step per frame, and small builders for the
// objects the tests need. Builders may be called inside or outside engine.build.
struct PhysicsScene : ::testing::Test {
  static constexpr float kDt = 0.02f;
  eng::Engine engine;
  eng::PhysicsWorld& world;

  PhysicsScene() : world(engine.service<eng::PhysicsWorld>()) { engine.time().targetFrameRate = 50; }

  eng::GameObject& object(std::string name, eng::Vec2 at, std::string tag = "Untagged",
                          eng::GameObject* parent = nullptr) {
    eng::GameObject& o = engine.createObject(std::move(name), parent);
    o.setTag(std::move(tag));
    o.transform().setPosition(at);
    return o;
  }
  // A dynamic ball with a contact log.
  eng::GameObject& ball(eng::Vec2 at, std::string tag = "Chicken", float radius = 0.5f) {
    eng::GameObject& o = object("ball", at, std::move(tag));
    o.addComponent<eng::Rigidbody2D>();
    o.addComponent<eng::CircleCollider2D>(radius);
    o.addComponent<ContactLog>();
    return o;
  }
  // A static box (no body of its own) with a contact log.
  eng::GameObject& box(eng::Vec2 at, eng::Vec2 size, std::string tag, bool trigger = false) {
    eng::GameObject& o = object("box", at, std::move(tag));
    o.addComponent<eng::BoxCollider2D>(size).setTrigger(trigger);
    o.addComponent<ContactLog>();
    return o;
  }

  static eng::Rigidbody2D& rb(eng::GameObject& o) { return need<eng::Rigidbody2D>(o); }
  static ContactLog& log(eng::GameObject& o) { return need<ContactLog>(o); }
  static eng::Collider2D& collider(eng::GameObject& o) { return need<eng::Collider2D>(o); }

  // The component the test built on the object; its absence is a broken test.
  template <class T> static T& need(eng::GameObject& o) {
    T* c = o.getComponent<T>();
    if (c == nullptr) {
      std::abort();
    }
    return *c;
  }
};

} // namespace physics_test
