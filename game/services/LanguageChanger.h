#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
}

namespace game {

// Shows the Spanish or the English one of a pair of scene objects (a text, a picture, a whole
// page), by the language of the player's system. It decides once, when it starts.
class LanguageChanger : public eng::Behaviour {
public:
  eng::GameObject* textEs = nullptr;
  eng::GameObject* textEn = nullptr;

  void onStart() override;
};

// Whether the player reads English: every system language but Spanish does. Without a game
// state yet, English too, as the store starts out.
[[nodiscard]] bool playerReadsEnglish();

} // namespace game
