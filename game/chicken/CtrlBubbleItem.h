#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/seq/Sequence.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

// A bubble that shows its items one after another, each for a moment, until the chicken pops
// it: what the chicken gets is whichever item is on display, by that item's own tag.
class CtrlBubbleItem : public eng::Behaviour {
public:
  static constexpr float kItemSeconds = 0.1f;

  std::vector<eng::GameObject*> itemsForPickUp;
  bool explotada = false;

  void onEnable() override;
  void onTriggerBegin(eng::Collider2D& other) override;

private:
  eng::Sequence rotandoObjetos();
  [[nodiscard]] eng::GameObject* vivo(std::uint64_t id) const;
  bool primeraVez_ = true;
};

} // namespace game
