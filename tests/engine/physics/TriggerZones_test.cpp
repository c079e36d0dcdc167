// Static triggers are held outside Box2D. Each scene here is played twice, once with them as
// Box2D static sensors (as they once were) and once as zones: every object must hear the same
// trigger and collision callbacks at the same steps.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace {

using eng::Vec2;
using physics_test::ContactLog;
using Lines = std::vector<std::string>;

// One play of a scene in an engine of its own.
struct SceneRun : physics_test::PhysicsScene {
  void TestBody() override {}
  // What each kept object heard, as "object step what other" (kept here: an object may be
  // destroyed). Shared with the logs, which still hear the ends as the engine goes.
  std::shared_ptr<std::map<std::string, Lines>> heard = std::make_shared<std::map<std::string, Lines>>();
  std::map<std::string, eng::GameObject*> named;

  eng::GameObject& keep(eng::GameObject& o, const std::string& name) {
    o.setTag(name);
    if (o.getComponent<ContactLog>() == nullptr) {
      o.addComponent<ContactLog>();
    }
    log(o).react = [heard = heard, name](const ContactLog::Entry& e) {
      std::string step = std::to_string(e.step);
      step.insert(0, 6 - std::min<std::size_t>(6, step.size()), '0'); // sorts as a number
      (*heard)[name].push_back(name + " " + step + " " + e.what + " " + e.otherTag);
    };
    named[name] = &o;
    return o;
  }
  eng::GameObject& zoneBox(const std::string& name, Vec2 at, Vec2 size) {
    return keep(box(at, size, name, true), name);
  }
  eng::GameObject& zoneCircle(const std::string& name, Vec2 at, float radius) {
    eng::GameObject& o = object(name, at);
    o.addComponent<eng::CircleCollider2D>(radius).setTrigger(true);
    return keep(o, name);
  }
  eng::GameObject& zoneEdge(const std::string& name, Vec2 at, std::vector<Vec2> points) {
    eng::GameObject& o = object(name, at);
    o.addComponent<eng::EdgeCollider2D>(std::move(points)).setTrigger(true);
    return keep(o, name);
  }
  eng::GameObject& flyer(const std::string& name, Vec2 at, Vec2 velocity) {
    eng::GameObject& o = keep(ball(at), name);
    rb(o).setVelocity(velocity);
    return o;
  }
  eng::GameObject& operator[](const std::string& name) { return *named.at(name); }

  // Each callback as "object step what other", those of one object and step in a fixed order
  // (Box2D and the zones may list the pairs of one step differently).
  [[nodiscard]] Lines heardLines() const {
    Lines out;
    for (const auto& [name, lines] : *heard) {
      Lines mine = lines;
      std::sort(mine.begin(), mine.end()); // by step, then a fixed order within one
      out.insert(out.end(), mine.begin(), mine.end());
    }
    return out;
  }
};

struct ZoneScene {
  std::string name;
  std::function<void(SceneRun&)> build;
  std::function<void(SceneRun&, int)> eachFrame; // game code before frame n
  int frames = 120;
  int zones = 0; // static triggers the scene holds at the start
  friend void PrintTo(const ZoneScene& s, std::ostream* os) { *os << s.name; }
};

class TriggerZoneScenes : public ::testing::TestWithParam<ZoneScene> {
protected:
  static Lines play(const ZoneScene& scene, bool zones, int& box2dBodies, int& heldZones) {
    SceneRun run;
    run.world.setTriggersOutsideBox2D(zones);
    run.world.setGravity({0.f, 0.f});
    run.engine.build([&] { scene.build(run); });
    box2dBodies = run.world.box2d().GetBodyCount();
    heldZones = run.world.triggerZoneCount();
    for (int i = 0; i < scene.frames; ++i) {
      if (scene.eachFrame) {
        scene.eachFrame(run, i);
      }
      run.engine.stepFrames(1);
    }
    return run.heardLines();
  }
};

TEST_P(TriggerZoneScenes, EveryObjectHearsWhatItHeardWithTheTriggersInBox2D) {
  int inBox2dBodies = 0;
  int inBox2dZones = 0;
  int outBodies = 0;
  int outZones = 0;
  const Lines inBox2d = play(GetParam(), false, inBox2dBodies, inBox2dZones);
  const Lines outside = play(GetParam(), true, outBodies, outZones);
  EXPECT_FALSE(inBox2d.empty()) << "the scene must make something happen";
  EXPECT_EQ(outside, inBox2d);
  EXPECT_EQ(inBox2dZones, 0);
  EXPECT_EQ(outZones, GetParam().zones);
  EXPECT_EQ(outBodies, inBox2dBodies - GetParam().zones) << "the zones are not Box2D bodies";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TriggerZoneScenes,
    ::testing::Values(
        // A ball flies through a row of every kind of static trigger, turned, scaled, crossing,
        // and past one it never reaches.
        ZoneScene{"RowOfShapes",
                  [](SceneRun& r) {
                    r.flyer("Chicken", {-2.f, 0.f}, {9.f, 0.f});
                    r.zoneBox("Box", {2.f, 0.f}, {1.f, 1.f});
                    r.zoneCircle("Circle", {5.f, 0.4f}, 0.7f);
                    r.zoneBox("Turned", {8.f, 0.f}, {1.f, 1.f}).transform().setRotation(45.f);
                    eng::GameObject& parent = r.object("scaler", {11.f, 0.f});
                    parent.transform().setLocalScale({2.f, 0.5f});
                    r.zoneBox("Scaled", {11.f, 0.f}, {1.f, 1.f}).setParent(&parent);
                    r.zoneEdge("Line", {14.f, 0.f}, {{0.f, -1.f}, {0.f, 1.f}});
                    r.zoneBox("OverlapA", {17.f, 0.f}, {2.f, 1.f});
                    r.zoneBox("OverlapB", {17.6f, 0.f}, {2.f, 1.f});
                    r.zoneBox("Missed", {6.f, 3.f}, {1.f, 1.f});
                  },
                  nullptr, 150, 8},
        // The body's child magnet (a trigger of the body) and its own circle: coins above the path
        // meet the magnet only; those on it meet both.
        ZoneScene{"MagnetAndBody",
                  [](SceneRun& r) {
                    eng::GameObject& chicken = r.flyer("Chicken", {-3.f, 0.f}, {6.f, 0.f});
                    eng::GameObject& magnet = r.object("magnet", {-3.f, 0.f}, "Untagged", &chicken);
                    magnet.addComponent<eng::CircleCollider2D>(2.f).setTrigger(true);
                    r.keep(magnet, "Magnet");
                    r.zoneBox("High", {1.f, 1.8f}, {0.5f, 0.5f});
                    r.zoneBox("OnPath", {4.f, 0.f}, {0.5f, 0.5f});
                    r.zoneCircle("Far", {7.f, 4.5f}, 0.3f);
                  },
                  nullptr, 150, 3},
        // Game code moves triggers every frame: a cloud overtakes the ball; a wide sensor follows
        // it, then jumps away and back.
        ZoneScene{"MovedByGameCode",
                  [](SceneRun& r) {
                    r.flyer("Chicken", {0.f, 0.f}, {4.f, 0.f});
                    r.zoneBox("Cloud", {-6.f, 0.f}, {1.f, 2.f});
                    r.zoneBox("Follower", {0.f, 0.f}, {30.f, 4.f});
                  },
                  [](SceneRun& r, int frame) {
                    const float x = r["Chicken"].transform().position().x;
                    r["Cloud"].transform().translate({0.25f, 0.f});
                    const bool away = frame >= 40 && frame < 50;
                    r["Follower"].transform().setPosition({x + 5.f, away ? 50.f : 0.f});
                  },
                  120, 2},
        // Triggers disabled, shown again and destroyed while the ball is inside them.
        ZoneScene{"DisabledAndDestroyed",
                  [](SceneRun& r) {
                    r.flyer("Chicken", {0.f, 0.f}, {1.f, 0.f});
                    r.zoneBox("Blinks", {1.f, 0.f}, {4.f, 2.f});
                    r.zoneBox("Goes", {2.f, 0.f}, {4.f, 2.f});
                    r.zoneCircle("Collider", {0.f, 0.f}, 3.f);
                  },
                  [](SceneRun& r, int frame) {
                    if (frame == 20) {
                      r["Blinks"].setActive(false);
                    } else if (frame == 30) {
                      r["Blinks"].setActive(true);
                    } else if (frame == 40) {
                      r["Goes"].destroy();
                    } else if (frame == 50) {
                      r["Collider"].getComponent<eng::CircleCollider2D>()->setEnabled(false);
                    } else if (frame == 55) {
                      r["Collider"].getComponent<eng::CircleCollider2D>()->setEnabled(true);
                    }
                  },
                  80, 3},
        // A ball inside a trigger made kinematic (it meets no static trigger), then dynamic again.
        ZoneScene{"KinematicForAWhile",
                  [](SceneRun& r) {
                    r.flyer("Chicken", {0.f, 0.f}, {0.5f, 0.f});
                    r.zoneBox("Room", {0.f, 0.f}, {6.f, 6.f});
                  },
                  [](SceneRun& r, int frame) {
                    if (frame == 10) {
                      r.rb(r["Chicken"]).setBodyType(eng::BodyType::Kinematic);
                    } else if (frame == 20) {
                      r.rb(r["Chicken"]).setBodyType(eng::BodyType::Dynamic);
                    }
                    // Box2D ends the pair as the type changes, not at the next step.
                    const bool touching = r.collider(r["Chicken"]).isTouching(r.collider(r["Room"]));
                    (*r.heard)["~touching"].push_back(std::to_string(frame) + (touching ? " yes" : " no"));
                  },
                  40, 1},
        // A static box made a trigger and solid again as the ball passes, and an edge trigger that a
        // body's edge crosses (Box2D has no contact for two edges) while its circle touches it.
        ZoneScene{"ToggledAndEdges",
                  [](SceneRun& r) {
                    eng::GameObject& chicken = r.flyer("Chicken", {-2.f, 0.f}, {5.f, 0.f});
                    eng::GameObject& tail = r.object("tail", {-2.f, 0.f}, "Untagged", &chicken);
                    tail.addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-1.f, -1.5f}, {1.f, -1.5f}});
                    r.keep(tail, "Tail");
                    r.keep(r.box({3.f, 0.f}, {1.f, 1.f}, "Gate", false), "Gate");
                    r.zoneEdge("Floor", {6.f, -1.5f}, {{-1.f, 0.f}, {1.f, 0.f}});
                    r.zoneEdge("Post", {9.f, 0.f}, {{0.f, -0.2f}, {0.f, 0.2f}});
                  },
                  [](SceneRun& r, int frame) {
                    if (frame == 2) {
                      r.collider(r["Gate"]).setTrigger(true);
                    } else if (frame == 75) {
                      r.collider(r["Gate"]).setTrigger(false);
                    }
                  },
                  100, 2},
        // Under gravity: the ball bounces on solid ground through triggers that lie on the ground,
        // so collisions and triggers come in the same steps.
        ZoneScene{"BouncingThroughZones",
                  [](SceneRun& r) {
                    r.world.setGravity(eng::PhysicsWorld::kDefaultGravity);
                    eng::GameObject& chicken = r.flyer("Chicken", {0.f, 2.f}, {3.f, 0.f});
                    r.collider(chicken).setSharedMaterial(
                        std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{0.2f, 0.8f}));
                    r.keep(r.box({10.f, -1.f}, {40.f, 1.f}, "Ground", false), "Ground");
                    for (int i = 0; i < 6; ++i) {
                      r.zoneBox("Patch" + std::to_string(i), {2.f + 2.f * static_cast<float>(i), -0.3f}, {1.f, 0.6f});
                    }
                  },
                  nullptr, 200, 6}),
    [](const ::testing::TestParamInfo<ZoneScene>& p) { return p.param.name; });

} // namespace
