#pragma once

#include <functional>
#include <string>

namespace eng {
class Animator;
class Button;
class GameObject;
} // namespace eng

namespace game {

// The opening of a prize chest: an animator on the chest, off until the chest is opened, which
// swaps the closed picture of its button for the open one with a little pop. `alsoShow` is told
// on every frame whether the chest is open (a prize written under it shows then).
eng::Animator& addChestOpening(eng::GameObject& chest, eng::Button& button, std::string closed, std::string open,
                               float pop, std::function<void(bool open)> alsoShow = {});

} // namespace game
