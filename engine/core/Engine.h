#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/MovedTransforms.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Vec2.h"
#include "engine/hub/NotificationHub.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/seq/SequenceRunner.h"

namespace eng {

class Behaviour;
class GameObject;

// A template of an object: a function that builds one object (with its children and
// behaviours) and returns it. Spawning a prefab places the result at a position.
using Prefab = std::function<GameObject&(Engine&)>;

// The engine: owns every object, the clock, the random generator, the notification hub, the
// sequences, the scenes, input, the platform and the services, and runs one frame at a time.
// Nothing in it is global: tests make as many engines as they like.
class Engine {
public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] Time& time() { return time_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] NotificationHub& hub() { return hub_; }
  [[nodiscard]] SequenceRunner& sequences() { return sequences_; }
  [[nodiscard]] SceneManager& scenes() { return scenes_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] Platform& platform() { return platform_; }
  // The transforms written since the physics world last looked.
  [[nodiscard]] MovedTransforms& movedTransforms() { return moved_; }

  // The service of type T, made on first use.
  template <class T> T& service();
  template <class T> [[nodiscard]] T* findService() const;

  // Objects. Made objects come alive (onCreate, onEnable) together at the end of the
  // outermost build or spawn, or at the start of the next frame, so that a builder can set
  // every field first.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject& spawn(const Prefab& prefab, Vec2 position, GameObject* parent = nullptr);
  template <class F> void build(F&& makeObjects) {
    ++buildDepth_;
    makeObjects();
    if (--buildDepth_ == 0) {
      flushCreated();
    }
  }
  // Destroyed at the end of the frame, or after `delaySeconds` of game time.
  void destroy(GameObject& object, float delaySeconds = 0.f);
  // Leaves the game at once (disabled, onDestroy called, gone from hub and sequences); the
  // memory goes at the end of the frame, so pointers held within the frame stay valid.
  void destroyImmediate(GameObject& object);

  [[nodiscard]] GameObject* find(std::string_view name) const; // active objects only
  [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  [[nodiscard]] GameObject* findById(std::uint64_t id) const;
  [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }
  // A number that changes whenever what a walk of the objects' tree could see changes: an
  // object made, destroyed, re-parented, shown or hidden, renamed or retagged, a behaviour
  // added. Equal numbers at two moments mean the same tree: a walk made at the first still
  // holds at the second.
  [[nodiscard]] std::uint64_t treeVersion() const { return treeVersion_; }
  void treeChanged() { ++treeVersion_; }
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // One frame of `realSeconds` (scaled by the time scale for game time).
  void step(float realSeconds);
  // The work of one fixed step (behaviours, then services such as physics), without the
  // clock: a frame runs it once per step its accumulator holds; benchmarks run it alone.
  void fixedStep();
  // Steps `frames` frames of the target frame length: how tests and headless runs advance.
  void stepFrames(int frames);
  // Steps frames until `seconds` of unscaled time have passed.
  void stepSeconds(float seconds);

  // Application quit: onQuit on every behaviour, then the loop stops.
  void quit();
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  // Brings objects made outside a build to life now.
  void flushCreated();
  // A build under an object that is not active: what it makes comes alive when the object
  // does, in the order a walk of the tree meets it (GameObject::setContents).
  template <class F> void buildHidden(F&& makeObjects) {
    const std::size_t before = toCreate_.size();
    build(std::forward<F>(makeObjects));
    leaveHiddenForLater(before);
  }

  // Internal: used by GameObject and Behaviour.
  void attach(Behaviour& b);
  void activationChanged(GameObject& object, bool nowActive);
  void behaviourEnabledChanged(Behaviour& b);
  void fixedSteppingChanged(Behaviour& b, bool on);

private:
  void leaveHiddenForLater(std::size_t from);
  void bringToLife(Behaviour& b);
  void setLive(Behaviour& b, bool live);
  void runStarts();
  void runFixedSteps();
  void destroyNow(GameObject& object);
  void collectDestroyed();
  void processDelayedDestroys();
  friend class SceneManager;
  void unloadSceneObjects();

  Time time_;
  Random random_;
  NotificationHub hub_;
  SequenceRunner sequences_;
  SceneManager scenes_;
  Input input_;
  Platform platform_;
  MovedTransforms moved_; // outlives the objects, whose transforms leave it as they go

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::uint64_t, GameObject*> byId_;
  std::uint64_t nextId_ = 1;
  std::uint64_t treeVersion_ = 0;
  // The behaviours that step, in the order they came alive (their ranks). One that leaves
  // leaves a hole, found by its rank; the holes are closed once they are half the list.
  struct LiveEntry {
    Behaviour* behaviour;
    std::uint64_t rank;
  };
  std::vector<LiveEntry> live_;
  std::size_t liveHoles_ = 0;
  template <class Gone>
  void removeFromLive(const std::vector<Behaviour*>& leaving, const Gone& gone, std::uint64_t lowestRank);
  std::vector<Behaviour*> toCreate_; // attached, waiting for their object to come alive
  std::vector<Behaviour*> toStart_;
  struct DelayedDestroy {
    std::uint64_t id;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  // Marked for the end of the frame, by id: torn down in the order of creation, as a look at
  // every object would meet them, without that look.
  std::map<std::uint64_t, GameObject*> toTearDown_;
  static constexpr std::uint64_t kNoObject = ~std::uint64_t{0};
  std::uint64_t firstTornDown_ = kNoObject; // the lowest id torn down since the last clean-up
  bool anyDestroyed_ = false;
  // Those that stopped being live since the frame began, and those of objects torn down since
  // the last clean-up that were in live_: what leaves live_ and the step lists is found by its
  // rank, so that a coin taken or an effect gone does not cost a look at every live behaviour.
  std::vector<Behaviour*> leftLive_;
  std::vector<Behaviour*> tornDownListed_;
  // The behaviours of live_, in its order, still called for one of the per-step callbacks:
  // those that ran the empty base version drop out. Kept up as live_ changes: a behaviour that
  // comes alive joins at the end, those that leave are dropped at the list's next use, and one
  // that steps again (setFixedStepping) goes back in its place, found by its rank in live_.
  struct StepList {
    bool Behaviour::*skips = nullptr; // the flag of those it leaves out
    std::vector<Behaviour*> items;
    bool stale = true;                 // made again from live_ at its next use
    bool thinned = false;              // holds some that skip it now
    std::vector<Behaviour*> returning; // to put back in their places
  };
  StepList fixedList_;
  StepList frameList_;
  StepList lateList_;
  std::uint64_t nextLiveRank_ = 0;
  std::vector<Behaviour*>& stepList(StepList& list);
  template <class Gone> void unlist(const std::vector<Behaviour*>& leaving, const Gone& gone);
  template <class Gone>
  static void removeRanked(std::vector<Behaviour*>& list, const std::vector<Behaviour*>& leaving, const Gone& gone,
                           std::uint64_t lowestRank);
  int buildDepth_ = 0;
  bool quitRequested_ = false;

  // The services in the order they were made (frames and steps call them in it), and the
  // same by their type's slot: a look-up many times a frame is an index, not a hash of a name.
  std::vector<std::unique_ptr<EngineService>> services_;
  std::vector<EngineService*> bySlot_;
  EngineService* serviceAt(std::size_t slot) const { return slot < bySlot_.size() ? bySlot_[slot] : nullptr; }
  void addService(std::size_t slot, std::unique_ptr<EngineService> made);
};

namespace detail {
// A number for each service type, the same for every engine of the process.
std::size_t nextServiceSlot();
template <class T> std::size_t serviceSlot() {
  static const std::size_t slot = nextServiceSlot();
  return slot;
}
} // namespace detail

template <class T> T& Engine::service() {
  const std::size_t slot = detail::serviceSlot<T>();
  EngineService* s = serviceAt(slot);
  if (s == nullptr) {
    auto made = std::make_unique<T>(*this);
    s = made.get();
    addService(slot, std::move(made));
  }
  return static_cast<T&>(*s);
}

template <class T> T* Engine::findService() const {
  return static_cast<T*>(serviceAt(detail::serviceSlot<T>()));
}

} // namespace eng
