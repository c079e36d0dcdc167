/*
 * Runs the frame and the lives of objects and behaviours. Live behaviours stand in live_ by an
 * ever-growing rank, and the three step lists are subsets in that same order, which the binary
 * searches rely on. Handlers can switch, create or destroy things while a list is being walked, so
 * changes are mostly flagged or queued and applied at fixed points of step(). Destruction has
 * stages: an object is marked, then torn down with its children, and its memory goes later, in
 * collectDestroyed() or with the engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {

Engine::Engine(std::uint64_t seed) : random_(seed), sequences_(time_), scenes_(*this) {
  // Each list knows the flag that keeps a behaviour out of it, so the list code serves all three
  // phases.
  fixedList_.skips = &Behaviour::noFixedStep_;
  frameList_.skips = &Behaviour::noFrame_;
  lateList_.skips = &Behaviour::noLateFrame_;
}

Engine::~Engine() {
  // Sequences point into behaviours, and behaviours into services: sequences go first,
  // then the objects (which let go of what they hold in services), then the services.
  sequences_.stopAllNow();
  // Only roots are visited, as destroyNow() goes down to the children. Indexing allows for an
  // onDestroy that creates objects.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (objects_[i]->parent_ == nullptr) {
      destroyNow(*objects_[i]);
    }
  }
  // Once more, for sequences started by an onDestroy just now.
  sequences_.stopAllNow();
  objects_.clear();
  // Last made, first gone: a service may lean on those made before it.
  while (!services_.empty()) {
    std::unique_ptr<EngineService> last = std::move(services_.back());
    services_.pop_back();
    // The slot is emptied before the service dies, so it does not point at a half-destroyed one.
    std::replace(bySlot_.begin(), bySlot_.end(), last.get(), static_cast<EngineService*>(nullptr));
    last.reset();
  }
}

namespace detail {
// Slots are numbered across the process, not per engine, and the counter is atomic so that two
// threads never get the same one.
std::size_t nextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
} // namespace detail

void Engine::addService(std::size_t slot, std::unique_ptr<EngineService> made) {
  // An engine may meet slot 5 first: the table then grows to six entries, with 0 to 4 null.
  if (bySlot_.size() <= slot) {
    bySlot_.resize(slot + 1, nullptr);
  }
  bySlot_[slot] = made.get();
  services_.push_back(std::move(made));
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  treeChanged();
  // Ids only grow and objects are appended, so objects_ stays sorted by id; collectDestroyed()
  // searches it on that basis.
  auto owned = std::make_unique<GameObject>(*this, std::move(name), nextId_++);
  GameObject& obj = *owned;
  objects_.push_back(std::move(owned));
  byId_[obj.id()] = &obj;
  if (parent != nullptr) {
    obj.parent_ = parent;
    parent->children_.push_back(&obj);
    obj.activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return obj;
}

GameObject& Engine::spawn(const Prefab& prefab, Vec2 position, GameObject* parent) {
  GameObject* made = nullptr;
  // Behaviours attached during a build are only queued, so the object has its parent and position
  // before they wake.
  build([&] {
    made = &prefab(*this);
    if (parent != nullptr) {
      made->setParent(parent, false);
    }
    made->transform().setPosition(position);
  });
  return *made;
}

void Engine::attach(Behaviour& b) {
  b.awaitingBuild_ = true;
  toCreate_.push_back(&b);
}

// Brings queued behaviours alive in batches, until none are left, since an onCreate may attach
// more. The waiting flags of a whole batch are cleared first: if one behaviour's onCreate shows
// another's object, activationChanged() may create that one at once, and the created_ check then
// passes over it here.
void Engine::flushCreated() {
  while (!toCreate_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(toCreate_);
    for (Behaviour* b : batch) {
      b->awaitingBuild_ = false;
    }
    for (Behaviour* b : batch) {
      if (!b->created_ && !b->owner_->destroyed_ && b->owner_->activeInHierarchy_) {
        bringToLife(*b);
      }
    }
  }
}

// Looks only at entries from index `from` on: with five queued and `from` 3, the last two.
// Clearing awaitingBuild_ matters, because activationChanged() skips behaviours that still carry
// it, and these have left the queue that would otherwise create them.
void Engine::leaveHiddenForLater(std::size_t from) {
  if (from >= toCreate_.size()) {
    return;
  }
  // Inside an outer build nothing came alive yet: those under a hidden object leave the batch,
  // as the flush would pass them over; the rest stay for it.
  const auto first = toCreate_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto kept = std::remove_if(first, toCreate_.end(), [](Behaviour* b) {
    if (b->owner_->activeInHierarchy_) {
      return false;
    }
    b->awaitingBuild_ = false;
    return true;
  });
  toCreate_.erase(kept, toCreate_.end());
}

void Engine::bringToLife(Behaviour& b) {
  // Set before the call, so that an activation change inside onCreate does not create it twice.
  b.created_ = true;
  b.onCreate();
  // Checked again, since onCreate may have disabled the behaviour or hidden or destroyed its
  // object.
  if (b.enabled_ && b.owner_->activeInHierarchy_ && !b.owner_->destroyed_) {
    setLive(b, true);
  }
}

// Switches a behaviour on or off and calls onEnable or onDisable, once per real change. Going off
// leaves it listed until the next frame, so one switched off and on again in between keeps its
// rank and place. One that has already been dropped gets a new rank and joins at the end.
void Engine::setLive(Behaviour& b, bool live) {
  if (b.live_ == live) {
    return;
  }
  b.live_ = live;
  if (live) {
    if (!b.listed_) {
      b.listed_ = true;
      b.liveRank_ = nextLiveRank_++;
      live_.push_back({&b, b.liveRank_});
      // At the end of each list: one being walked reaches it from its next walk on.
      for (StepList* list : {&fixedList_, &frameList_, &lateList_}) {
        // A stale list is skipped because stepList() will rebuild it from live_ anyway.
        if (!list->stale && !(b.*(list->skips))) {
          list->items.push_back(&b);
        }
      }
    }
    // Queued at most once, however often it is toggled before its start. If it is off when
    // runStarts() comes by, its queue flag is cleared and its next enabling queues it again.
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      toStart_.push_back(&b);
    }
    b.onEnable();
  } else {
    leftLive_.push_back(&b); // the step lists drop it at the next frame
    b.onDisable();
  }
}

void Engine::activationChanged(GameObject& object, bool nowActive) {
  // A handler may add behaviours to this object; index, do not iterate.
  for (std::size_t i = 0; i < object.behaviours_.size(); ++i) {
    Behaviour& b = *object.behaviours_[i];
    if (nowActive) {
      if (!b.created_) {
        // One still waiting for its build is left to flushCreated().
        if (!b.awaitingBuild_) {
          bringToLife(b);
        }
      } else if (b.enabled_) {
        setLive(b, true);
      }
    } else {
      setLive(b, false);
      sequences_.stopAll(&b, false);
    }
  }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
  // Before creation only the flag changes; bringToLife() reads it later.
  if (b.created_ && b.owner_->activeInHierarchy_ && !b.owner_->destroyed_) {
    setLive(b, b.enabled_);
  }
}

// Behaviours brought alive by an onStart are started in the same call, so they take part in this
// frame's steps if their lists pick them up. started_ is set before the handler runs, which rules
// out a second start.
void Engine::runStarts() {
  while (!toStart_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(toStart_);
    for (Behaviour* b : batch) {
      b->startQueued_ = false;
      if (b->live_ && !b->started_) {
        b->started_ = true;
        b->onStart();
      }
    }
  }
}

// Turns the scaled frame time into whole steps and carries the rest over: with a step of 0.02 s, a
// 0.05 s frame runs two and leaves 0.01 s, if the cap allows two. A step length of zero or less
// runs none.
void Engine::runFixedSteps() {
  time_.fixedAccumulator += static_cast<double>(time_.deltaTime);
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  // A small tolerance keeps float frame lengths from dropping a step now and then.
  while (step > 0.0 && time_.fixedAccumulator + 1e-9 >= step) {
    if (steps == Time::kMaxFixedStepsPerFrame) {
      // At the cap the backlog is thrown away, so one slow frame does not burden the following
      // ones.
      time_.fixedAccumulator = 0.0;
      break;
    }
    fixedStep();
    time_.fixedAccumulator -= step;
    time_.fixedTime += step;
    ++steps;
  }
}

// Only leaves a note for stepList(), since this may be called from within a walk of the list. An
// unlisted behaviour needs none: setLive() looks at its flag when it joins.
void Engine::fixedSteppingChanged(Behaviour& b, bool on) {
  if (!on) {
    fixedList_.thinned = true;
  } else if (b.listed_) {
    fixedList_.returning.push_back(&b);
  }
}

// Takes the `leaving` behaviours out of a step list (in the order of ranks, as every step list
// is), keeping the order of the rest. A few are found by their rank; many are swept for from the
// lowest rank among them, since those that go together are mostly the newest.
template <class Gone>
void Engine::removeRanked(std::vector<Behaviour*>& list, const std::vector<Behaviour*>& leaving, const Gone& gone,
                          std::uint64_t lowestRank) {
  constexpr std::size_t kFew = 16;
  const auto byRank = [](const Behaviour* a, std::uint64_t rank) { return a->liveRank_ < rank; };
  if (leaving.size() <= kFew) {
    for (Behaviour* b : leaving) {
      const auto at = std::lower_bound(list.begin(), list.end(), b->liveRank_, byRank);
      // The search gives the first rank not below this one, which is another behaviour if this one
      // had been left out of the list.
      if (at != list.end() && *at == b) {
        list.erase(at);
      }
    }
    return;
  }
  const auto from = std::lower_bound(list.begin(), list.end(), lowestRank, byRank);
  list.erase(std::remove_if(from, list.end(), gone), list.end());
}

// Works like removeRanked(), but blanks entries instead of erasing them. Each entry has its own
// copy of the rank, so the order can still be searched once the behaviour is freed.
template <class Gone>
void Engine::removeFromLive(const std::vector<Behaviour*>& leaving, const Gone& gone, std::uint64_t lowestRank) {
  constexpr std::size_t kFew = 16;
  const auto byRank = [](const LiveEntry& e, std::uint64_t rank) { return e.rank < rank; };
  if (leaving.size() <= kFew) {
    for (const Behaviour* b : leaving) {
      const auto at = std::lower_bound(live_.begin(), live_.end(), b->liveRank_, byRank);
      if (at != live_.end() && at->behaviour == b) {
        at->behaviour = nullptr;
        ++liveHoles_;
      }
    }
  } else {
    for (auto at = std::lower_bound(live_.begin(), live_.end(), lowestRank, byRank); at != live_.end(); ++at) {
      if (at->behaviour != nullptr && gone(at->behaviour)) {
        at->behaviour = nullptr;
        ++liveHoles_;
      }
    }
  }
  // Compacts once more than half are holes: of ten entries, five holes stay and six trigger it.
  if (liveHoles_ * 2 > live_.size()) {
    std::erase_if(live_, [](const LiveEntry& e) { return e.behaviour == nullptr; });
    liveHoles_ = 0;
  }
}

// Takes behaviours out of live_ and the step lists. They must still exist and keep their ranks,
// and `gone` must already hold for them, because the sweeps go by it alone.
template <class Gone> void Engine::unlist(const std::vector<Behaviour*>& leaving, const Gone& gone) {
  if (leaving.empty()) {
    return;
  }
  std::uint64_t lowest = ~std::uint64_t{0};
  for (const Behaviour* b : leaving) {
    lowest = std::min(lowest, b->liveRank_);
  }
  removeFromLive(leaving, gone, lowest);
  for (StepList* list : {&fixedList_, &frameList_, &lateList_}) {
    if (!list->stale) {
      removeRanked(list->items, leaving, gone, lowest);
    }
    std::erase_if(list->returning, gone);
  }
}

// Brings a step list up to date just before it is walked. A stale one is rebuilt from live_;
// otherwise skipped behaviours are dropped and returning ones are put back by rank.
std::vector<Behaviour*>& Engine::stepList(StepList& list) {
  const auto skips = [&list](const Behaviour* b) { return b->*(list.skips); };
  if (list.stale) {
    list.items.clear();
    for (const LiveEntry& e : live_) {
      if (Behaviour* b = e.behaviour; b != nullptr && !skips(b)) {
        list.items.push_back(b);
      }
    }
    list.stale = false;
    list.thinned = false;
    // The rebuild has already picked up those that were returning.
    list.returning.clear();
    return list.items;
  }
  if (list.thinned) {
    std::erase_if(list.items, skips);
    list.thinned = false;
  }
  const auto byRank = [](const Behaviour* a, const Behaviour* b) { return a->liveRank_ < b->liveRank_; };
  for (Behaviour* b : list.returning) {
    if (!b->listed_ || skips(b)) {
      continue;
    }
    const auto at = std::lower_bound(list.items.begin(), list.items.end(), b, byRank);
    // It may be there already, when its stepping went off and on again between two walks or it was
    // queued twice.
    if (at == list.items.end() || *at != b) {
      list.items.insert(at, b);
    }
  }
  list.returning.clear();
  return list.items;
}

void Engine::fixedStep() {
  // Not rebuilt while it runs: behaviours that come alive in this step wait for the next one.
  const std::vector<Behaviour*>& list = stepList(fixedList_);
  // The length is fixed beforehand and entries are read by index, because setLive() may append to
  // this same vector during the walk.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    // The flags are read at each turn, since an earlier behaviour in this walk may have switched
    // this one off.
    if (b->live_ && b->started_ && !b->noFixedStep_) {
      b->onFixedStep(time_.fixedDeltaTime);
      // The empty default sets the flag when it runs; the entry is dropped at the next stepList(),
      // not in mid-walk.
      fixedList_.thinned = fixedList_.thinned || b->noFixedStep_;
    }
  }
  for (std::size_t i = 0; i < services_.size(); ++i) {
    services_[i]->fixedStep(time_.fixedDeltaTime);
  }
}

void Engine::step(float realSeconds) {
  time_.unscaledDeltaTime = realSeconds;
  // With a time scale of 0 no time is added for fixed steps, yet onFrame and onLateFrame still
  // run, with a dt of 0.
  time_.deltaTime = realSeconds * time_.timeScale;
  time_.unscaledTime += realSeconds;
  time_.time += static_cast<double>(time_.deltaTime);
  ++time_.frameCount;

  scenes_.applyPendingLoad();
  flushCreated();
  if (!leftLive_.empty()) {
    // Those that are still off leave the lists; one that came back meanwhile keeps its place.
    std::vector<Behaviour*> leaving;
    for (Behaviour* b : leftLive_) {
      // One that went off twice since the last frame is in leftLive_ twice; clearing listed_ at
      // the first makes the second pass by.
      if (!b->live_ && b->listed_) {
        b->listed_ = false;
        leaving.push_back(b);
      }
    }
    leftLive_.clear();
    unlist(leaving, [](const Behaviour* b) { return !b->listed_; });
  }
  runStarts();
  runFixedSteps();

  const std::vector<Behaviour*>& frames = stepList(frameList_);
  const std::size_t n = frames.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = frames[i];
    if (b->live_ && b->started_ && !b->noFrame_) {
      b->onFrame(time_.deltaTime);
      frameList_.thinned = frameList_.thinned || b->noFrame_;
    }
  }
  sequences_.tick();
  for (std::size_t i = 0; i < services_.size(); ++i) {
    services_[i]->frame(time_.deltaTime);
  }
  const std::vector<Behaviour*>& lates = stepList(lateList_);
  const std::size_t m = lates.size();
  for (std::size_t i = 0; i < m; ++i) {
    Behaviour* b = lates[i];
    if (b->live_ && b->started_ && !b->noLateFrame_) {
      b->onLateFrame(time_.deltaTime);
      lateList_.thinned = lateList_.thinned || b->noLateFrame_;
    }
  }

  // Comes before the collection, so that objects whose delay has run out go in this very frame.
  processDelayedDestroys();
  collectDestroyed();
  input_.endFrame();
}

void Engine::stepFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    step(time_.targetFrameSeconds());
  }
}

void Engine::stepSeconds(float seconds) {
  const float frame = time_.targetFrameSeconds();
  // The small slack absorbs float error: one second at 60 frames may divide to just over 60, which
  // must not become 61 frames. A real fraction still rounds up.
  const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-4f));
  stepFrames(frames);
}

// Marks the object and queues it; its handlers run at the end of the frame. Asking again does
// nothing once it is marked. A delayed request keeps the id and not the pointer, since the object
// may be gone when the time comes.
void Engine::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) {
    return;
  }
  if (delaySeconds > 0.f) {
    delayedDestroys_.push_back({object.id(), time_.time + static_cast<double>(delaySeconds)});
    return;
  }
  treeChanged();
  object.destroyed_ = true;
  anyDestroyed_ = true;
  toTearDown_.emplace(object.id(), &object);
}

// Runs the teardown handlers before returning, but the object's memory stays until
// collectDestroyed(), so pointers in the lists remain valid until they are cleared out.
void Engine::destroyImmediate(GameObject& object) {
  if (object.tornDown_) {
    return;
  }
  object.destroyed_ = true;
  anyDestroyed_ = true;
  destroyNow(object);
}

// Tears down an object and everything below it. tornDown_ is set first, so a handler that destroys
// the same object again gets no further. All its behaviours are disabled before the first
// onDestroy, and parents go before their children.
void Engine::destroyNow(GameObject& object) {
  if (object.tornDown_) {
    return;
  }
  treeChanged();
  object.tornDown_ = true;
  object.destroyed_ = true;
  firstTornDown_ = std::min(firstTornDown_, object.id());
  if (object.activeInHierarchy_) {
    object.activeInHierarchy_ = false;
    for (auto& b : object.behaviours_) {
      setLive(*b, false);
    }
  }
  for (auto& b : object.behaviours_) {
    if (b->listed_) {
      tornDownListed_.push_back(b.get());
    }
    sequences_.stopAll(b.get(), true);
    hub_.removeAll(b.get());
    // No onDestroy for a behaviour that never had its onCreate.
    if (b->created_) {
      b->onDestroy();
    }
  }
  // A copy, because an onDestroy may add to the children while they are being walked.
  const std::vector<GameObject*> kids = object.children_;
  for (GameObject* c : kids) {
    destroyNow(*c);
  }
  // Only the top of a torn-down branch is unhooked; below it the parent is going as well.
  if (object.parent_ != nullptr && !object.parent_->tornDown_) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  }
}

void Engine::processDelayedDestroys() {
  if (delayedDestroys_.empty()) {
    return;
  }
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    // Due times are in scaled game time, so they stand still while the time scale is 0.
    if (d.at > time_.time) {
      return false;
    }
    due.push_back(d);
    return true;
  });
  for (const DelayedDestroy& d : due) {
    if (GameObject* o = findById(d.id)) {
      destroy(*o);
    }
  }
}

void Engine::collectDestroyed() {
  if (!anyDestroyed_) {
    return;
  }
  // onDestroy may destroy more objects: one made later than the one torn down goes in the
  // same round, one made earlier in the next, until nothing is left.
  std::uint64_t after = 0;
  while (!toTearDown_.empty()) {
    // The queue is sorted by id and `after` moves along it. With 5 and 9 queued, if 5 queues 7 and
    // 3, the order is 5, 7, 9 and then 3.
    auto next = toTearDown_.lower_bound(after);
    if (next == toTearDown_.end()) {
      after = 0;
      continue;
    }
    GameObject& o = *next->second;
    after = next->first + 1;
    toTearDown_.erase(next);
    // Its parent or destroyImmediate() may have torn it down already.
    if (!o.tornDown_) {
      destroyNow(o);
    }
  }
  auto gone = [](const Behaviour* b) { return b->owner_->tornDown_; };
  std::vector<Behaviour*> leaving;
  leaving.swap(tornDownListed_);
  // One that left the lists at a frame's start after its teardown is no longer there.
  std::erase_if(leaving, [](const Behaviour* b) { return !b->listed_; });
  unlist(leaving, gone);
  for (Behaviour* b : leaving) {
    b->listed_ = false;
  }
  // These queues hold plain pointers, so they must be cleared before the objects, and their
  // behaviours with them, are freed below.
  std::erase_if(leftLive_, gone);
  std::erase_if(toStart_, gone);
  std::erase_if(toCreate_, gone);
  // objects_ is in the order of ids: the look starts at the first one torn down (most that go
  // in a frame are newly made: effects, pick-ups).
  const auto from =
      std::lower_bound(objects_.begin(), objects_.end(), firstTornDown_,
                       [](const std::unique_ptr<GameObject>& o, std::uint64_t id) { return o->id() < id; });
  objects_.erase(std::remove_if(from, objects_.end(),
                                [this](const std::unique_ptr<GameObject>& o) {
                                  if (!o->tornDown_) {
                                    return false;
                                  }
                                  byId_.erase(o->id());
                                  return true;
                                }),
                 objects_.end());
  firstTornDown_ = kNoObject;
  anyDestroyed_ = false;
}

// Services are told first, while the scene's objects still exist. Only roots are tested, so
// children share the fate of their root whatever their own persistent_ says. Objects that an
// onDestroy creates are appended and reached by the same loop.
void Engine::unloadSceneObjects() {
  for (std::size_t i = 0; i < services_.size(); ++i) {
    services_[i]->sceneUnloading();
  }
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (o.parent_ == nullptr && !o.persistent_) {
      destroyImmediate(o);
    }
  }
  collectDestroyed();
}

void Engine::quit() {
  if (quitRequested_) {
    return;
  }
  // Set first, so an onQuit that calls quit() again returns at once; stepFrames() also stops on
  // it.
  quitRequested_ = true;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    for (std::size_t j = 0; j < objects_[i]->behaviours_.size(); ++j) {
      Behaviour& b = *objects_[i]->behaviours_[j];
      if (b.created_) {
        b.onQuit();
      }
    }
  }
}

// Walks the objects in order of creation, so the oldest match wins. Hidden objects and those
// marked for destruction are passed over.
GameObject* Engine::find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyed_ && o->name() == name) {
      return o.get();
    }
  }
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyed_ && o->tag() == tag) {
      return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy_ && !o->destroyed_ && o->tag() == tag) {
      out.push_back(o.get());
    }
  }
  return out;
}

// Unlike the searches by name and tag, this also gives hidden objects, and marked ones until their
// teardown begins.
GameObject* Engine::findById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return (it == byId_.end() || it->second->tornDown_) ? nullptr : it->second;
}

} // namespace eng
