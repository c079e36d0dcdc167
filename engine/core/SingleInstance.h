#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace eng {

// The rule of an object that exists once for the whole run (a save store, the sound player):
// the first one made takes the static reference and survives scene loads; any later one
// destroys its own object at once. Returns false for such a duplicate, which must stop there.
template <class T> [[nodiscard]] bool claimSingleInstance(T*& instance, T& self) {
  if (instance != nullptr && instance != &self) {
    self.engine().destroyImmediate(self.gameObject());
    return false;
  }
  instance = &self;
  SceneManager::dontDestroyOnLoad(self.gameObject());
  return true;
}

// Clears the reference if it is this instance's (at quit, and when the object goes away, so
// that it never points at something destroyed).
template <class T> void releaseSingleInstance(T*& instance, const T& self) {
  if (instance == &self) {
    instance = nullptr;
  }
}

} // namespace eng
