/*
 * Keeps a list of shared observer records per name and runs their calls when that name is posted.
 * A second table counts the names each observer is listed under, so add, remove and removeAll must
 * change both together.
 */
#include "engine/hub/NotificationHub.h"

#include <algorithm>

namespace eng {

void NotificationHub::add(const Behaviour* observer, std::string_view name, std::function<void()> call) {
  auto it = byName_.find(name);
  if (it == byName_.end()) {
    it = byName_.emplace(std::string(name), List{}).first;
  }
  List& list = it->second;
  const bool present = std::any_of(list.begin(), list.end(), [&](const auto& o) { return o->who == observer; });
  if (!present) {
    // Shared, so that a delivery in progress and the list see the same removed flag.
    list.push_back(std::make_shared<Observer>(Observer{observer, std::move(call)}));
    ++namesOf_[observer];
  }
}

void NotificationHub::post(std::string_view name, const Behaviour* sender) {
  // Told before the lookup, so posts that nobody observes are reported too.
  if (listener_) {
    listener_(name, sender);
  }
  auto it = byName_.find(name);
  if (it == byName_.end()) {
    return;
  }
  // Deliver to a copy: a handler may add or remove observers of this very name. Those who
  // leave during delivery are skipped; those who join hear the next post.
  const List snapshot = it->second;
  for (const auto& o : snapshot) {
    // The flag is read just before each call, so an observer destroyed by an earlier handler is
    // not called through its dead pointer.
    if (!o->removed) {
      o->call();
    }
  }
}

void NotificationHub::remove(const Behaviour* observer, std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) {
    return;
  }
  std::erase_if(it->second, [&](const auto& o) {
    if (o->who != observer) {
      return false;
    }
    // Must be set before the record leaves the list: a snapshot in post may still hold it.
    o->removed = true;
    forgetOne(observer);
    return true;
  });
}

void NotificationHub::forgetOne(const Behaviour* observer) {
  auto it = namesOf_.find(observer);
  // The entry goes with its last name, which is what lets removeAll return early.
  if (it != namesOf_.end() && --it->second == 0) {
    namesOf_.erase(it);
  }
}

void NotificationHub::removeAll(const Behaviour* observer) {
  if (!namesOf_.contains(observer)) {
    return;
  }
  // Drops the whole count at once, since the loop below takes the observer out of every list.
  namesOf_.erase(observer);
  for (auto& [name, list] : byName_) {
    std::erase_if(list, [&](const auto& o) {
      if (o->who != observer) {
        return false;
      }
      o->removed = true;
      return true;
    });
  }
}

std::size_t NotificationHub::observerCount(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second.size();
}

} // namespace eng
