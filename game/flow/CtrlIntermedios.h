#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class CircleCollider2D;
class Collider2D;
class GameObject;
class SpriteRenderer;
} // namespace eng

namespace game {

// A trigger zone that, besides switching the blocks like CtrlFases, carries the world's one
// block of coins ahead to `posicionObjetivo` and shows every coin in it again, so a single set
// of coins serves the whole world.
class CtrlIntermedios : public eng::Behaviour {
public:
  eng::GameObject* bloqueAnterior = nullptr;
  eng::GameObject* bloquePosterior = nullptr;
  eng::GameObject* posicionObjetivo = nullptr;     // where the coin block goes next
  eng::GameObject* bloqueMonedas = nullptr;        // the reusable coin block
  std::vector<eng::SpriteRenderer*> monedasSPR;    // built at start
  std::vector<eng::CircleCollider2D*> monedasCC2D; // built at start

  void onStart() override;
  void onTriggerBegin(eng::Collider2D& other) override;

private:
  void recogeMonedas(eng::GameObject& object);
  [[nodiscard]] const CtrlIntermedios* walkedSibling() const;
  void muestraMonedas();
  eng::Sequence restauraMonedas();

  // The tree's version when the coins were gathered, and whether the lists held nothing before.
  std::uint64_t walkedAt_ = ~std::uint64_t{0};
  bool walkedFresh_ = false;
};

} // namespace game
