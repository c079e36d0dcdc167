#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Behaviour;

// Named notifications between objects that hold no references to each other. An observer
// registers an operation for a name; posting the name calls, at once and in registration
// order, that operation on every observer. Handlers may observe, post or destroy while a
// notification is being delivered.
class NotificationHub {
public:
  // Registers `op` of `observer` for `name`; a second registration of the same observer for
  // the same name is ignored.
  template <class T> void observe(T* observer, std::string_view name, void (T::*op)()) {
    add(observer, name, [observer, op] { (observer->*op)(); });
  }
  void add(const Behaviour* observer, std::string_view name, std::function<void()> call);

  // Delivers `name` to its observers. A name nobody observes does nothing.
  void post(std::string_view name, const Behaviour* sender);

  void remove(const Behaviour* observer, std::string_view name);
  // Called by the engine when a behaviour is destroyed.
  void removeAll(const Behaviour* observer);

  [[nodiscard]] std::size_t observerCount(std::string_view name) const;

  // Every post is also reported here (the autoplay bot and the tests count them).
  using PostListener = std::function<void(std::string_view name, const Behaviour* sender)>;
  void setPostListener(PostListener listener) { listener_ = std::move(listener); }

private:
  struct Observer {
    const Behaviour* who;
    std::function<void()> call;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Observer>>;
  std::map<std::string, List, std::less<>> byName_;
  // The names each observer is listed under, counted: most behaviours observe nothing, and
  // leave without a look at every list.
  std::unordered_map<const Behaviour*, int> namesOf_;
  void forgetOne(const Behaviour* observer);
  PostListener listener_;
};

} // namespace eng
